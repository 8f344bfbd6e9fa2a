// The machine sampler: impacts of a fixed pointer path against values worked out by hand from
// the sampler's formulas, plus its edge rules (flick cut, zero-length samples, dwell fade,
// blow-outs, release spray, condensing firings into stroke points).

#include "vel_design_core/src/tattoo_machine_sampler.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tattoo_machine_sampler_test {

using namespace veldc;
using namespace std::chrono_literals;

namespace {

using Time = TattooMachineSampler::Time;

// A source that always answers 0.5: jitter offsets vanish, the opacity factor
// 0.88 + 0.12 * 0.5 is 0.94 and the radius factor 0.92 + 0.18 * 0.5 is 1.01.
TattooMachineSampler midSampler() { return TattooMachineSampler([] { return 0.5; }); }

TattooMachineSettings rl3Machine()
{
    TattooMachineSettings s; // 7 V, 3.2 mm, opacity 0.9, control 0.5, 0.35 mm
    s.preset = TattooNeedlePreset::rl3;
    return s;
}

constexpr double kTol = 1e-9;

} // namespace

// Path: reset at (0, 0) at 0 ms, then (10, 0) at 100 ms, then (20, 0) at 110 ms; pressure 0.3
// (below the 0.35 a blow-out needs), no tilt, default tuning, preset rl3.
//
// Machine: 7 V lies on the first segment: hz = 40 + 80 * (7 - 4) / 3.5 = 760 / 7 = 108.5714...
// rl3: base radius 0.82, spread 1.45; ring needles at pi/6, 5pi/6, 3pi/2, flow 1, size 1, so
// (across, along) = (0.8660, 0.5), (-0.8660, 0.5), (0, -1) and the dot offsets from the impact
// point at bar angle 0 are (+0.725, +1.2557), (+0.725, -1.2557), (-1.45, 0).
//
// First sample (10 px in 100 ms):
//   v = 100 px/s; smoothed = 0.38 * 100 + 0.62 * 140 = 124.8; B = min(100, 572.3) = 100.
//   D = 100 / (760 / 7) = 0.92105263; impacts at k * D for k = 1..10 (11 D = 10.13 > 10).
//   q = smooth(1/9) = 25/729; F = 1 - 0.68 q = 0.97668038; Cr = 1 - 0.16 q = 0.99451303.
//   E = 0 (D / 1.64 < 1.15); G = 0 (B > 90); I = 10/110, W = 1 - 0.675 / 1331 = 0.99949286.
//   No braking (smoothed <= 180, no previous direction).
//   R = 0.82 * (0.52 + 0.52 * 0.3) * Cr = 0.55127846; K = min(D / (1.25 R), 1) = 1.
//   depth = 0.38 * 1.4/2.7 + 0.62 * 0.3 = 0.38303704.
//   dot radius = R * (0.86 + 0.28 depth) * 1.125 * 1.01 = 0.60587611 for every dot.
//   opacity of impact k = 0.96 * F * W * (1 - k D / 1800) * 0.9 * 0.94:
//     k = 1 -> 0.79241279, k = 10 -> 0.78876165. Floor 0 (edgeAccumFade 0.5 > 0.35).
//   carry = 10 - 10 D = 0.78947368.
// Second sample (10 px in 10 ms): v = 1000; smoothed = 380 + 0.62 * 124.8 = 457.376;
//   the flick is cut: B = 1.22 * 457.376 + 420 = 977.99872; D = B * 7 / 760 = 9.00788295.
//   One impact at D - carry = 8.21840926 past (10, 0), i.e. x = 18.21840926.
//   q = 1: F = 0.32, Cr = 0.84; E = 1 (D / 1.64 = 5.49): F + (1 - F) * 0.85 = 0.898; W = 1.
//   R = 0.82 * 0.676 * 0.84 = 0.4656288; dot radius = R * 0.96725037 * 1.125 * 1.01 = 0.51174385.
//   travel = 10 D1 + 8.21840926 = 17.42893558; opacity = 0.96 * 0.898 * (1 - travel / 1800)
//   * 0.9 * 0.94 = 0.72225787. carry = 10 - 8.21840926 = 1.78159074.
TEST(TattooMachineSampler, FixedPathMatchesHandDerivedImpacts)
{
    TattooMachineSampler sampler = midSampler();
    const TattooMachineSettings machine = rl3Machine();
    sampler.reset(QPointF(0, 0), Time(0));
    sampler.dipInk();

    std::vector<MachineDot> dots;
    sampler.sampleTo(QPointF(10, 0), Time(100ms), machine, dots, 0.3);
    ASSERT_EQ(dots.size(), 30u);
    EXPECT_NEAR(sampler.smoothedSpeed(), 124.8, kTol);
    EXPECT_NEAR(sampler.carryPx(), 0.78947368421, 1e-9);

    const double d1 = 0.92105263157894736;
    struct Expect {
        std::size_t index;
        double x;
        double y;
        double opacity;
    };
    const Expect first[] = {
        {0, d1 + 0.725, 1.25573683549, 0.79241278680},
        {1, d1 + 0.725, -1.25573683549, 0.79241278680},
        {2, d1 - 1.45, 0, 0.79241278680},
        {27, 10 * d1 + 0.725, 1.25573683549, 0.78876164911},
        {29, 10 * d1 - 1.45, 0, 0.78876164911},
    };
    for (const Expect& e : first) {
        SCOPED_TRACE(e.index);
        const MachineDot& dot = dots[e.index];
        EXPECT_NEAR(dot.position.x(), e.x, 1e-9);
        EXPECT_NEAR(dot.position.y(), e.y, 1e-9);
        EXPECT_NEAR(dot.opacity, e.opacity, 1e-9);
        EXPECT_NEAR(dot.radius, 0.60587610876, 1e-9);
        EXPECT_FALSE(dot.blowout);
        EXPECT_DOUBLE_EQ(dot.stretch, 1);
        EXPECT_NEAR(dot.speed, 100, kTol);
        EXPECT_NEAR(dot.angle, 0, kTol);
    }

    dots.clear();
    sampler.sampleTo(QPointF(20, 0), Time(110ms), machine, dots, 0.3);
    ASSERT_EQ(dots.size(), 3u);
    EXPECT_NEAR(dots[0].speed, 977.99872, 1e-9); // cut to the smoothed trend
    EXPECT_NEAR(dots[0].position.x(), 18.218409263 + 0.725, 1e-8);
    EXPECT_NEAR(dots[2].position.x(), 18.218409263 - 1.45, 1e-8);
    EXPECT_NEAR(dots[0].opacity, 0.72225786571, 1e-9);
    EXPECT_NEAR(dots[0].radius, 0.51174385374, 1e-9);
    EXPECT_NEAR(sampler.carryPx(), 1.781590737, 1e-8);
    EXPECT_NEAR(sampler.travelSinceDipPx(), 17.428935579, 1e-8);
}

