// Vector strokes, their routing, measure quotes and the layer rules they must keep.
#include "stroke_test_support.h"

#include "vel_design_core/src/canvas/canvas_render_strokes.h"

namespace veldc::canvas {
namespace canvas_render_strokes_test {
namespace {

using testing::alphaAt;
using testing::layer;
using testing::makeStroke;
using testing::maxAlpha;
using testing::paintedPixels;
using testing::paintWithStrokes;

QImage paintOne(const DrawStrokePtr& stroke, const QSize& size = {100, 60}, DesignCanvasInputs in = {})
{
    return paintWithStrokes({layer("a", {stroke})}, size, std::move(in));
}

TEST(DrawStroke, NothingWithoutPoints)
{
    for (const char* id : {"", "stamp.secchiello", "stamp.sfumino", "vector.classic"}) {
        DrawStroke::Options o;
        if (*id)
            o.brushId = QString::fromLatin1(id);
        EXPECT_EQ(paintedPixels(paintOne(makeStroke({}, Qt::black, 6, o))), 0) << id;
    }
}

TEST(DrawStroke, OnePointIsADotOfItsWidthLaw)
{
    // Without pressure width the radius is half the width; with it at full pressure 0.8 × width.
    const QImage plain = paintOne(makeStroke({{50, 30, 1}}, Qt::black, 20));
    EXPECT_EQ(alphaAt(plain, 50, 30), 255);
    EXPECT_EQ(alphaAt(plain, 50 + 12, 30), 0);
    DrawStroke::Options o;
    o.pressureWidth = true;
    const QImage pressed = paintOne(makeStroke({{50, 30, 1}}, Qt::black, 20, o));
    EXPECT_EQ(alphaAt(pressed, 50 + 14, 30), 255);
    EXPECT_EQ(alphaAt(pressed, 50 + 17, 30), 0);
}

TEST(DrawStroke, CoincidentPointsDrawOneCircle)
{
    const QImage image = paintOne(makeStroke({{40, 30}, {40, 30}}, Qt::black, 10));
    EXPECT_EQ(alphaAt(image, 40, 30), 255);
    EXPECT_EQ(alphaAt(image, 43, 30), 255);
    EXPECT_EQ(alphaAt(image, 47, 30), 0);
}

TEST(DrawStroke, SmoothedStrokeStopsAtTheMiddleOfItsLastSpan)
{
    DrawStroke::Options o;
    o.penSpeedOpacity = false;
    const std::vector<testing::P> points{{10, 30}, {50, 30}, {90, 30}};
    const QImage smooth = paintOne(makeStroke(points, Qt::black, 4, o));
    EXPECT_GT(alphaAt(smooth, 60, 30), 200);
    EXPECT_EQ(alphaAt(smooth, 85, 30), 0);
    o.smoothness = 0;
    const QImage straight = paintOne(makeStroke(points, Qt::black, 4, o));
    EXPECT_GT(alphaAt(straight, 88, 30), 200);
}

TEST(DrawStroke, PressureWidthTapersTheEnds)
{
    DrawStroke::Options o;
    o.pressureWidth = true;
    o.smoothness = 0;
    o.penSpeedOpacity = false;
    std::vector<testing::P> points;
    for (int x = 5; x <= 195; x += 5)
        points.push_back({double(x), 30, 1});
    const QImage image = paintOne(makeStroke(points, Qt::black, 16, o), {200, 60});
    const auto thickness = [&](int x) {
        int n = 0;
        for (int y = 0; y < 60; ++y)
            n += alphaAt(image, x, y) > 128 ? 1 : 0;
        return n;
    };
    EXPECT_GE(thickness(100), 15);
    EXPECT_LT(thickness(8), thickness(100) / 2);
    EXPECT_LT(thickness(192), thickness(100) / 2);
}

TEST(DrawStroke, FastSegmentsAreLighter)
{
    DrawStroke::Options o;
    o.smoothness = 0;
    const QImage slow = paintOne(makeStroke({{10, 30}, {14, 30}}, Qt::black, 8, o));
    const QImage fast = paintOne(makeStroke({{10, 30}, {90, 30}}, Qt::black, 8, o));
    EXPECT_GT(alphaAt(slow, 12, 30), 225);
    EXPECT_LT(alphaAt(fast, 50, 30), 150);
    EXPECT_GT(alphaAt(fast, 50, 30), 120);
}

TEST(DrawStroke, ActiveErasersFillsAndSmudgesDrawNothingHere)
{
    DrawStroke::Options eraser;
    eraser.isEraser = true;
    DrawStroke::Options fill;
    fill.brushId = QStringLiteral("stamp.secchiello");
    for (const DrawStrokePtr& s : {makeStroke({{10, 10}, {90, 50}}, Qt::black, 10, eraser),
                                   makeStroke({{10, 10}, {90, 10}, {90, 50}}, Qt::black, 2, fill)}) {
        QImage image = testing::paintWithStrokes({}, {100, 60});
        image.fill(Qt::black);
        DesignCanvasInputs in;
        in.activeStroke = s;
        DesignCanvasPainter painter(0, Qt::transparent, {layer("a", {s})}, 37.8, in);
        Canvas canvas(image);
        CanvasRenderStrokes::drawStroke(painter, canvas, *s, true);
        CanvasRenderStrokes::drawStroke(painter, canvas, *s, false);
        EXPECT_EQ(alphaAt(image, 50, 30), 255);
    }
}

TEST(DrawStroke, MeasureQuotesFollowTheExcludeSwitch)
{
    DrawStroke::Options o;
    o.isMeasureQuote = true;
    const DrawStrokePtr quote = makeStroke({{10, 30}, {90, 30}}, Qt::black, 2, o);
    EXPECT_GT(paintedPixels(paintOne(quote)), 100);
    DesignCanvasInputs in;
    in.excludeMeasureContent = true;
    EXPECT_EQ(paintedPixels(paintOne(quote, {100, 60}, in)), 0);
}

TEST(MeasureQuotePolyline, StraightForTwoPointsSampledEveryTwoUnitsOtherwise)
{
    DrawStroke::Options o;
    o.isMeasureQuote = true;
    const auto two = CanvasRenderStrokes::measureQuotePolyline(*makeStroke({{0, 0}, {30, 40}}, Qt::black, 2, o));
    ASSERT_EQ(two.size(), 2u);
    const auto three =
        CanvasRenderStrokes::measureQuotePolyline(*makeStroke({{0, 0}, {20, 0}, {40, 0}}, Qt::black, 2, o));
    EXPECT_EQ(three.front(), QPointF(0, 0));
    EXPECT_EQ(three.back(), QPointF(40, 0));
    EXPECT_GE(three.size(), 21u);
    EXPECT_NEAR(three[1].x(), 2, 0.05);
}

TEST(DrawStroke, HalfTransparentLayerNeverPaintsOpaque)
{
    DesignLayer::Options half;
    half.opacity = 0.5;
    DrawStroke::Options o;
    o.penSpeedOpacity = false;
    for (const bool flat : {false, true}) {
        DesignCanvasInputs in;
        in.flatStampLayerPaint = flat;
        const QImage image =
            paintWithStrokes({layer("a", {makeStroke({{10, 30}, {90, 30}}, Qt::black, 20, o)}, half)}, {100, 60}, in);
        EXPECT_GT(maxAlpha(image), 100) << flat;
        EXPECT_LT(maxAlpha(image), 255) << flat;
    }
}

} // namespace
} // namespace canvas_render_strokes_test
} // namespace veldc::canvas
