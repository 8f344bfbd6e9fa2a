// The width law, taper, smoothed path and effective colour of drawn strokes.
#include "stroke_test_support.h"

#include "vel_design_core/src/canvas/canvas_stroke_math.h"

namespace veldc::canvas {
namespace canvas_stroke_math_test {
namespace {

using testing::makeStroke;

TEST(StudioPressureCurve, RespondsFromAFloorToFull)
{
    struct Case {
        double pressure;
        double expected;
    };
    for (const Case c : {Case{0, 0.22}, Case{0.5, 0.61}, Case{1, 1}, Case{-3, 0.22}, Case{4, 1}})
        EXPECT_NEAR(StudioPressureCurve::apply(c.pressure), c.expected, 1e-12) << c.pressure;
}

TEST(TaperFactor, SwellsAtTheStartAndFadesAtTheEnd)
{
    EXPECT_DOUBLE_EQ(taperFactor(0.5, 0.1, 0.14), 1);
    EXPECT_DOUBLE_EQ(taperFactor(0, 0.1, 0.14), 0);
    EXPECT_NEAR(taperFactor(0.05, 0.1, 0.14), 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(taperFactor(1, 0.1, 0.14), 0);
    EXPECT_DOUBLE_EQ(taperFactor(0.3, 0, 0), 1);
    // Overlapping zones take the smaller factor.
    EXPECT_NEAR(taperFactor(0.5, 0.8, 0.6), std::min(smoothstep01(0.5 / 0.8), smoothstep01(0.5 / 0.6)), 1e-12);
}

TEST(VectorSegmentStrokeWidth, FollowsPressureTiltAndClamps)
{
    EXPECT_DOUBLE_EQ(vectorSegmentStrokeWidth(false, 10, 0, 1, 0, 1), 10);
    EXPECT_NEAR(vectorSegmentStrokeWidth(true, 10, 1, 1, 0, 1), 10, 1e-12);
    EXPECT_NEAR(vectorSegmentStrokeWidth(true, 10, 0, 1, 0, 1), 10 * (0.24 + 0.76 * 0.22), 1e-12);
    EXPECT_NEAR(vectorSegmentStrokeWidth(false, 10, 1, 1, 1, 2), 10 * 1.18 * 2, 1e-12);
    EXPECT_DOUBLE_EQ(vectorSegmentStrokeWidth(false, 0.01, 1, 1, 0, 1), 0.3);
    EXPECT_DOUBLE_EQ(vectorSegmentStrokeWidth(false, 500, 1, 1, 0, 1), 240);
}

TEST(VectorLiveStrokeWidth, IsTheLengthWeightedMeanOfItsSegments)
{
    EXPECT_DOUBLE_EQ(vectorLiveStrokeWidth(*makeStroke({}, Qt::black, 8)), 0.3);
    EXPECT_DOUBLE_EQ(vectorLiveStrokeWidth(*makeStroke({{0, 0, 1, 1}}, Qt::black, 8)), 8 * 1.18);
    // Without pressure width every segment has the same width.
    EXPECT_NEAR(vectorLiveStrokeWidth(*makeStroke({{0, 0}, {10, 0}, {40, 0}}, Qt::black, 6)), 6, 1e-12);
    // The long half-pressure middle segment outweighs the short tapered ends.
    DrawStroke::Options o;
    o.pressureWidth = true;
    const double w = vectorLiveStrokeWidth(*makeStroke({{0, 0, 1}, {1, 0, 1}, {101, 0, 0}, {102, 0, 0}}, Qt::black, 10, o));
    const double middle = 10 * (0.24 + 0.76 * 0.61);
    EXPECT_LT(w, middle);
    EXPECT_GT(w, middle * 100 / 102);
}

TEST(SmoothPath, IsAPolylineForTwoPointsAndACurveOtherwise)
{
    const auto pts = makeStroke({{0, 0}, {50, 0}, {50, 50}}, Qt::black, 2)->points;
    const QPainterPath two = smoothPath({pts[0], pts[1]}, 0.2);
    EXPECT_EQ(two.elementCount(), 2);
    const QPainterPath straight = smoothPath(pts, 0.0005);
    EXPECT_EQ(straight.elementCount(), 3);
    const QPainterPath curved = smoothPath(pts, 0.5);
    EXPECT_EQ(curved.elementCount(), 1 + 2 * 3);
    EXPECT_EQ(curved.currentPosition(), QPointF(50, 50));
    // The first control point follows P1 − P0 at (1 − 0.5) / 6.
    EXPECT_NEAR(curved.elementAt(1).x, 50.0 / 12, 1e-9);
    EXPECT_TRUE(smoothPath({}, 0.5).isEmpty());
}

TEST(StrokeEffectiveColor, ScalesAlphaWithinAFloor)
{
    DrawStroke::Options o;
    o.opacityScale = 0;
    EXPECT_NEAR(strokeEffectiveColor(*makeStroke({{0, 0}}, QColor(10, 20, 30), 2, o)).alphaF(), 0.02, 1e-3);
    o.opacityScale = 0.5;
    EXPECT_NEAR(strokeEffectiveColor(*makeStroke({{0, 0}}, QColor(10, 20, 30), 2, o)).alphaF(), 0.5, 1e-3);
}

TEST(VectorGrainNoise, DependsOnlyOnTheFourUnitCell)
{
    EXPECT_EQ(vectorGrainNoise({1, 1}), vectorGrainNoise({3.9, 0.1}));
    EXPECT_EQ(vectorGrainNoise({0, 0}), 0);
    const double g = vectorGrainNoise({-13.2, 57.9});
    EXPECT_GE(g, 0);
    EXPECT_LE(g, 1);
    EXPECT_NE(vectorGrainNoise({4, 0}), vectorGrainNoise({8, 0}));
}

} // namespace
} // namespace canvas_stroke_math_test
} // namespace veldc::canvas
