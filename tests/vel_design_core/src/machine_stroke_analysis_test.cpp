// Grading of machine strokes: every expected number below is worked out by hand from the
// grading rules (windows of five points, turn per unit length, variation of the pressure).
#include "vel_design_core/src/machine_stroke_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace machine_stroke_analysis_test {

using namespace veldc;

namespace {

DrawStroke strokeOf(const std::vector<QPointF>& at, const std::vector<double>& pressures, double width,
                    double widthScale = 1)
{
    std::vector<StrokePoint> points;
    for (std::size_t i = 0; i < at.size(); ++i) {
        StrokePoint p;
        p.position = at[i];
        p.pressure = pressures[i];
        points.push_back(p);
    }
    DrawStroke::Options options;
    options.widthScale = widthScale;
    options.seed = 1;
    return DrawStroke(Qt::black, std::move(points), width, options);
}

MachineStrokeAnalysis analysisWith(double pressure, double fluidity, double tremor, double overall,
                                   std::vector<double> pressures)
{
    MachineStrokeAnalysis a;
    a.pressureScore = pressure;
    a.fluidityScore = fluidity;
    a.tremorScore = tremor;
    a.overallScore = overall;
    a.pressures = std::move(pressures);
    return a;
}

} // namespace

TEST(MachineStrokeAnalysis, TooFewPointsScoreFullMarks)
{
    const MachineStrokeAnalysis empty = analyzeStroke(strokeOf({}, {}, 4));
    EXPECT_EQ(empty.pressureScore, 100);
    EXPECT_EQ(empty.fluidityScore, 100);
    EXPECT_EQ(empty.tremorScore, 100);
    EXPECT_EQ(empty.overallScore, 100);
    EXPECT_TRUE(empty.pressures.empty());
    EXPECT_TRUE(empty.turnSeries.empty());
    EXPECT_TRUE(empty.deviationSeries.empty());
    EXPECT_EQ(empty.lengthPx, 0);
    EXPECT_EQ(empty.pointCount, 0);
    EXPECT_EQ(meanPressure01(empty), 0.5);

    // The lone pressure is kept as stored, even above 1.
    const MachineStrokeAnalysis one = analyzeStroke(strokeOf({{3, 4}}, {1.4}, 4));
    EXPECT_EQ(one.pointCount, 1);
    EXPECT_EQ(one.pressures, std::vector<double>{1.4});
    EXPECT_DOUBLE_EQ(meanPressure01(one), 1.4);
    EXPECT_EQ(one.overallScore, 100);
}

TEST(MachineStrokeAnalysis, StraightTwoPointStrokeHasNoJointButFullDeviation)
{
    // Both points lie 5 from their window centre: t = 5 / 4 x 2.4 = 3, tremor 0; overall
    // 0.35 x 100 + 0.35 x 100 + 0.3 x 0 = 70.
    const MachineStrokeAnalysis a = analyzeStroke(strokeOf({{0, 0}, {10, 0}}, {0.5, 0.5}, 4));
    EXPECT_EQ(a.pressureScore, 100);
    EXPECT_EQ(a.fluidityScore, 100);
    EXPECT_EQ(a.tremorScore, 0);
    EXPECT_EQ(a.overallScore, 70);
    EXPECT_DOUBLE_EQ(a.lengthPx, 10);
    EXPECT_EQ(a.pointCount, 2);
    EXPECT_TRUE(a.turnSeries.empty());
    EXPECT_EQ(a.deviationSeries, (std::vector<double>{1, 1}));
}

