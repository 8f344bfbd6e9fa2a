// Small pictures of the painter compared with reviewed PNGs: layers with blends and a group,
// the chrome, the symmetry guides with their handles, a measure, the paper grain.
// VEL_UPDATE_GOLDEN=1 writes the expected images instead of comparing.
#include "canvas_test_support.h"

#include "vel_design_core/src/canvas/misura.h"
#include <gtest/gtest.h>

#include <functional>

namespace veldc::canvas {
namespace canvas_golden_test {
namespace {

using testing::layer;
using testing::polygonStroke;
using testing::RecordingDrawers;
using testing::rectStroke;

struct Golden {
    const char* name;
    QSize size;
    std::function<void(Canvas&, const QSizeF&)> paint;
};

void PrintTo(const Golden& golden, std::ostream* os)
{
    *os << golden.name;
}

std::vector<QPointF> star(const QPointF& c, double outer, double inner)
{
    std::vector<QPointF> points;
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 == 0 ? outer : inner;
        points.emplace_back(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    }
    return points;
}

void paintLayers(Canvas& canvas, const QSizeF& size)
{
    // A blue star; a multiply layer of yellow over it; two red bars grouped at half opacity;
    // a layer at 0.4 opacity in green.
    RecordingDrawers rec;
    DesignLayer::Options multiply;
    multiply.blendMode = ImageBlendMode::multiply;
    DesignLayer::Options group;
    group.groupId = QStringLiteral("g");
    group.opacitaGruppo = 0.5;
    DesignLayer::Options faint;
    faint.opacity = 0.4;
    const LayerList layers = {
        layer("star", {polygonStroke("star", star({50, 50}, 42, 18), QColor(40, 90, 220))}),
        layer("mul", {rectStroke("mul", {30, 40, 80, 30}, QColor(250, 210, 40))}, multiply),
        layer("g1", {rectStroke("g1", {100, 10, 20, 80}, QColor(220, 30, 30))}, group),
        layer("g2", {rectStroke("g2", {90, 60, 60, 20}, QColor(220, 30, 30))}, group),
        layer("faint", {rectStroke("faint", {10, 75, 140, 15}, QColor(20, 160, 60))}, faint),
    };
    DesignCanvasInputs in;
    in.drawers = rec.make();
    in.flatStampLayerPaint = true;
    DesignCanvasPainter painter(0, QColor(250, 248, 244), layers, 37.8, in);
    painter.paint(canvas, size);
}

void paintChrome(Canvas& canvas, const QSizeF& size)
{
    QImage pixels(8, 8, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(QColor(200, 160, 120));
    ImageElement::Options io;
    io.id = QStringLiteral("photo");
    io.rotation = 0.15;
    auto photo = std::make_shared<ImageElement>(QPointF(40, 60), QSizeF(75.6, 37.8), pixels, io);
    DesignLayer::Options o;
    o.images = {photo};
    RecordingDrawers rec;
    DesignCanvasInputs in;
    in.drawers = rec.make();
    in.isLightBackground = true;
    in.selectedImageId = photo->id;
    in.meshDeformGrid = true;
    in.selectionMarquee = QRectF(150, 20, 70, 45);
    in.selectionContourPreview = std::vector<QPointF>{{160, 110}, {215, 100}, {225, 150}, {170, 160}, {160, 110}};
    in.contourBlinkPhase = 0.25;
    in.rotationHudLabel = QStringLiteral("9°");
    in.rotationHudScenePoint = QPointF(77, 40);
    DesignCanvasPainter painter(0, QColor(255, 255, 255), {layer("a", {}, o)}, 37.8, in);
    painter.paint(canvas, size);
}

void paintSymmetry(Canvas& canvas, const QSizeF& size)
{
    RecordingDrawers rec;
    DesignCanvasInputs in;
    in.drawers = rec.make();
    in.isLightBackground = true;
    in.showGrid = true;
    in.symmetryAxes = 3;
    in.symmetryAngle = 0.2;
    in.symmetryCenter = QPointF(90, 70);
    in.symmetryEditMode = true;
    in.activeStroke = polygonStroke("live", {{120, 60}, {150, 50}, {140, 80}}, QColor(30, 30, 30));
    in.liveInkSymmetry = CanvasSymmetryConfig{QPointF(90, 70), false, false, 3, 0.2, false};
    DesignCanvasPainter painter(0, QColor(255, 255, 255), {layer("a")}, 37.8, in);
    painter.paint(canvas, size);
}

void paintMeasure(Canvas& canvas, const QSizeF& size)
{
    QPainter& p = canvas.painter();
    p.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
    disegnaMisura(p, {{20, 80}, {130, 80}}, QColor::fromRgba(0xFF7C7C86), QStringLiteral("3.7 cm"), 2);
    disegnaMisura(p, {{165, 20}, {165, 110}}, QColor(30, 30, 36), QStringLiteral("2.4 cm"), 3);
    disegnaMisura(p, {{20, 30}, {50, 10}, {90, 30}, {120, 10}}, QColor(200, 40, 40), std::nullopt, 1.5);
}

void paintGrain(Canvas& canvas, const QSizeF& size)
{
    DesignCanvasInputs in;
    in.canvasPaperGrain = 1;
    in.isLightBackground = false;
    DesignCanvasPainter painter(0, QColor(40, 40, 48), {}, 37.8, in);
    painter.paint(canvas, size);
}

class CanvasGolden : public ::testing::TestWithParam<Golden> {};

TEST_P(CanvasGolden, MatchesTheReviewedImage)
{
    const Golden& g = GetParam();
    QImage actual = newCanvasImage(g.size);
    {
        Canvas canvas(actual);
        g.paint(canvas, QSizeF(g.size));
    }
    testing::expectMatchesGolden(actual, QString::fromUtf8(g.name));
}

INSTANTIATE_TEST_SUITE_P(Pictures, CanvasGolden,
                         ::testing::Values(Golden{"layers_blend_group", {160, 100}, paintLayers},
                                           Golden{"chrome_handles_marquee_contour", {240, 180}, paintChrome},
                                           Golden{"symmetry_guides_live_ink", {180, 140}, paintSymmetry},
                                           Golden{"measures", {240, 120}, paintMeasure},
                                           Golden{"paper_grain_dark", {64, 48}, paintGrain}),
                         [](const ::testing::TestParamInfo<Golden>& info) { return std::string(info.param.name); });

} // namespace
} // namespace canvas_golden_test
} // namespace veldc::canvas
