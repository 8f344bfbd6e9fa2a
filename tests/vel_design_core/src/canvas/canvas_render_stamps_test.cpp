// Stamp strokes: placement, count, taper, randomness, wet mixing, halos and needle tips.
#include "stroke_test_support.h"

#include "vel_design_core/src/brush_tips.h"
#include "vel_design_core/src/canvas/canvas_render_stamps.h"
#include "vel_design_core/src/wet_mix.h"

namespace veldc::canvas {
namespace canvas_render_stamps_test {
namespace {

using testing::alphaAt;
using testing::layer;
using testing::makeStroke;
using testing::paintedPixels;
using testing::paintWithStrokes;

StampBrushPtr registerBrush(const QString& id, double spacing = 0.12)
{
    auto brush = std::make_shared<StampBrush>();
    brush->id = id;
    brush->tipImage = BrushTips::solidCircle();
    brush->spacing = spacing;
    brush->pressureToSize = 0;
    BrushRegistry::instance().registerBrush(brush);
    return brush;
}

// How many stamps a stroke lays: each records itself in the wet flow when wet mixing is on.
std::size_t stampCount(const QString& brushId, const std::vector<testing::P>& points, double width = 4)
{
    DrawStroke::Options o;
    o.brushId = brushId;
    o.wetMix = 0.001;
    const DrawStrokePtr stroke = makeStroke(points, Qt::black, width, o);
    DesignCanvasInputs in;
    in.wetStrokeFlow = std::make_shared<WetStrokeFlowBuffer>();
    paintWithStrokes({layer("a", {stroke})}, {120, 120}, in);
    return in.wetStrokeFlow->size();
}

TEST(PenRoundLinerStampDynamics, CloseDotsFullSpacedDotsSmaller)
{
    const auto close = PenRoundLinerStampDynamics::evaluate(1, 0, 2);
    EXPECT_DOUBLE_EQ(close.opacity, 1);
    EXPECT_NEAR(close.size, 1.2 * (1 + 0.1 * (1 - 0.12 / 0.52)), 1e-12);
    const auto spaced = PenRoundLinerStampDynamics::evaluate(1, 10, 2);
    EXPECT_NEAR(spaced.opacity, 0.44, 1e-12);
    EXPECT_NEAR(spaced.size, 1.2 * 0.66, 1e-12);
}

TEST(StampStroke, CountsOfStampsByRoute)
{
    registerBrush(QStringLiteral("test.stamp.round"), 0.12);
    registerBrush(QStringLiteral("needle.test.dot"));
    registerBrush(QStringLiteral("test.stamp.fine"), 0.05);
    registerBrush(QStringLiteral("test.stamp.wide"), 5);
    std::vector<testing::P> loop;
    for (int i = 0; i < 9; ++i)
        loop.push_back({60 + 30 * std::cos(i * 0.7), 60 + 30 * std::sin(i * 0.7)});
    std::vector<testing::P> closed = loop;
    closed.push_back({loop.front().x + 1, loop.front().y});
    std::vector<testing::P> open = loop;
    open.push_back({loop.front().x + 2, loop.front().y});

    struct Case {
        const char* brush;
        std::vector<testing::P> points;
        std::size_t stamps;
    };
    const std::vector<Case> cases{
        {"test.stamp.round", {{50, 50}}, 1},
        {"test.stamp.round", {{50, 50}, {50, 50}}, 0},
        {"needle.test.dot", {{50, 50}, {50, 50}}, 1},
        {"needle.test.dot", closed, 9},
        {"needle.test.dot", open, 10},
        {"test.stamp.fine", {{10, 10}, {13.5, 10}}, 11},
        {"test.stamp.wide", {{10, 10}, {34, 10}}, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stampCount(QString::fromLatin1(c.brush), c.points), c.stamps) << c.brush << " " << c.points.size();
}

TEST(StampStroke, SameSeedSamePixels)
{
    auto brush = registerBrush(QStringLiteral("test.stamp.jitter"), 0.3);
    brush->scatter = 0.8;
    brush->sizeJitter = 0.5;
    brush->angleJitter = 1;
    DrawStroke::Options o;
    o.brushId = brush->id;
    o.seed = 4242;
    const auto stroke = makeStroke({{10, 30}, {60, 50}, {110, 20}}, QColor(30, 60, 90), 10, o);
    const QImage a = paintWithStrokes({layer("a", {stroke})}, {120, 60});
    const QImage b = paintWithStrokes({layer("a", {stroke})}, {120, 60});
    EXPECT_EQ(a, b);
    o.seed = 4243;
    const QImage c = paintWithStrokes({layer("a", {makeStroke({{10, 30}, {60, 50}, {110, 20}}, QColor(30, 60, 90), 10, o)})},
                                      {120, 60});
    EXPECT_NE(a, c);
}

TEST(StampStroke, WetMixingPullsTowardsTheColourBeneath)
{
    registerBrush(QStringLiteral("test.stamp.wet"), 0.2);
    DrawStroke::Options o;
    o.brushId = QStringLiteral("test.stamp.wet");
    o.wetMix = 1;
    DesignCanvasInputs in;
    in.wetMixFallbackColor = QColor(0, 0, 255);
    const QImage image = paintWithStrokes({layer("a", {makeStroke({{20, 30}, {80, 30}}, QColor(255, 0, 0), 10, o)})},
                                          {100, 60}, in);
    const QColor mixed = image.pixelColor(50, 30);
    EXPECT_GT(mixed.blue(), 150);
    EXPECT_LT(mixed.red(), 100);
}

TEST(StampStroke, MachineBrushesHaloOnlyUnderHeavyPressure)
{
    registerBrush(QStringLiteral("machine.test.halo"), 0.5);
    const auto paintAt = [](double pressure) {
        DrawStroke::Options o;
        o.brushId = QStringLiteral("machine.test.halo");
        const auto stroke = makeStroke({{30, 30, pressure}, {70, 30, pressure}}, QColor(20, 20, 20), 10, o);
        QImage image = newCanvasImage({100, 60});
        Canvas canvas(image);
        DesignCanvasPainter painter(0, Qt::transparent, {}, 37.8);
        CanvasRenderStamps::drawStampStroke(painter, canvas, *stroke, *BrushRegistry::instance().byId(stroke->brushId));
        return image;
    };
    const QImage light = paintAt(0.2); // 0.30 after the pressure curve: no halo
    const QImage heavy = paintAt(0.95);
    // Machine tips are discrete: one stamp per point, here at (30, 30) and (70, 30).
    EXPECT_EQ(alphaAt(light, 30, 38), 0);
    EXPECT_GT(alphaAt(heavy, 30, 38), 0);
    EXPECT_EQ(alphaAt(heavy, 50, 30), 0);
}

TEST(NeedleStroke, DrawsOneFootprintPerPointAndAgesWithTheSkin)
{
    registerBrush(QStringLiteral("pen.tip.rl7"));
    DrawStroke::Options o;
    o.brushId = QStringLiteral("pen.tip.rl7");
    const auto stroke = makeStroke({{20, 30, 0.8}, {60, 30, 0.8}}, QColor(200, 0, 0), 6, o);
    const QImage young = paintWithStrokes({layer("a", {stroke})}, {80, 60});
    EXPECT_GT(alphaAt(young, 20, 30), 200);
    EXPECT_GT(alphaAt(young, 60, 30), 200);
    EXPECT_EQ(alphaAt(young, 40, 30), 0); // no stamps between the points
    EXPECT_NEAR(young.pixelColor(20, 30).red(), 200, 2);
    DesignCanvasInputs in;
    in.anniPelle = 10;
    const QImage old = paintWithStrokes({layer("a", {stroke})}, {80, 60}, in);
    EXPECT_LT(old.pixelColor(20, 30).red(), 200);
    EXPECT_GT(old.pixelColor(20, 30).blue(), 0);
    in.anniPelleVivi = [] { return 0.0; };
    EXPECT_EQ(paintWithStrokes({layer("a", {stroke})}, {80, 60}, in), young);
}

TEST(StampStroke, UnregisteredNeedleTipFallsBackToAVectorLine)
{
    DrawStroke::Options o;
    o.brushId = QStringLiteral("needle.test.missing");
    o.smoothness = 0;
    const QImage image =
        paintWithStrokes({layer("a", {makeStroke({{10, 30}, {90, 30}}, Qt::black, 6, o)})}, {100, 60});
    EXPECT_GT(alphaAt(image, 50, 30), 100);
}

} // namespace
} // namespace canvas_render_stamps_test
} // namespace veldc::canvas
