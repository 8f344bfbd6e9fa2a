// Image elements on the canvas: opacity and blend from the element and its layer, the sheet
// clip, the warp previews, the pixel preview, reference images and the bounded cache of
// prepared bitmaps.
#include "canvas_test_support.h"

#include "vel_design_core/src/canvas/canvas_render_images.h"
#include "vel_design_core/src/canvas/image_pixel_preview.h"
#include "vel_design_core/src/canvas/immagini_pronte.h"

#include <gtest/gtest.h>

namespace veldc::canvas {
namespace canvas_render_images_test {
namespace {

using testing::layer;

QImage solid(QColor color, QSize size = QSize(8, 8), QImage::Format format = QImage::Format_ARGB32_Premultiplied)
{
    QImage image(size, format);
    image.fill(color);
    return image;
}

// Left half red, right half blue: shows mirroring.
QImage halves()
{
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0, 0, 255));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

ImageElementPtr element(const QString& id, const QRectF& rect, QImage bitmap, ImageElement::Options options = {})
{
    options.id = id;
    return std::make_shared<ImageElement>(rect.topLeft(), rect.size(), std::move(bitmap), options);
}

DesignCanvasInputs imageInputs()
{
    DesignCanvasInputs in;
    in.drawers = std::make_shared<const CanvasElementDrawers>(withImageDrawers());
    in.skipBackgroundFill = true;
    return in;
}

// Paints the layers on a transparent 200 × 100 target whose sheet is `sheet`.
QImage paintSheet(const std::vector<ImageElementPtr>& images, DesignCanvasInputs in, QSizeF sheet = {200, 100})
{
    DesignLayer::Options o;
    o.images = images;
    DesignCanvasPainter painter(0, Qt::transparent, {layer("a", {}, o)}, 37.8, std::move(in));
    QImage target = newCanvasImage(QSize(200, 100));
    Canvas canvas(target);
    painter.paint(canvas, sheet);
    return target;
}

// One element drawn straight through the image drawer over an opaque backdrop.
QImage drawOne(const ImageElement& image, const ImageDrawOptions& options, QColor backdrop = Qt::transparent)
{
    DesignCanvasPainter painter(0, Qt::transparent, {}, 37.8, imageInputs());
    QImage target = newCanvasImage(QSize(40, 40));
    target.fill(backdrop);
    Canvas canvas(target);
    CanvasRenderImages::drawImage(painter, canvas, image, options);
    EXPECT_EQ(canvas.saveCount(), 0);
    return target;
}

TEST(CanvasRenderImages, OpacityIsTheElementsTimesTheFactorCappedAtOne)
{
    struct Case {
        double opacity, factor;
        int alpha;
    };
    for (const Case c : {Case{0.6, 0.5, 77}, Case{0.8, 1.5, 255}, Case{1, 0.25, 64}}) {
        ImageElement::Options o;
        o.opacity = c.opacity;
        const ImageElementPtr e = element("e", {0, 0, 40, 40}, solid(Qt::black), o);
        EXPECT_EQ(CanvasRenderImages::paintFor(*e, {c.factor}).alpha, std::min(c.opacity * c.factor, 1.0));
        const QImage out = drawOne(*e, {c.factor});
        EXPECT_NEAR(qAlpha(out.pixel(20, 20)), c.alpha, 1) << c.opacity << " x " << c.factor;
    }
}

TEST(CanvasRenderImages, ElementBlendWinsOverTheLayersUnlessNormal)
{
    const QColor backdrop(100, 150, 200);
    const QColor ink(200, 100, 50);
    struct Case {
        const char* name;
        ImageBlendMode element;
        ImageBlendMode layer;
        QRgb expected;
    };
    const Case cases[] = {
        {"normal takes the layer's screen", ImageBlendMode::normal, ImageBlendMode::screen, qRgb(222, 191, 211)},
        {"multiply kept on a screen layer", ImageBlendMode::multiply, ImageBlendMode::screen, qRgb(78, 59, 39)},
        {"linear dodge adds", ImageBlendMode::linearDodge, ImageBlendMode::normal, qRgb(255, 250, 250)},
    };
    for (const Case& c : cases) {
        ImageElement::Options o;
        o.blendMode = c.element;
        const QImage out = drawOne(*element("e", {0, 0, 40, 40}, solid(ink), o), {1, c.layer}, backdrop);
        const QRgb got = out.pixel(20, 20);
        EXPECT_NEAR(qRed(got), qRed(c.expected), 2) << c.name;
        EXPECT_NEAR(qGreen(got), qGreen(c.expected), 2) << c.name;
        EXPECT_NEAR(qBlue(got), qBlue(c.expected), 2) << c.name;
    }
}

TEST(CanvasRenderImages, TheThreeLightModesWithoutACanvasModeDrawAsHardLight)
{
    const auto drawn = [](ImageBlendMode mode) {
        ImageElement::Options o;
        o.blendMode = mode;
        return drawOne(*element("e", {0, 0, 40, 40}, halves(), o), {}, QColor(90, 160, 40));
    };
    const QImage hard = drawn(ImageBlendMode::hardLight);
    EXPECT_NE(hard, drawn(ImageBlendMode::normal));
    for (const ImageBlendMode mode : {ImageBlendMode::vividLight, ImageBlendMode::linearLight, ImageBlendMode::pinLight})
        EXPECT_EQ(drawn(mode), hard) << blendModeName(mode).toStdString();
}

TEST(CanvasRenderImages, PlainImageTurnsAndMirrorsAlongItsOwnAxes)
{
    ImageElement::Options flipped;
    flipped.flipX = true;
    const QImage mirrored = drawOne(*element("e", {0, 0, 40, 40}, halves(), flipped), {});
    EXPECT_EQ(mirrored.pixel(5, 20), qRgb(0, 0, 255));
    EXPECT_EQ(mirrored.pixel(35, 20), qRgb(255, 0, 0));

    ImageElement::Options turned;
    turned.rotation = M_PI / 2; // the left half (red) turns to the top
    const QImage quarter = drawOne(*element("e", {0, 0, 40, 40}, halves(), turned), {});
    EXPECT_EQ(quarter.pixel(20, 5), qRgb(255, 0, 0));
    EXPECT_EQ(quarter.pixel(20, 35), qRgb(0, 0, 255));
}

TEST(CanvasRenderImages, SheetClipCutsImagesAcrossTheEdgeOnly)
{
    DesignCanvasInputs in = imageInputs();
    in.clipImagesToSheet = true;
    in.selectedImageId = QStringLiteral("selected");
    in.hideImageSelectionHandles = true;
    in.hideFixedCmLabel = true;
    const QImage out = paintSheet({element("across", {80, 10, 40, 20}, solid(Qt::red)),
                                   element("beside", {130, 40, 40, 20}, solid(Qt::green)),
                                   element("selected", {80, 70, 40, 20}, solid(Qt::blue))},
                                  in, QSizeF(100, 100));
    EXPECT_EQ(out.pixel(90, 20), qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(out.pixel(110, 20)), 0);
    EXPECT_EQ(out.pixel(150, 50), qRgb(0, 255, 0));
    EXPECT_EQ(out.pixel(110, 80), qRgb(0, 0, 255));

    in.clipImagesToSheet = false;
    const QImage unclipped = paintSheet({element("across", {80, 10, 40, 20}, solid(Qt::red))}, in, QSizeF(100, 100));
    EXPECT_EQ(unclipped.pixel(110, 20), qRgb(255, 0, 0));
}

TEST(CanvasRenderImages, WarpPreviewsApplyToTheirImageWhenUsable)
{
    const QRectF rect(10, 10, 40, 40);
    const ImageWarpQuad shifted = ImageWarpQuad::fromRect(QRectF(120, 20, 60, 60));
    const GrigliaDeformazione grid = GrigliaDeformazione::dalRettangolo(QRectF(60, 10, 30, 80));
    struct Case {
        const char* name;
        std::optional<QString> previewId;
        std::optional<ImageWarpQuad> quad;
        std::optional<GrigliaDeformazione> griglia;
        QPoint painted;
        QPoint empty;
    };
    const Case cases[] = {
        {"quad", "img", shifted, std::nullopt, {150, 50}, {30, 30}},
        {"quad below 4 units stays plain", "img", ImageWarpQuad::fromRect(QRectF(120, 20, 60, 3.9)), std::nullopt,
         {30, 30}, {150, 21}},
        {"preview of another image", "other", shifted, std::nullopt, {30, 30}, {150, 50}},
        {"grid wins over the quad", "img", shifted, grid, {71, 60}, {150, 50}},
    };
    for (const Case& c : cases) {
        DesignCanvasInputs in = imageInputs();
        in.warpPreviewImageId = c.previewId;
        in.warpPreviewQuad = c.quad;
        in.warpPreviewGriglia = c.griglia;
        const QImage out = paintSheet({element("img", rect, solid(Qt::red))}, in);
        EXPECT_EQ(out.pixel(c.painted), qRgb(255, 0, 0)) << c.name;
        EXPECT_EQ(qAlpha(out.pixel(c.empty)), 0) << c.name;
    }
}

TEST(CanvasRenderImages, MirroredImageUnderAWarpKeepsTheOutline)
{
    const ImageWarpQuad quad{{20, 10}, {180, 20}, {170, 90}, {30, 80}};
    ImageElement::Options o;
    o.flipX = true;
    DesignCanvasInputs in = imageInputs();
    in.warpPreviewImageId = QStringLiteral("img");
    in.warpPreviewQuad = quad;
    const QImage plain = paintSheet({element("img", {0, 0, 10, 10}, halves())}, in);
    const QImage mirrored = paintSheet({element("img", {0, 0, 10, 10}, halves(), o)}, in);
    EXPECT_EQ(plain.pixel(50, 50), qRgb(255, 0, 0));
    EXPECT_EQ(mirrored.pixel(50, 50), qRgb(0, 0, 255));
    EXPECT_EQ(mirrored.pixel(150, 50), qRgb(255, 0, 0));
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(qAlpha(plain.pixel(x, y)), qAlpha(mirrored.pixel(x, y))) << x << "," << y;
    EXPECT_EQ(CanvasRenderImages::warpQuadWithFlips(quad, *element("i", {}, QImage(), o)),
              (ImageWarpQuad{quad.topRight, quad.topLeft, quad.bottomLeft, quad.bottomRight}));
}

TEST(CanvasRenderImages, ReferenceImagesAreLeftOutWhenExcluded)
{
    ImageElement::Options reference;
    reference.role = ImageElementRole::reference;
    DesignCanvasInputs in = imageInputs();
    in.excludeReferenceContent = true;
    const QImage out = paintSheet(
        {element("ref", {10, 10, 30, 30}, solid(Qt::red), reference), element("content", {60, 10, 30, 30}, solid(Qt::green))},
        in);
    EXPECT_EQ(qAlpha(out.pixel(25, 25)), 0);
    EXPECT_EQ(out.pixel(75, 25), qRgb(0, 255, 0));
}

TEST(CanvasRenderImages, PixelPreviewReplacesTheBitmapUntilTheOriginalIsShown)
{
    auto preview = std::make_shared<ImagePixelPreview>();
    preview->show(QStringLiteral("img"), solid(Qt::green));
    DesignCanvasInputs in = imageInputs();
    in.pixelPreview = preview;
    const ImageElementPtr img = element("img", {10, 10, 30, 30}, solid(Qt::red));
    const ImageElementPtr other = element("other", {60, 10, 30, 30}, solid(Qt::red));
    QImage out = paintSheet({img, other}, in);
    EXPECT_EQ(out.pixel(25, 25), qRgb(0, 255, 0));
    EXPECT_EQ(out.pixel(75, 25), qRgb(255, 0, 0));
    preview->showOriginal(true);
    out = paintSheet({img}, in);
    EXPECT_EQ(out.pixel(25, 25), qRgb(255, 0, 0));

    // Only the preview exists: it is drawn; neither exists: nothing.
    preview->showOriginal(false);
    EXPECT_EQ(paintSheet({element("img", {10, 10, 30, 30}, QImage())}, in).pixel(25, 25), qRgb(0, 255, 0));
    preview->clear();
    EXPECT_EQ(qAlpha(paintSheet({element("img", {10, 10, 30, 30}, QImage())}, in).pixel(25, 25)), 0);
}

TEST(CanvasRenderImages, PreparedBitmapsStayWithinTheirBudget)
{
    // 16 × 16 × 4 bytes each: a budget of three images.
    ImmaginiPronte cache(3 * 16 * 16 * 4, 10);
    std::vector<QImage> sources;
    for (int i = 0; i < 5; ++i)
        sources.push_back(solid(QColor(i * 40, 0, 0), QSize(16, 16), QImage::Format_RGB32));
    for (const QImage& s : sources) {
        const QImage ready = cache.pronta(s);
        EXPECT_EQ(ready.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(ready.pixel(3, 3), s.pixel(3, 3));
    }
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_LE(cache.bytesInUse(), cache.budgetBytes());
    EXPECT_FALSE(cache.contains(sources[0]));
    EXPECT_TRUE(cache.contains(sources[4]));
    // A hit hands back the same pixels without converting again.
    EXPECT_EQ(cache.pronta(sources[4]).cacheKey(), cache.pronta(sources[4]).cacheKey());
    // Already in the canvas's format: no copy is kept.
    const QImage premultiplied = solid(Qt::red, QSize(16, 16));
    EXPECT_EQ(cache.pronta(premultiplied).cacheKey(), premultiplied.cacheKey());
    EXPECT_FALSE(cache.contains(premultiplied));

    ImmaginiPronte byCount(1 << 20, 2);
    for (const QImage& s : sources)
        byCount.pronta(s);
    EXPECT_EQ(byCount.size(), 2u);
}

} // namespace
} // namespace canvas_render_images_test
} // namespace veldc::canvas
