// Symmetry copies of strokes and machine strokes, angle snapping and the degree read-out.
#include "vel_design_core/src/canvas/canvas_symmetry_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace veldc::canvas {
namespace canvas_symmetry_math_test {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180;
const QPointF kCentre(100, 100);

DrawStrokePtr strokeAt(const std::vector<QPointF>& points, double azimuth = 0.2)
{
    std::vector<StrokePoint> pts;
    for (const QPointF& p : points)
        {
            StrokePoint sp;
            sp.position = p;
            sp.pressure = 0.7;
            sp.tilt = 0.1;
            sp.azimuth = azimuth;
            pts.push_back(sp);
        }
    DrawStroke::Options options;
    options.seed = 42;
    auto stroke = std::make_shared<DrawStroke>(QColor(Qt::red), std::move(pts), 6.0, options);
    stroke->escapesSheet = true;
    stroke->lifted = true;
    return stroke;
}

void expectNear(const QPointF& actual, const QPointF& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

TEST(CanvasSymmetry, VariantCountsAndOrder)
{
    struct Case {
        const char* name;
        CanvasSymmetryConfig config;
        std::vector<QPointF> firstPoints; // the first point of every variant, in order
    };
    const QPointF p(110, 90); // (+10, -10) from the centre
    const std::vector<Case> cases = {
        {"trivial", {kCentre, false, false, 1, 0, false}, {p}},
        {"vertical", {kCentre, true, false, 0, 0, false}, {p, {90, 90}}},
        {"horizontal", {kCentre, false, true, 0, 0, false}, {p, {110, 110}}},
        {"both", {kCentre, true, true, 0, 0, false}, {p, {90, 90}, {110, 110}, {90, 110}}},
        {"two axes are a half turn", {kCentre, true, true, 2, 0, false}, {p, {90, 110}}},
        {"four axes", {kCentre, false, false, 4, 0, false}, {p, {110, 110}, {90, 110}, {90, 90}}},
        {"mandala doubles", {kCentre, false, false, 2, 0, true}, {p, {90, 110}, {110, 110}, {90, 90}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DrawStrokePtr s = strokeAt({p, {120, 100}});
        const auto variants = symmetryStrokeVariants(s, c.config);
        ASSERT_EQ(variants.size(), c.firstPoints.size());
        EXPECT_EQ(variants[0], s) << "the stroke itself comes first";
        for (std::size_t i = 0; i < variants.size(); ++i)
            expectNear(variants[i]->points[0].position, c.firstPoints[i]);
    }
}

TEST(CanvasSymmetry, SixAxesTurnBySixtyDegrees)
{
    const DrawStrokePtr s = strokeAt({{150, 100}});
    const auto plain = symmetryStrokeVariants(s, {kCentre, false, false, 6, 0, false});
    ASSERT_EQ(plain.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        const double a = i * 60 * kDeg;
        expectNear(plain[i]->points[0].position, kCentre + QPointF(std::cos(a), std::sin(a)) * 50);
        EXPECT_NEAR(plain[i]->points[0].azimuth, 0.2 + a, 1e-12) << "turned copies turn the azimuth";
    }
    EXPECT_EQ(symmetryStrokeVariants(s, {kCentre, false, false, 6, 0, true}).size(), 12u);
}

TEST(CanvasSymmetry, CopiesKeepAttributesAndClearRunTimeFlags)
{
    const DrawStrokePtr s = strokeAt({{110, 90}, {130, 95}});
    const auto variants = symmetryStrokeVariants(s, {kCentre, true, false, 0, 0, false});
    const DrawStroke& m = *variants[1];
    EXPECT_FALSE(m.escapesSheet);
    EXPECT_FALSE(m.lifted);
    EXPECT_EQ(m.seed, 42);
    EXPECT_EQ(m.color, QColor(Qt::red));
    EXPECT_DOUBLE_EQ(m.width, 6.0);
    EXPECT_DOUBLE_EQ(m.points[1].pressure, 0.7);
    EXPECT_DOUBLE_EQ(m.points[1].azimuth, 0.2) << "mirrors keep the azimuth";
}

TEST(CanvasSymmetry, TurnedAxesMirrorAcrossTheTurnedLines)
{
    // With angle π/2 the vertical axis lies horizontal.
    expectNear(mirrorSymmetryPoint(kCentre + QPointF(10, 0), kCentre, true, kPi / 2), kCentre + QPointF(10, 0));
    expectNear(mirrorSymmetryPoint(kCentre + QPointF(0, 10), kCentre, true, kPi / 2), kCentre + QPointF(0, -10));
}

TEST(CanvasSymmetry, MachineDotsMirrorAndTurnTheirAngles)
{
    auto machine = std::make_shared<MachineStroke>(std::vector<MachineDot>{MachineDot{{110, 100}, 2, 0.9, false, 1, 0, 0.3}},
                                                   QColor(Qt::blue));
    for (double angle : {0.0, 0.7}) {
        const MachineDot v = mirrorMachineDot(machine->dots[0], kCentre, true, angle);
        EXPECT_NEAR(v.angle, kPi - 0.3, 1e-12);
        EXPECT_NEAR(mirrorMachineDot(machine->dots[0], kCentre, false, angle).angle, -0.3, 1e-12);
    }
    const auto variants = symmetryMachineVariants(machine, {kCentre, false, false, 4, 0, false});
    ASSERT_EQ(variants.size(), 4u);
    expectNear(variants[1]->dots[0].position, {100, 110});
    EXPECT_NEAR(variants[1]->dots[0].angle, 0.3 + kPi / 2, 1e-12);
    EXPECT_EQ(variants[1]->color, QColor(Qt::blue));
}

TEST(CanvasSymmetry, AngleSnapAndDegrees)
{
    struct Snap {
        double in, out;
    };
    for (const Snap& c : std::vector<Snap>{{44 * kDeg, 45 * kDeg}, {40 * kDeg, 40 * kDeg}, {4 * kDeg, 0},
                                           {-4 * kDeg, 0}, {4.5 * kDeg, 4.5 * kDeg}, {-31 * kDeg, -30 * kDeg}})
        EXPECT_NEAR(giroSimmetriaAScatti(c.in), c.out, 1e-12) << c.in / kDeg;

    struct Deg {
        double in;
        int out;
    };
    for (const Deg& c : std::vector<Deg>{{-kPi / 2, 270}, {2 * kPi, 0}, {0.4 * kDeg, 0}, {0.6 * kDeg, 1},
                                         {359.6 * kDeg, 0}, {-0.6 * kDeg, 359}})
        EXPECT_EQ(gradiGiroSimmetria(c.in), c.out) << c.in / kDeg;
}

} // namespace
} // namespace canvas_symmetry_math_test
} // namespace veldc::canvas
