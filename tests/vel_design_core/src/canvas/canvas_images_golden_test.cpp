// Small pictures of images on the canvas compared with reviewed PNGs: a warp quad, a
// deformation grid with its handles and sculpt brush, and the layer filters and gradient map.
// VEL_UPDATE_GOLDEN=1 writes the expected images instead of comparing.
#include "canvas_test_support.h"

#include "vel_design_core/src/canvas/canvas_render_images.h"
#include "vel_design_core/src/color/mappa_sfumatura.h"
#include "vel_design_core/src/filters/filtri_livello.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <gtest/gtest.h>

#include <functional>

namespace veldc::canvas {
namespace canvas_images_golden_test {
namespace {

using testing::layer;

// A 32 × 32 picture with a clear orientation: a gradient, a checker and a dark corner mark.
QImage pattern()
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QLinearGradient g(0, 0, 32, 32);
    g.setColorAt(0, QColor(240, 200, 60));
    g.setColorAt(1, QColor(40, 120, 210));
    p.fillRect(image.rect(), g);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            if ((x + y) % 2 == 0)
                p.fillRect(QRect(x * 8 + 2, y * 8 + 2, 4, 4), QColor(255, 255, 255, 180));
    p.fillRect(QRect(0, 0, 10, 10), QColor(30, 20, 40));
    p.end();
    return image;
}

ImageElementPtr element(const QString& id, const QRectF& rect, QImage bitmap, ImageElement::Options o = {})
{
    o.id = id;
    return std::make_shared<ImageElement>(rect.topLeft(), rect.size(), std::move(bitmap), o);
}

DesignCanvasInputs inputs()
{
    DesignCanvasInputs in;
    in.drawers = std::make_shared<const CanvasElementDrawers>(withImageDrawers());
    in.isLightBackground = true;
    return in;
}

void paintWarpQuad(Canvas& canvas, const QSizeF& size)
{
    ImageElement::Options flipped;
    flipped.flipY = true;
    ImageElement::Options multiply;
    multiply.rotation = 0.3;
    multiply.opacity = 0.7;
    multiply.blendMode = ImageBlendMode::multiply;
    DesignLayer::Options o;
    o.images = {element("warped", {10, 10, 60, 60}, pattern(), flipped), element("plain", {110, 40, 60, 40}, pattern(), multiply)};
    DesignCanvasInputs in = inputs();
    in.warpPreviewImageId = QStringLiteral("warped");
    in.warpPreviewQuad = ImageWarpQuad{{12, 18}, {118, 6}, {96, 112}, {30, 90}};
    DesignCanvasPainter painter(0, QColor(250, 248, 244), {layer("a", {}, o)}, 37.8, in);
    painter.paint(canvas, size);
}

void paintGrid(Canvas& canvas, const QSizeF& size)
{
    DesignLayer::Options o;
    o.images = {element("wrapped", {20, 20, 120, 80}, pattern())};
    const GrigliaDeformazione wrap = avvolgiSulCorpo(QRectF(20, 20, 120, 80), ParteDelCorpo::avambraccio, 0.8);
    DesignCanvasInputs in = inputs();
    in.warpPreviewImageId = QStringLiteral("wrapped");
    in.warpPreviewGriglia = wrap.conPuntoSpostato(12, wrap.points[12] + QPointF(10, 12));
    in.cerchioModella = CerchioModella{{140, 105}, 22};
    DesignCanvasPainter painter(0, QColor(255, 255, 255), {layer("a", {}, o)}, 37.8, in);
    painter.paint(canvas, size);
}

// Straight RGBA bytes of an image, and back.
QByteArray bytesOf(const QImage& image)
{
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    QByteArray out;
    for (int y = 0; y < rgba.height(); ++y)
        out.append(reinterpret_cast<const char*>(rgba.constScanLine(y)), rgba.width() * 4);
    return out;
}

QImage imageOf(const QByteArray& bytes, int w, int h)
{
    return QImage(reinterpret_cast<const uchar*>(bytes.constData()), w, h, w * 4, QImage::Format_RGBA8888).copy();
}

// A soft disc on transparency, the raster each filter gets.
QImage disc()
{
    QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(20, 20), 26);
    g.setColorAt(0, QColor(250, 240, 230));
    g.setColorAt(1, QColor(60, 30, 120));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(24, 24), 20, 20);
    p.fillRect(QRect(4, 36, 40, 6), QColor(200, 40, 40));
    p.end();
    return image;
}

void paintFilters(Canvas& canvas, const QSizeF& size)
{
    const QImage source = disc();
    const QByteArray raw = bytesOf(source);
    const int w = source.width(), h = source.height();
    using filtri::FiltroLivello;
    const std::vector<QByteArray> results = {
        raw,
        filtri::applicaFiltro(raw, w, h, {FiltroLivello::puntini, 6, 45, 0}),
        filtri::applicaFiltro(raw, w, h, {FiltroLivello::sfoca, 4, 0, 0}),
        filtri::applicaFiltro(raw, w, h, {FiltroLivello::mosso, 12, 30, 0}),
        filtri::applicaFiltro(raw, w, h, {FiltroLivello::grana, 0, 0, 0.8}),
        colore::coloriAlPostoDeiGrigi(raw, {0xFF101040, 0xFFE03060, 0xFFFFF0A0}),
    };
    DesignLayer::Options o;
    for (std::size_t i = 0; i < results.size(); ++i)
        o.images.push_back(element(QStringLiteral("f%1").arg(i), QRectF(4 + i * 52.0, 4, 48, 48), imageOf(results[i], w, h)));
    DesignCanvasPainter painter(0, QColor(235, 235, 230), {layer("a", {}, o)}, 37.8, inputs());
    painter.paint(canvas, size);
}

struct Golden {
    const char* name;
    QSize size;
    std::function<void(Canvas&, const QSizeF&)> paint;
};

void PrintTo(const Golden& golden, std::ostream* os)
{
    *os << golden.name;
}

class ImagesGolden : public ::testing::TestWithParam<Golden> {};

TEST_P(ImagesGolden, MatchesTheReviewedImage)
{
    const Golden& g = GetParam();
    QImage actual = newCanvasImage(g.size);
    {
        Canvas canvas(actual);
        g.paint(canvas, QSizeF(g.size));
    }
    testing::expectMatchesGolden(actual, QString::fromUtf8(g.name));
}

INSTANTIATE_TEST_SUITE_P(Pictures, ImagesGolden,
                         ::testing::Values(Golden{"image_warp_quad", {180, 120}, paintWarpQuad},
                                           Golden{"image_deformation_grid", {180, 140}, paintGrid},
                                           Golden{"layer_filters_gradient_map", {316, 56}, paintFilters}),
                         [](const ::testing::TestParamInfo<Golden>& info) { return std::string(info.param.name); });

} // namespace
} // namespace canvas_images_golden_test
} // namespace veldc::canvas