TEST(MachineStrokeAnalysis, PressureVariationAndClamping)
{
    struct Case {
        const char* name;
        std::vector<double> pressures;
        double score;
        std::vector<double> kept;
    };
    const Case cases[] = {
        // Mean 0.5, deviation 0.1: variation 0.2, 100 x (1 - 0.5) = 50.
        {"varying", {0.4, 0.6}, 50, {0.4, 0.6}},
        {"constant", {0.7, 0.7}, 100, {0.7, 0.7}},
        // Mean not above 0.000001: no variation.
        {"all zero", {0, 0}, 100, {0, 0}},
        // 1.4 is clamped to 1 and -0.2 to 0: mean 0.5, deviation 0.5, variation 1.
        {"clamped", {1.4, -0.2}, 0, {1, 0}},
    };
    for (const Case& c : cases) {
        const MachineStrokeAnalysis a = analyzeStroke(strokeOf({{0, 0}, {10, 0}}, c.pressures, 4));
        EXPECT_EQ(a.pressureScore, c.score) << c.name;
        EXPECT_EQ(a.pressures, c.kept) << c.name;
    }
    // With pressure 50, fluidity 100 and tremor 0: 17.5 + 35 = 52.5, rounded away from zero.
    EXPECT_EQ(analyzeStroke(strokeOf({{0, 0}, {10, 0}}, {0.4, 0.6}, 4)).overallScore, 53);
}

TEST(MachineStrokeAnalysis, TremorUsesFivePointWindowsAndAWidthOfAtLeastOne)
{
    // Five points 0.1 apart on a line: deviations 0.1, 0.05, 0, 0.05, 0.1 (mean 0.06). A width
    // of 0.5 counts as 1: t = 0.06 x 2.4 = 0.144, tremor round(85.6) = 86 (71 if 0.5 were used).
    const MachineStrokeAnalysis a = analyzeStroke(
        strokeOf({{0, 0}, {0.1, 0}, {0.2, 0}, {0.3, 0}, {0.4, 0}}, {0.5, 0.5, 0.5, 0.5, 0.5}, 0.5));
    EXPECT_EQ(a.tremorScore, 86);
    EXPECT_EQ(a.fluidityScore, 100);
    // 35 + 35 + 25.8 = 95.8.
    EXPECT_EQ(a.overallScore, 96);
    ASSERT_EQ(a.deviationSeries.size(), 5u);
    EXPECT_DOUBLE_EQ(a.deviationSeries[0], 1);
    EXPECT_NEAR(a.deviationSeries[1], 0.5, 1e-9);
    EXPECT_NEAR(a.deviationSeries[2], 0, 1e-9);
    EXPECT_EQ(a.turnSeries, (std::vector<double>{0, 0, 0}));

    // The same through width x width scale: 2 x 0.25 = 0.5, again counted as 1.
    const MachineStrokeAnalysis scaled = analyzeStroke(
        strokeOf({{0, 0}, {0.1, 0}, {0.2, 0}, {0.3, 0}, {0.4, 0}}, {0.5, 0.5, 0.5, 0.5, 0.5}, 2, 0.25));
    EXPECT_EQ(scaled.tremorScore, 86);
}

TEST(MachineStrokeAnalysis, TurnOf350DegreesCountsAsTen)
{
    // Segments of length 10 heading 175 and -175 degrees: the turn is 10 degrees over a
    // length of 20, 0.0087266; fluidity = 100 x (1 - (0.0087266 - 0.005) / 0.075) = 95.03.
    const double deg = std::numbers::pi / 180;
    const QPointF p0(0, 0);
    const QPointF p1 = p0 + 10 * QPointF(std::cos(175 * deg), std::sin(175 * deg));
    const QPointF p2 = p1 + 10 * QPointF(std::cos(-175 * deg), std::sin(-175 * deg));
    const MachineStrokeAnalysis a = analyzeStroke(strokeOf({p0, p1, p2}, {0.5, 0.5, 0.5}, 4));
    EXPECT_EQ(a.fluidityScore, 95);
    EXPECT_EQ(a.turnSeries, std::vector<double>{1});
    EXPECT_NEAR(a.lengthPx, 20, 1e-9);
}

TEST(MachineStrokeAnalysis, DebugBaselineRaisesCloseStrokesUpToTheCap)
{
    const std::vector<MachineStrokeAnalysis> baseline{analysisWith(80, 80, 80, 80, {0.5})};
    struct Case {
        double pressure;
        double fluidity;
        double overall;
        double expected;
    };
    const Case cases[] = {
        {60, 55, 70, 83}, {60, 55, 85, 94}, {60, 55, 94, 94}, {60, 55, 97, 97},
        {60, 49, 70, 70}, // fluidity below 50
        {55, 55, 70, 70}, // pressure below 56
    };
    for (const Case& c : cases) {
        const MachineStrokeAnalysis a = analysisWith(c.pressure, c.fluidity, 50, c.overall, {0.5});
        const MachineStrokeAnalysis raised = applyDebugBaseline(a, baseline);
        EXPECT_EQ(raised.overallScore, c.expected) << c.overall << " " << c.fluidity;
        EXPECT_EQ(raised.pressureScore, c.pressure);
        EXPECT_EQ(raised.tremorScore, 50);
    }
    EXPECT_EQ(applyDebugBaseline(analysisWith(60, 55, 50, 70, {0.5}), {}).overallScore, 70);
}