TEST(TattooMachineSampler, ZeroLengthSampleOnlyMovesNothing)
{
    TattooMachineSampler sampler = midSampler();
    sampler.reset(QPointF(5, 5), Time(0));
    std::vector<MachineDot> dots;
    sampler.sampleTo(QPointF(5, 5), Time(50ms), rl3Machine(), dots, 0.5);
    EXPECT_TRUE(dots.empty());
    EXPECT_EQ(sampler.lastTime(), Time(0));
    EXPECT_DOUBLE_EQ(sampler.smoothedSpeed(), 140);
    EXPECT_FALSE(sampler.barAngle().has_value());
}

TEST(TattooMachineSampler, IntervalsAreClampedAndFirstSampleUses16ms)
{
    struct Case {
        bool reset;
        Time at;
        double expectedSpeed; // 4 px over the measured interval
    };
    const Case cases[] = {
        {false, Time(999ms), 4 / 0.016}, // never reset: 16 ms
        {true, Time(3ms), 4 / 0.008},    // closer than 8 ms: 8 ms
        {true, Time(500ms), 4 / 0.120},  // longer than 120 ms: 120 ms
        {true, Time(40ms), 4 / 0.040},
    };
    for (const Case& c : cases) {
        TattooMachineSampler sampler = midSampler();
        if (c.reset)
            sampler.reset(QPointF(0, 0), Time(0));
        std::vector<MachineDot> dots;
        sampler.sampleTo(QPointF(4, 0), c.at, rl3Machine(), dots, 0.5);
        EXPECT_NEAR(sampler.lastSpeed(), c.expectedSpeed, 1e-9);
    }
}

TEST(TattooMachineSampler, SlowSamplesAccumulateUntilTheSpacingIsReached)
{
    // 4 V: 40 Hz. 0.1 px per 100 ms is 1 px/s, so D = max(1 / 40, 0.12) = 0.12 px: the first
    // sample falls short (carry 0.1), the second fires once at 0.12 - 0.1 = 0.02 past x 0.1.
    TattooMachineSettings machine = rl3Machine();
    machine.voltage = 4;
    TattooMachineSampler sampler = midSampler();
    sampler.reset(QPointF(0, 0), Time(0));
    std::vector<MachineDot> dots;
    sampler.sampleTo(QPointF(0.1, 0), Time(100ms), machine, dots, 0.5);
    EXPECT_TRUE(dots.empty());
    EXPECT_NEAR(sampler.carryPx(), 0.1, 1e-12);
    sampler.sampleTo(QPointF(0.2, 0), Time(200ms), machine, dots, 0.5);
    ASSERT_EQ(dots.size(), 3u);
    EXPECT_NEAR(dots[2].position.x(), 0.12 - 1.45, 1e-9);
    EXPECT_NEAR(sampler.carryPx(), 0.08, 1e-9);
}

