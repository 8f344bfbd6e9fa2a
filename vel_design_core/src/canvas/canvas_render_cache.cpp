// Cached layer bitmaps, the live ink over the active layer, and the engine's stroke order.
#include "vel_design_core/src/canvas/design_canvas_painter.h"

#include "vel_design_core/src/canvas/canvas_blend.h"
#include "vel_design_core/src/canvas/elements/tip_policy.h"
#include "vel_design_core/src/layer_geometry.h"

#include <algorithm>
#include <cmath>

namespace veldc::canvas {

namespace {

const QString kSecchiello = QStringLiteral("stamp.secchiello");
const QString kSfumino = QStringLiteral("stamp.sfumino");

bool hasBrush(const DrawStroke& stroke, const QString& id)
{
    return stroke.brushId && *stroke.brushId == id;
}

// [start, end) with end clamped to 0..count and start to 0..end.
std::pair<std::size_t, std::size_t> clampedRange(const DesignLayer& layer, int start, int end)
{
    const int count = static_cast<int>(layer.strokes.size());
    const int e = std::clamp(end, 0, count);
    const int s = std::clamp(start, 0, e);
    return {static_cast<std::size_t>(s), static_cast<std::size_t>(e)};
}

template <typename Pred>
bool anyStrokeIn(const DesignLayer& layer, int start, int end, Pred&& pred)
{
    const auto [s, e] = clampedRange(layer, start, end);
    for (std::size_t i = s; i < e; ++i) {
        if (pred(*layer.strokes[i]))
            return true;
    }
    return false;
}

} // namespace

bool DesignCanvasPainter::bitmapIsCurrent(const DesignLayer& layer, const BakeCursor& cursor) const
{
    const int strokes = static_cast<int>(layer.strokes.size());
    const int texts = static_cast<int>(layer.texts.size());
    if (cursor.strokes > strokes || cursor.machines > static_cast<int>(layer.machineStrokes.size())
        || cursor.texts > texts)
        return false;
    if (testoCottoInModifica(layer, std::clamp(cursor.texts, 0, texts)))
        return false;
    if (strokeRangeHasEraser(layer, cursor.strokes, strokes))
        return false;
    return !anyStrokeIn(layer, cursor.strokes, strokes, [](const DrawStroke& stroke) {
        return hasBrush(stroke, kSecchiello) || hasBrush(stroke, kSfumino);
    });
}

bool DesignCanvasPainter::testoCottoInModifica(const DesignLayer& layer, int count) const
{
    if (count <= 0 || !m_in.testiInModifica || m_in.testiInModifica->isEmpty())
        return false;
    const std::size_t n = std::min(static_cast<std::size_t>(count), layer.texts.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (m_in.testiInModifica->contains(layer.texts[i]->id))
            return true;
    }
    return false;
}

bool DesignCanvasPainter::strokeRangeHasEraser(const DesignLayer& layer, int start, int end)
{
    return anyStrokeIn(layer, start, end, [](const DrawStroke& stroke) { return stroke.isEraser; });
}

bool DesignCanvasPainter::strokeRangeHasSecchiello(const DesignLayer& layer, int start, int end)
{
    return anyStrokeIn(layer, start, end, [](const DrawStroke& stroke) { return hasBrush(stroke, kSecchiello); });
}

LayerInkPaint DesignCanvasPainter::layerInkPaint(const DesignLayer& layer) const
{
    const bool isolated = m_isolated == &layer;
    LayerInkPaint paint;
    paint.mode = isolated ? raster::BlendMode::SourceOver : fusioneDi(layer.blendMode);
    paint.opacity = isolated ? 1.0 : layer.opacity;
    paint.hasColor = !isFullOpacity(paint.opacity);
    if (paint.hasColor)
        paint.opacity = std::isnan(paint.opacity) ? 0.0 : std::clamp(paint.opacity, 0.0, 1.0);
    return paint;
}

void DesignCanvasPainter::drawCachedLayerBitmap(Canvas& canvas, const QSizeF& size, const QImage& bitmap,
                                                const DesignLayer& layer) const
{
    if (bitmap.isNull())
        return;
    const LayerInkPaint ink = layerInkPaint(layer);
    const double w = bitmap.width();
    const double h = bitmap.height();
    const QRectF source(0, 0, w, h);
    QRectF destination(QPointF(0, 0), size);
    if (m_in.layerRasterCacheRect) {
        const auto it = m_in.layerRasterCacheRect->constFind(layer.id);
        if (it != m_in.layerRasterCacheRect->constEnd())
            destination = *it;
    }
    if (m_in.layerRasterViewScale && m_in.layerRasterViewScale->value && m_drawers->drawBitmapAverage) {
        const double onScreen = *m_in.layerRasterViewScale->value * destination.width() / w;
        if (const std::optional<double> side = latoDellaMedia(onScreen)) {
            const double opacity = m_isolated == &layer ? 1.0 : layer.opacity;
            canvas.save();
            canvas.painter().translate(destination.topLeft());
            canvas.painter().scale(destination.width() / w, destination.height() / h);
            m_drawers->drawBitmapAverage(canvas, bitmap, *side, source, ink.mode,
                                         std::isnan(opacity) ? 0.0 : std::clamp(opacity, 0.0, 1.0));
            canvas.restore();
            return;
        }
    }
    canvas.drawImageRect(bitmap, source, destination, m_in.layerRasterCacheFilter.value_or(FilterQuality::high),
                         ink.hasColor ? ink.opacity : 1.0, ink.mode);
}

bool DesignCanvasPainter::liveInkSkipsSaveLayer(const DesignLayer& layer) const
{
    if (layer.alphaLock || layer.clippingMask)
        return false;
    // Straight onto the canvas only when the ink paint would change nothing: a layer below
    // full opacity or with its own blend keeps its layer, like its baked ink.
    const LayerInkPaint ink = layerInkPaint(layer);
    return stampTintFlat() && !ink.hasColor && ink.mode == raster::BlendMode::SourceOver;
}

void DesignCanvasPainter::paintActiveLiveInk(Canvas& canvas, const DesignLayer& layer, const QSizeF& size) const
{
    const bool fresh = m_in.freshMachineStrokes && !m_in.freshMachineStrokes->empty();
    if (!fresh && !hasLiveInk())
        return;
    const auto drawInk = [&] {
        if (fresh) {
            for (const MachineStrokePtr& stroke : *m_in.freshMachineStrokes)
                drawMachineStroke(canvas, *stroke);
        }
        drawActiveInkMachineStrokes(canvas);
        drawActiveInkStrokes(canvas);
    };
    if (liveInkSkipsSaveLayer(layer)) {
        drawInk();
        return;
    }
    const QRectF bounds = computeDesignOverlayRect(size, fresh ? &*m_in.freshMachineStrokes : nullptr,
                                                   liveMachineVariants(), liveStrokeVariants());
    const LayerInkPaint ink = layerInkPaint(layer);
    const int count = canvas.saveCount();
    canvas.saveLayer(bounds, ink.hasColor ? ink.opacity : 1.0, ink.mode);
    try {
        drawInk();
    } catch (...) {
        canvas.restoreToCount(count);
        throw;
    }
    canvas.restoreToCount(count);
}

const std::vector<DrawStrokePtr>& DesignCanvasPainter::liveStrokeVariants() const
{
    const DrawStrokePtr& stroke = m_in.activeStroke;
    if (!stroke) {
        m_strokeVariants.clear();
        m_strokeVariantCount = -1;
        return m_strokeVariants;
    }
    const int count = static_cast<int>(stroke->points.size());
    if (!m_in.liveInkSymmetry || m_in.liveInkSymmetry->trivial()) {
        m_strokeVariants = {stroke};
        m_strokeVariantCount = -1;
        return m_strokeVariants;
    }
    if (m_strokeVariantCount != count) {
        m_strokeVariants = symmetryStrokeVariants(stroke, *m_in.liveInkSymmetry);
        m_strokeVariantCount = count;
    }
    return m_strokeVariants;
}

const std::vector<MachineStrokePtr>& DesignCanvasPainter::liveMachineVariants() const
{
    const MachineStrokePtr& stroke = m_in.activeMachineStroke;
    if (!stroke) {
        m_machineVariants.clear();
        m_machineVariantCount = -1;
        return m_machineVariants;
    }
    const int count = static_cast<int>(stroke->dots.size());
    if (!m_in.liveInkSymmetry || m_in.liveInkSymmetry->trivial()) {
        m_machineVariants = {stroke};
        m_machineVariantCount = -1;
        return m_machineVariants;
    }
    if (m_machineVariantCount != count) {
        m_machineVariants = symmetryMachineVariants(stroke, *m_in.liveInkSymmetry);
        m_machineVariantCount = count;
    }
    return m_machineVariants;
}

void DesignCanvasPainter::drawActiveInkStrokes(Canvas& canvas) const
{
    // A copy: a drawer may ask for the variants again while they are drawn.
    const std::vector<DrawStrokePtr> variants = liveStrokeVariants();
    for (const DrawStrokePtr& stroke : variants)
        drawStroke(canvas, *stroke, true);
}

void DesignCanvasPainter::drawActiveInkMachineStrokes(Canvas& canvas) const
{
    const std::vector<MachineStrokePtr> variants = liveMachineVariants();
    for (const MachineStrokePtr& stroke : variants)
        drawMachineStroke(canvas, *stroke);
}

std::vector<DrawStrokePtr> DesignCanvasPainter::trattiNellOrdineDelMotore(const DesignLayer& layer, int start,
                                                                          int end) const
{
    const int count = static_cast<int>(layer.strokes.size());
    const int s = std::clamp(start, 0, count);
    const int e = std::clamp(end, s, count);
    std::vector<DrawStrokePtr> range(layer.strokes.begin() + s, layer.strokes.begin() + e);
    if (strokeRangeHasSecchiello(layer, s, e))
        return ordineDelMotore(range);
    return range;
}

int DesignCanvasPainter::strokeDrawEnd(const DesignLayer& layer, int /*start*/) const
{
    return static_cast<int>(layer.strokes.size());
}

bool DesignCanvasPainter::strokeUsesVectorFallback(const std::optional<QString>& brushId) const
{
    return discreteTipUsesVectorFallback(brushId);
}

} // namespace veldc::canvas