TEST(MachineStrokeAnalysis, DebugBaselineTakesTheUpperMedian)
{
    // Mean pressures 0.3 and 0.5: the median is 0.5, so a stroke at 0.5 is raised and one at
    // 0.3 (0.2 away) is not.
    const std::vector<MachineStrokeAnalysis> baseline{analysisWith(80, 80, 80, 80, {0.3}),
                                                      analysisWith(80, 80, 80, 80, {0.5})};
    EXPECT_EQ(applyDebugBaseline(analysisWith(60, 55, 50, 70, {0.5}), baseline).overallScore, 83);
    EXPECT_EQ(applyDebugBaseline(analysisWith(60, 55, 50, 70, {0.3}), baseline).overallScore, 70);

    // Through the stroke entry: a straight stroke (overall 70, pressure 100, fluidity 100).
    const DrawStroke stroke = strokeOf({{0, 0}, {10, 0}}, {0.5, 0.5}, 4);
    EXPECT_EQ(analyzeStrokeWithDebugBaseline(stroke, baseline).overallScore, 83);
    EXPECT_EQ(analyzeStrokeWithDebugBaseline(stroke, {}).overallScore, 70);
}

TEST(MachineStrokeAnalysis, TeachingBandAndBlowoutRatio)
{
    EXPECT_TRUE(pressureMeanInTeachingBand(analysisWith(0, 0, 0, 0, {0.42})));
    EXPECT_TRUE(pressureMeanInTeachingBand(analysisWith(0, 0, 0, 0, {0.62})));
    EXPECT_FALSE(pressureMeanInTeachingBand(analysisWith(0, 0, 0, 0, {0.63})));
    EXPECT_FALSE(pressureMeanInTeachingBand(analysisWith(0, 0, 0, 0, {0.41})));

    EXPECT_DOUBLE_EQ(blowoutRatioFromDots(std::vector<bool>{true, false, false, true}), 0.5);
    EXPECT_EQ(blowoutRatioFromDots(std::vector<bool>{}), 0);
    MachineDot blown;
    blown.blowout = true;
    EXPECT_DOUBLE_EQ(blowoutRatioFromDots(std::vector<MachineDot>{blown, MachineDot{}, MachineDot{}, MachineDot{}}),
                     0.25);
}

TEST(MachineStrokeAnalysis, CoachingTips)
{
    struct Case {
        const char* name;
        MachineStrokeAnalysis analysis;
        double blowout;
        QStringList keys;
    };
    const QString p = QStringLiteral("design.machine_tip_");
    const Case cases[] = {
        {"excellent", analysisWith(90, 90, 90, 90, {0.5}), 0, {p + "excellent"}},
        {"deep", analysisWith(90, 90, 90, 90, {0.8}), 0, {p + "depth_band", p + "excellent"}},
        {"plain", analysisWith(70, 70, 70, 70, {0.5}), 0, {p + "default"}},
        {"on the thresholds", analysisWith(52, 52, 52, 52, {0.5}), 0.35, {p + "default"}},
        {"blown and excellent", analysisWith(90, 90, 90, 90, {0.5}), 0.5, {p + "blowout", p + "excellent"}},
        {"weak, too light to band", analysisWith(40, 40, 40, 40, {0.8}), 0.36,
         {p + "blowout", p + "pressure", p + "fluidity", p + "tremor"}},
        {"five at most", analysisWith(50, 40, 40, 90, {0.9}), 0.5,
         {p + "blowout", p + "pressure", p + "fluidity", p + "tremor", p + "depth_band"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(machineCoachingTipKeys(c.analysis, c.blowout), c.keys) << c.name;
}

} // namespace machine_stroke_analysis_test