TEST(TattooMachineSampler, DwellFadeSilencesStandstillWithStrongEdgeFade)
{
    NeedleStrokeLiveTuning tuning;
    tuning.edgeAccumFade = 0.6;
    TattooMachineSampler sampler = midSampler();
    sampler.reset(QPointF(0, 0), Time(0));
    std::vector<MachineDot> dots;
    // 1 px in 120 ms: 8.3 px/s, below 14 px/s.
    sampler.sampleTo(QPointF(1, 0), Time(120ms), rl3Machine(), dots, 0.5, 0, 0, tuning);
    EXPECT_TRUE(dots.empty());

    TattooMachineSampler defaults = midSampler();
    defaults.reset(QPointF(0, 0), Time(0));
    defaults.sampleTo(QPointF(1, 0), Time(120ms), rl3Machine(), dots, 0.5);
    EXPECT_FALSE(dots.empty()); // faint but present with the default 0.5
}

TEST(TattooMachineSampler, BlowoutsFollowPressureAndTheSwitch)
{
    struct Case {
        bool senzaBlowout;
        double pressure;
        bool blowout;
    };
    const Case cases[] = {{false, 1.0, true}, {true, 1.0, false}, {false, 0.3, false}};
    for (const Case& c : cases) {
        TattooMachineSettings machine = rl3Machine();
        machine.senzaBlowout = c.senzaBlowout;
        TattooMachineSampler sampler = midSampler();
        sampler.reset(QPointF(0, 0), Time(0));
        std::vector<MachineDot> dots;
        sampler.sampleTo(QPointF(10, 0), Time(50ms), machine, dots, c.pressure);
        ASSERT_FALSE(dots.empty());
        for (const MachineDot& dot : dots)
            EXPECT_EQ(dot.blowout, c.blowout);
    }
}

TEST(TattooMachineSampler, ReleaseSprayCountsAndSkips)
{
    // Full pressure, 3.2 mm, control 0.5: risk 0.767, a = 0.624, count round(4 * 0.624) = 2.
    struct Case {
        bool senzaBlowout;
        bool skip;
        double pressure;
        std::size_t count;
    };
    const Case cases[] = {{false, false, 1.0, 2}, {false, false, 0.4, 0}, {true, false, 1.0, 0}, {false, true, 1.0, 0}};
    for (const Case& c : cases) {
        TattooMachineSettings machine = rl3Machine();
        machine.senzaBlowout = c.senzaBlowout;
        TattooMachineSampler sampler = midSampler();
        sampler.reset(QPointF(0, 0), Time(0));
        std::vector<MachineDot> dots;
        sampler.appendReleaseBlowout(QPointF(3, 4), Time(70ms), dots, machine, c.skip, c.pressure);
        EXPECT_EQ(dots.size(), c.count);
        EXPECT_EQ(sampler.lastTime(), c.count > 0 ? Time(70ms) : Time(0));
        for (const MachineDot& dot : dots) {
            EXPECT_TRUE(dot.blowout);
            EXPECT_DOUBLE_EQ(dot.speed, 0);
            // distance (0.4 + 1.15 * 0.5) * 1.45 from the release point
            EXPECT_NEAR(QLineF(QPointF(3, 4), dot.position).length(), 0.975 * 1.45, 1e-9);
        }
    }
}

TEST(TattooMachineSampler, FiringsCondenseIntoStrokePoints)
{
    TattooMachineSampler sampler = midSampler();
    sampler.reset(QPointF(0, 0), Time(0));
    DrawStroke stroke(QColor(Qt::black), {}, 2);
    std::vector<MachineDot> scratch;
    TattooMachineSampler::sampleBundlesToDrawStroke(Time(100ms), sampler, scratch, rl3Machine(), stroke, QPointF(10, 0),
                                                    0.3);
    // Ten firings of three dots (first hand-derived path sample above).
    ASSERT_EQ(stroke.points.size(), 10u);
    const StrokePoint& p = stroke.points.front();
    // Mean of the three ring offsets is (0, 0): the point sits on the path at D.
    EXPECT_NEAR(p.position.x(), 0.92105263157894736, 1e-9);
    EXPECT_NEAR(p.position.y(), 0, 1e-9);
    // pressure = 0.3 * clamp(0.79241279 / 0.88, 0.12, 1.15) = 0.27014072
    EXPECT_NEAR(p.pressure, 0.3 * 0.79241278680 / 0.88, 1e-9);
    EXPECT_NEAR(*p.machineCoverage, 0.79241278680, 1e-9);
    EXPECT_DOUBLE_EQ(*p.machinePressure, 0.3);

    // A trailing incomplete group is ignored; single-needle presets add nothing.
    DrawStroke other(QColor(Qt::black), {}, 2);
    std::vector<MachineDot> four(scratch.begin(), scratch.begin() + 4);
    TattooMachineSampler::appendBundlesFromScratch(four, rl3Machine(), other, 0.3, 0, 0);
    EXPECT_EQ(other.points.size(), 1u);
}

} // namespace tattoo_machine_sampler_test
