#include "vel_design_core/src/canvas/canvas_render_images.h"

#include "vel_design_core/src/canvas/canvas_blend.h"
#include "vel_design_core/src/canvas/design_canvas_painter.h"
#include "vel_design_core/src/canvas/image_pixel_preview.h"
#include "vel_design_core/src/canvas/immagini_pronte.h"

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <utility>

namespace veldc::canvas {

namespace {

// Strict overlap; a NaN coordinate makes its comparison count as overlapping.
bool overlaps(const QRectF& element, const QRectF& sheet)
{
    const auto above = [](double a, double b) { return std::isnan(a) || std::isnan(b) || a > b; };
    return above(element.right(), sheet.left()) && above(sheet.right(), element.left())
           && above(element.bottom(), sheet.top()) && above(sheet.bottom(), element.top());
}

void drawMesh(Canvas& canvas, const raster::TriangleMesh& mesh, const ImagePaint& paint, const QImage& bitmap)
{
    // The paint's white colour at `alpha` modulates the premultiplied texture: a plain scale.
    canvas.layerStack().drawTriangles(mesh, bitmap, paint.alpha, paint.mode);
}

} // namespace

ImagePaint CanvasRenderImages::paintFor(const ImageElement& image, const ImageDrawOptions& options)
{
    ImagePaint paint;
    const double alpha = image.opacity * options.factor;
    paint.alpha = std::isnan(alpha) ? 0.0 : std::clamp(alpha, 0.0, 1.0);
    paint.mode = fusioneDi(image.blendMode != ImageBlendMode::normal ? image.blendMode : options.layerBlend);
    return paint;
}

void CanvasRenderImages::drawImage(const DesignCanvasPainter& painter, Canvas& canvas, const ImageElement& image,
                                   const ImageDrawOptions& options)
{
    if (painter.skipImage(image))
        return;
    const DesignCanvasInputs& in = painter.inputs();
    QImage bitmap;
    if (in.pixelPreview) {
        if (std::optional<QImage> preview = in.pixelPreview->imageFor(image.id))
            bitmap = std::move(*preview);
    }
    if (bitmap.isNull())
        bitmap = image.image;
    if (bitmap.isNull())
        return;
    bitmap = ImmaginiPronte::globale().pronta(bitmap);
    const ImagePaint paint = paintFor(image, options);

    const std::optional<QRectF>& sheet = painter.sheetClip();
    const bool clip = sheet && !options.senzaTaglioAlFoglio && in.selectedImageId != image.id
                      && overlaps(image.rect(), *sheet);
    const int depth = canvas.saveCount();
    if (clip) {
        canvas.save();
        canvas.painter().setClipRect(*sheet, Qt::IntersectClip);
    }

    const bool previewed = in.warpPreviewImageId == image.id;
    if (previewed && in.warpPreviewGriglia) {
        drawImmagineSullaGriglia(canvas, image, *in.warpPreviewGriglia, paint, bitmap);
    } else if (previewed && in.warpPreviewQuad && in.warpPreviewQuad->isUsable()) {
        drawWarpedImage(canvas, image, *in.warpPreviewQuad, paint, bitmap);
    } else {
        canvas.save();
        QPainter& p = canvas.painter();
        const QRectF rect = image.rect();
        p.translate(rect.center());
        if (image.rotation != 0)
            p.rotate(qRadiansToDegrees(image.rotation));
        p.scale(image.flipX ? -1 : 1, image.flipY ? -1 : 1);
        const QRectF destination(-rect.width() / 2, -rect.height() / 2, rect.width(), rect.height());
        canvas.drawImageRect(bitmap, QRectF(bitmap.rect()), destination, FilterQuality::high, paint.alpha, paint.mode);
        canvas.restore();
    }
    canvas.restoreToCount(depth);
}

ImageWarpQuad CanvasRenderImages::warpQuadWithFlips(const ImageWarpQuad& quad, const ImageElement& image)
{
    ImageWarpQuad q = quad;
    if (image.flipX) {
        std::swap(q.topLeft, q.topRight);
        std::swap(q.bottomLeft, q.bottomRight);
    }
    if (image.flipY) {
        std::swap(q.topLeft, q.bottomLeft);
        std::swap(q.topRight, q.bottomRight);
    }
    return q;
}

void CanvasRenderImages::drawWarpedImage(Canvas& canvas, const ImageElement& image, const ImageWarpQuad& quad,
                                         const ImagePaint& paint, const QImage& bitmap)
{
    drawMesh(canvas, buildImageWarpVertices(warpQuadWithFlips(quad, image), bitmap.size()), paint, bitmap);
}

void CanvasRenderImages::drawImmagineSullaGriglia(Canvas& canvas, const ImageElement& image,
                                                  const GrigliaDeformazione& griglia, const ImagePaint& paint,
                                                  const QImage& bitmap)
{
    const GrigliaDeformazione flipped = grigliaConRibaltamento(griglia, image.flipX, image.flipY);
    drawMesh(canvas, verticiGrigliaDeformazione(flipped, bitmap.size()), paint, bitmap);
}

CanvasElementDrawers withImageDrawers(CanvasElementDrawers base)
{
    base.drawImage = &CanvasRenderImages::drawImage;
    base.disegnaManiglieGriglia = [](Canvas& canvas, const GrigliaDeformazione& griglia) {
        disegnaManiglieGriglia(canvas.painter(), griglia);
    };
    base.disegnaCerchioModella = [](Canvas& canvas, const CerchioModella& cerchio) {
        disegnaCerchioModella(canvas.painter(), cerchio);
    };
    return base;
}

} // namespace veldc::canvas
