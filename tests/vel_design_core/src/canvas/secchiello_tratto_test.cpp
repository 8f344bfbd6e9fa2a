// Bucket fills: the stroke record, the engine order, plain fills and the recolouring queue.
#include "stroke_test_support.h"

#include "vel_design_core/src/canvas/canvas_render_sfumino.h"
#include "vel_design_core/src/canvas/secchiello_tratto.h"
#include "vel_design_core/src/canvas/sfumino_come_gpu.h"

namespace veldc::canvas {
namespace secchiello_tratto_test {
namespace {

using testing::alphaAt;
using testing::layer;
using testing::makeStroke;
using testing::paintWithStrokes;

std::vector<QPointF> square(double x, double y, double side)
{
    return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
}

DrawStrokePtr fill(const std::vector<std::vector<QPointF>>& outlines, QColor color,
                   std::optional<Ricolora> record = std::nullopt, double opacityScale = 1)
{
    DrawStroke::Options o;
    o.brushId = kSecchielloBrushId;
    o.opacityScale = opacityScale;
    o.seed = 3;
    return std::make_shared<DrawStroke>(color, puntiDelSecchiello(outlines, record), 2, o);
}

TEST(PuntiDelSecchiello, WritesOutlinesWithSeparatorsAndReadsThemBack)
{
    const std::vector<std::vector<QPointF>> outlines{
        {{0, 0}, {1, 1}}, {{0, 0}, {10, 0}, {10, 10}, {5, 12}, {0, 10}}, square(20, 20, 4)};
    const std::vector<StrokePoint> points = puntiDelSecchiello(outlines, std::nullopt);
    ASSERT_EQ(points.size(), 10u);
    EXPECT_EQ(points[5].pressure, -1);
    EXPECT_EQ(points[5].position, QPointF(0, 10));
    EXPECT_EQ(points[0].pressure, 1);
    const auto read = contorniDelSecchiello(points);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].size(), 5u);
    EXPECT_EQ(read[1], square(20, 20, 4));
    EXPECT_TRUE(puntiDelSecchiello({{{0, 0}, {1, 1}}}, std::nullopt).empty());
}

TEST(Ricolora, CodesTheRecordInLeadingPressures)
{
    const Ricolora record{{255, 0, 128}, {0, 0, 0}};
    const auto codes = pressioniRicolora(record);
    EXPECT_EQ(codes[0], -65282);
    EXPECT_EQ(codes[1], -32770);
    EXPECT_EQ(codes[2], -2);
    EXPECT_EQ(ricoloraDaPressioni({-65282, -32770, -2, 1, 1, 1}), record);
    EXPECT_FALSE(ricoloraDaPressioni({-65282, -32770, 1, 1}));
    EXPECT_FALSE(ricoloraDaPressioni({-1, -65282, -32770, -2}));
    EXPECT_FALSE(ricoloraDaPressioni({-65537.5, -32770, -2}));
    const DrawStrokePtr stroke = fill({square(0, 0, 10)}, Qt::red, record);
    EXPECT_EQ(ricoloraDelSecchiello(*stroke), record);
    EXPECT_EQ(stroke->points.size(), 7u);
    EXPECT_EQ(contorniDelSecchiello(stroke->points).size(), 1u);
}

TEST(MatriceRicolora, MovesTheSeedOntoTheColourAndKeepsTheLine)
{
    const raster::ColorMatrix m = matriceRicolora(Ricolora{{255, 255, 255}, {0, 0, 0}}, {1, 0, 0, 1});
    const QRgb white = m.applyToPixel(qRgba(255, 255, 255, 255));
    EXPECT_EQ(qRed(white), 255);
    EXPECT_LE(qGreen(white), 1);
    const QRgb black = m.applyToPixel(qRgba(0, 0, 0, 255));
    EXPECT_LE(qRed(black) + qGreen(black) + qBlue(black), 1);
    const QRgb grey = m.applyToPixel(qRgba(128, 128, 128, 255));
    EXPECT_NEAR(qRed(grey), 128, 2);
    EXPECT_LE(qGreen(grey), 1);
}

TEST(OrdineDelMotore, PlainFillsFirstLastOnTopThenRecolouringThenTheRest)
{
    const DrawStrokePtr a = makeStroke({{0, 0}, {5, 5}}, Qt::black, 2);
    const DrawStrokePtr b = makeStroke({{0, 0}, {5, 5}}, Qt::black, 2);
    const std::vector<DrawStrokePtr> plain{a, b};
    EXPECT_EQ(ordineDelMotore(plain), plain);
    const DrawStrokePtr f1 = fill({square(0, 0, 5)}, Qt::red);
    const DrawStrokePtr f2 = fill({square(0, 0, 5)}, Qt::blue);
    const DrawStrokePtr r = fill({square(0, 0, 5)}, Qt::green, Ricolora{{1, 2, 3}, {4, 5, 6}});
    const std::vector<DrawStrokePtr> expected{f2, f1, r, a, b};
    EXPECT_EQ(ordineDelMotore({a, f1, r, b, f2}), expected);
}

TEST(SecchielloStroke, PaintsTheRegionUnderTheLayersStrokesWithHoles)
{
    const DrawStrokePtr ring = fill({square(10, 10, 40), square(20, 20, 20)}, QColor(200, 30, 30));
    const DrawStrokePtr line = makeStroke({{0, 15}, {60, 15}}, QColor(0, 0, 0), 4);
    const QImage image = paintWithStrokes({layer("a", {line, ring})}, {60, 60});
    EXPECT_EQ(image.pixelColor(15, 40).red(), 200);
    EXPECT_EQ(alphaAt(image, 30, 30), 0);
    // Painted after the line in the document, the fill still lies under it.
    EXPECT_LT(image.pixelColor(30, 15).red(), 100);
    const QImage none = paintWithStrokes({layer("a", {fill({square(10, 10, 40)}, Qt::red, std::nullopt, 0)})}, {60, 60});
    EXPECT_EQ(alphaAt(none, 30, 30), 0);
}

TEST(SfuminoStroke, PressureAndQueueRules)
{
    EXPECT_DOUBLE_EQ(pressioneSfuminoDalPunto(0), 0.85);
    EXPECT_DOUBLE_EQ(pressioneSfuminoDalPunto(0.1), 0.2);
    EXPECT_DOUBLE_EQ(pressioneSfuminoDalPunto(0.7), 0.7);
    DrawStroke::Options o;
    o.brushId = kSfuminoBrushId;
    const DrawStrokePtr smudge = makeStroke({{10, 10}, {50, 50}}, Qt::black, 10, o);
    const DrawStrokePtr line = makeStroke({{0, 30}, {60, 30}}, Qt::black, 6);
    const DesignLayerPtr l = layer("a", {line, smudge});
    EXPECT_TRUE(CanvasRenderSfumino::strokeRangeInFila(*l, 0, 2));
    EXPECT_FALSE(CanvasRenderSfumino::strokeRangeInFila(*l, 0, 1));
    // Without the smudge program the range goes back to be painted stroke by stroke, where
    // the smudge shows nothing.
    QImage image = newCanvasImage({60, 60});
    Canvas canvas(image);
    DesignCanvasPainter painter(0, Qt::transparent, {l}, 37.8);
    EXPECT_FALSE(CanvasRenderSfumino::drawStrokesInFila(painter, canvas, {line, smudge}, QSizeF(60, 60)));
    const QImage painted = paintWithStrokes({l}, {60, 60});
    EXPECT_GT(alphaAt(painted, 30, 30), 0);
    EXPECT_EQ(alphaAt(painted, 15, 15), 0);
}

TEST(RecolouringFill, RecoloursTheSeedInsideTheRegionInTheQueue)
{
    // White paper with a black frame; the fill turns the white inside the region red.
    const DrawStrokePtr paper = fill({square(0, 0, 60)}, Qt::white);
    DrawStroke::Options line;
    line.penSpeedOpacity = false;
    line.smoothness = 0;
    const DrawStrokePtr frame = makeStroke({{10, 10}, {50, 10}, {50, 50}, {10, 50}, {10, 10}}, Qt::black, 3, line);
    const DrawStrokePtr recolour = fill({square(12, 12, 36)}, Qt::red, Ricolora{{255, 255, 255}, {0, 0, 0}});
    const DesignLayerPtr l = layer("a", {paper, frame, recolour});
    ASSERT_TRUE(CanvasRenderSfumino::strokeRangeInFila(*l, 0, 3));
    const QImage image = paintWithStrokes({l}, {60, 60});
    const QColor inside = image.pixelColor(30, 30);
    EXPECT_GE(inside.red(), 254);
    EXPECT_LE(inside.green() + inside.blue(), 2);
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_LT(image.pixelColor(10, 30).red(), 60);
    // A recolouring fill with nothing beneath it leaves no trace.
    EXPECT_EQ(alphaAt(paintWithStrokes({layer("b", {recolour})}, {60, 60}), 30, 30), 0);
}

TEST(RecolouringFill, QueueRefusesDegenerateTransforms)
{
    const DrawStrokePtr recolour = fill({square(12, 12, 36)}, Qt::red, Ricolora{{255, 255, 255}, {0, 0, 0}});
    QImage image = newCanvasImage({60, 60});
    Canvas canvas(image);
    DesignCanvasPainter painter(0, Qt::transparent, {}, 37.8);
    canvas.painter().scale(0, 1);
    EXPECT_FALSE(CanvasRenderSfumino::drawStrokesInFila(painter, canvas, {recolour}, QSizeF(60, 60)));
    canvas.painter().resetTransform();
    EXPECT_TRUE(CanvasRenderSfumino::drawStrokesInFila(painter, canvas, {recolour}, QSizeF(60, 60)));
}

} // namespace
} // namespace secchiello_tratto_test
} // namespace veldc::canvas
