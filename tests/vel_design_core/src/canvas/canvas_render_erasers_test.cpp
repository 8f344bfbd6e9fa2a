// Erasers remove their own layer's earlier paint: hard, partial, soft and stamp erasers.
#include "stroke_test_support.h"

#include "vel_design_core/src/brush_tips.h"
#include "vel_design_core/src/canvas/canvas_render_strokes.h"
#include "vel_design_core/src/stamp_brush.h"

namespace veldc::canvas {
namespace canvas_render_erasers_test {
namespace {

using testing::alphaAt;
using testing::layer;
using testing::makeStroke;
using testing::paintWithStrokes;

DrawStrokePtr block()
{
    DrawStroke::Options o;
    o.brushId = QStringLiteral("stamp.secchiello");
    return makeStroke({{0, 0}, {100, 0}, {100, 60}, {0, 60}}, QColor(20, 40, 200), 1, o);
}

DrawStrokePtr eraser(const std::vector<testing::P>& points, double width, double strength, bool soft,
                     std::optional<QString> brush = std::nullopt)
{
    DrawStroke::Options o;
    o.isEraser = true;
    o.opacityScale = strength;
    o.softEraser = soft;
    o.brushId = brush;
    return makeStroke(points, Qt::black, width, o);
}

QImage erase(const DrawStrokePtr& e)
{
    return paintWithStrokes({layer("a", {block(), e})}, {100, 60});
}

TEST(EraserGeometry, RadiusStrengthAndPressureScale)
{
    struct Case {
        double width;
        double scale;
        double radius;
    };
    for (const Case c : {Case{0.2, 1, 0.5}, Case{150, 2, 240}, Case{6, 1.5, 9}}) {
        DrawStroke::Options o;
        o.widthScale = c.scale;
        EXPECT_DOUBLE_EQ(eraserRadius(*makeStroke({{0, 0}}, Qt::black, c.width, o)), c.radius);
    }
    EXPECT_DOUBLE_EQ(eraserStrength(*eraser({{0, 0}}, 4, 0, false)), 0.02);
    DrawStroke::Options pw;
    pw.pressureWidth = true;
    EXPECT_DOUBLE_EQ(eraserPressureScale(*makeStroke({{0, 0}}, Qt::black, 4, pw), 0), 0.55);
    EXPECT_DOUBLE_EQ(eraserPressureScale(*makeStroke({{0, 0}}, Qt::black, 4), 0), 1);
}

TEST(EraserStroke, HardClearsPartialHalvesSoftBlursTheEdge)
{
    const QImage hard = erase(eraser({{10, 30}, {90, 30}}, 10, 1, false));
    EXPECT_EQ(alphaAt(hard, 50, 30), 0);
    EXPECT_EQ(alphaAt(hard, 50, 5), 255);
    EXPECT_EQ(CanvasRenderStrokes::eraserPaint(*eraser({{0, 0}}, 10, 1, false), 10).mode,
              QPainter::CompositionMode_Clear);

    const QImage partial = erase(eraser({{10, 30}, {90, 30}}, 10, 0.5, false));
    EXPECT_NEAR(alphaAt(partial, 50, 30), 128, 3);

    const QImage soft = erase(eraser({{10, 30}, {90, 30}}, 10, 1, true));
    EXPECT_EQ(CanvasRenderStrokes::eraserPaint(*eraser({{0, 0}}, 10, 1, true), 10).mode,
              QPainter::CompositionMode_DestinationOut);
    EXPECT_LT(alphaAt(soft, 50, 30), 40);
    // The blurred edge leaves part of the paint where the hard one clears it or keeps it whole.
    EXPECT_GT(alphaAt(soft, 50, 39), alphaAt(hard, 50, 39));
    EXPECT_LT(alphaAt(soft, 50, 42), 255);
}

TEST(EraserStroke, OnePointErasesADiscWhateverThePressure)
{
    const QImage image = erase(eraser({{50, 30, 0}}, 10, 1, false));
    EXPECT_EQ(alphaAt(image, 50, 30), 0);
    EXPECT_EQ(alphaAt(image, 58, 30), 0);
    EXPECT_EQ(alphaAt(image, 62, 30), 255);
}

TEST(EraserStroke, ErasesOnlyItsOwnLayer)
{
    const QImage image = paintWithStrokes({layer("under", {block()}), layer("a", {eraser({{10, 30}, {90, 30}}, 10, 1, false)})},
                                          {100, 60});
    EXPECT_EQ(alphaAt(image, 50, 30), 255);
}

TEST(EraserStroke, StampEraserRemovesInTheTipsShape)
{
    auto brush = std::make_shared<StampBrush>();
    brush->id = QStringLiteral("test.eraser.square");
    QImage tip(16, 16, QImage::Format_ARGB32_Premultiplied);
    tip.fill(Qt::transparent);
    {
        QPainter p(&tip);
        p.fillRect(QRect(0, 0, 8, 16), Qt::white); // left half only
    }
    brush->tipImage = tip;
    brush->spacing = 0;
    BrushRegistry::instance().registerBrush(brush);
    const QImage image = erase(eraser({{50, 30}}, 10, 1, false, brush->id));
    EXPECT_EQ(alphaAt(image, 45, 30), 0);
    EXPECT_EQ(alphaAt(image, 55, 30), 255);
    // A name no brush answers to erases as a line.
    const QImage line = erase(eraser({{50, 30}}, 10, 1, false, QStringLiteral("test.eraser.none")));
    EXPECT_EQ(alphaAt(line, 55, 30), 0);
    BrushRegistry::instance().removeById(brush->id);
}

TEST(SoftEraserFilter, SharedPerTenthOfSigmaAndBounded)
{
    const BlurMaskFilterPtr a = CanvasRenderStrokes::softEraserFilter(10);
    EXPECT_NEAR(a->sigma, 3.5, 1e-12);
    EXPECT_EQ(CanvasRenderStrokes::softEraserFilter(10.01).get(), a.get());
    EXPECT_NEAR(CanvasRenderStrokes::softEraserFilter(1000)->sigma, 40, 1e-12);
    EXPECT_NEAR(CanvasRenderStrokes::softEraserFilter(0.1)->sigma, 0.6, 1e-12);
    for (int i = 0; i < 1000; ++i)
        CanvasRenderStrokes::softEraserFilter(i * 0.3);
    EXPECT_LE(CanvasRenderStrokes::softEraserFilterCache().size(), CanvasRenderStrokes::softEraserFilterCache().capacity());
}

TEST(EraserCursor, RingAtTheLastPoint)
{
    QImage image = newCanvasImage({60, 60});
    {
        Canvas canvas(image);
        DesignCanvasPainter painter(0, Qt::transparent, {}, 37.8);
        CanvasRenderStrokes::drawEraserCursor(painter, canvas, *eraser({{5, 5}, {30, 30}}, 10, 1, false));
    }
    EXPECT_GT(alphaAt(image, 40, 30), 150);
    EXPECT_EQ(alphaAt(image, 30, 30), 0);
    EXPECT_EQ(alphaAt(image, 5, 5), 0);
}

} // namespace
} // namespace canvas_render_erasers_test
} // namespace veldc::canvas
