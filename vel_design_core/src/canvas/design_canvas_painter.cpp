#include "vel_design_core/src/canvas/design_canvas_painter.h"

#include "vel_design_core/src/canvas/canvas_blend.h"
#include "vel_design_core/src/canvas/elements/paper_grain.h"
#include "vel_design_core/src/layer_geometry.h"

#include <QPicture>

#include <algorithm>
#include <cmath>

namespace veldc::canvas {

namespace {

double clamp01(double v)
{
    return std::isnan(v) ? v : std::clamp(v, 0.0, 1.0);
}

int countOf(std::size_t n)
{
    return static_cast<int>(n);
}

// Closes what a layer opened when its drawing fails, then lets the failure go on.
template <typename Fn>
void closingOnFailure(Canvas& canvas, int saveCount, Fn&& fn)
{
    try {
        fn();
    } catch (...) {
        canvas.restoreToCount(saveCount);
        throw;
    }
    canvas.restoreToCount(saveCount);
}

} // namespace

DesignCanvasPainter::DesignCanvasPainter(int activeLayerIndex, QColor backgroundColor, LayerList layers, double pxPerCm,
                                         DesignCanvasInputs inputs)
    : m_activeLayerIndex(activeLayerIndex)
    , m_backgroundColor(backgroundColor)
    , m_layers(std::move(layers))
    , m_pxPerCm(pxPerCm)
    , m_in(std::move(inputs))
    , m_drawers(m_in.drawers ? m_in.drawers : softwareElementDrawers())
{
}

void DesignCanvasPainter::fuoriDallaGpu(const std::function<void()>& action)
{
    action();
}

bool DesignCanvasPainter::skipImage(const ImageElement& image) const
{
    return m_in.excludeReferenceContent && image.role == ImageElementRole::reference;
}

bool DesignCanvasPainter::fuoriDalFoglio(const ImageElement& image, const QSizeF& size) const
{
    if (!(size.width() > 4))
        return false;
    const QRectF r = image.rect();
    // Written so that a NaN comparison counts as overlapping.
    const bool apart = r.right() <= 0 || size.width() <= r.left() || r.bottom() <= 0 || size.height() <= r.top();
    return apart;
}

bool DesignCanvasPainter::siFondeInGruppo(const ImageElement& image)
{
    return image.blendMode != ImageBlendMode::normal;
}

void DesignCanvasPainter::paint(Canvas& canvas, const QSizeF& size)
{
    m_sheetClip = m_in.clipImagesToSheet ? std::optional<QRectF>(QRectF(QPointF(0, 0), size)) : std::nullopt;
    if (m_in.chromeOverlayOnly) {
        paintForegroundChrome(canvas, size);
        return;
    }
    if (m_in.soloFuoriDalFoglio) {
        paintFuoriDallaGpu(canvas, size);
        return;
    }
    if (!m_in.skipBackgroundFill) {
        canvas.painter().fillRect(QRectF(QPointF(0, 0), size), m_backgroundColor);
        if (m_in.canvasPaperGrain > 0.0001) {
            const QPicture grain =
                buildGrainPicture(size, m_in.isLightBackground, std::min(m_in.canvasPaperGrain, 1.0));
            canvas.painter().drawPicture(QPointF(0, 0), grain);
        }
    }
    const bool whole = !m_in.paintOnlyLayerIndex;
    if (m_in.showGrid && whole)
        drawLightGrid(canvas, size);
    if (whole && (m_in.symmetryAxes >= 2 || m_in.symmetryVertical || m_in.symmetryHorizontal))
        drawSymmetryGuides(canvas, size);

    paintLayers(canvas, size);

    if (!m_in.chromeSplit && (!m_in.metalOwnsDocument || m_in.paintOnlyLayerIndex))
        paintForegroundChrome(canvas, size);
}

void DesignCanvasPainter::paintLayers(Canvas& canvas, const QSizeF& size)
{
    std::optional<QString> openGroup;
    int groupCount = canvas.saveCount();
    for (std::size_t i = 0; i < m_layers.size(); ++i) {
        const DesignLayer& layer = *m_layers[i];
        const int index = countOf(i);
        if (m_in.paintOnlyLayerIndex && *m_in.paintOnlyLayerIndex != index)
            continue;

        std::optional<QString> group;
        if (!m_in.paintOnlyLayerIndex) {
            const std::optional<QString> id = layer.effectiveGroupId();
            if (id && (!isFullOpacity(layer.opacitaGruppo) || layer.fusioneGruppo != ImageBlendMode::normal))
                group = id;
        }
        if (group != openGroup) {
            if (openGroup)
                canvas.restoreToCount(groupCount);
            groupCount = canvas.saveCount();
            if (group)
                canvas.saveLayer(std::nullopt, clamp01(layer.opacitaGruppo), fusioneDi(layer.fusioneGruppo));
            openGroup = group;
        }

        if ((m_in.excludeReferenceContent && layer.isReferenceLayer)
            || (m_in.excludeMeasureContent && layer.layerKind == DesignLayerKind::measures) || !layer.visible)
            continue;

        const bool isolate = layer.blendMode != ImageBlendMode::normal && !m_in.paintOnlyLayerIndex
                             && !m_in.metalOwnsDocument
                             && std::none_of(layer.images.begin(), layer.images.end(),
                                             [](const ImageElementPtr& image) { return siFondeInGruppo(*image); });
        const int layerCount = canvas.saveCount();
        if (isolate) {
            canvas.saveLayer(std::nullopt, clamp01(layer.opacity), fusioneDi(layer.blendMode));
            m_isolated = &layer;
        }
        try {
            paintLayerContent(canvas, layer, index, size);
        } catch (...) {
            m_isolated = nullptr;
            canvas.restoreToCount(layerCount);
            throw;
        }
        m_isolated = nullptr;
        canvas.restoreToCount(layerCount);
    }
    if (openGroup)
        canvas.restoreToCount(groupCount);
}

void DesignCanvasPainter::paintLayerContent(Canvas& canvas, const DesignLayer& layer, int index, const QSizeF& size)
{
    const bool active = isActiveLayer(index);
    const bool whole = !m_in.paintOnlyLayerIndex;
    const bool isolated = m_isolated == &layer;
    const double factor = isolated ? 1.0 : layer.opacity;
    const ImageBlendMode imageBlend = isolated ? ImageBlendMode::normal : layer.blendMode;

    const QImage& preview = m_in.activeLayerRasterPreviewOverride;
    if (whole && !preview.isNull() && active && !layer.alphaLock && !layer.clippingMask) {
        const bool exact = preview.width() == std::lround(size.width()) && preview.height() == std::lround(size.height());
        const LayerInkPaint ink = layerInkPaint(layer);
        canvas.drawImageRect(preview, QRectF(preview.rect()), QRectF(QPointF(0, 0), size),
                             exact ? FilterQuality::none : FilterQuality::medium, ink.hasColor ? ink.opacity : 1.0,
                             ink.mode);
        paintActiveLiveInk(canvas, layer, size);
        return;
    }

    if (m_in.metalOwnsInkDisplay && m_in.metalOwnsDocument && whole) {
        for (const ImageElementPtr& image : layer.images) {
            if (image->detachedForLiveEdit && !image->paintedLive && !fuoriDalFoglio(*image, size))
                drawImage(canvas, *image, {layer.opacity, layer.blendMode, false});
        }
        paintTextsFrom(canvas, layer, 0, size);
        for (const DrawStrokePtr& stroke : layer.strokes) {
            if (stroke->isMeasureQuote)
                drawStroke(canvas, *stroke);
        }
        return;
    }

    if (m_in.metalOwnsInkDisplay && whole) {
        for (const ImageElementPtr& image : layer.images)
            drawImage(canvas, *image, {factor, imageBlend, false});
        paintTextsFrom(canvas, layer, 0, size);
        const bool moving = m_in.liveTransformLayerIds && !m_in.liveTransformLayerIds->isEmpty()
                            && m_in.liveTransformLayerIds->contains(layer.id);
        if ((active && hasLiveInk()) || moving) {
            for (const DrawStrokePtr& stroke : layer.strokes) {
                if (stroke->escapesSheet && !stroke->isEraser)
                    drawStroke(canvas, *stroke);
            }
            for (const MachineStrokePtr& stroke : layer.machineStrokes) {
                if (stroke->escapesSheet)
                    drawMachineStroke(canvas, *stroke);
            }
        } else {
            for (const DrawStrokePtr& stroke : ordineDelMotore(layer.strokes)) {
                if (!stroke->isEraser)
                    drawStroke(canvas, *stroke);
            }
            for (const MachineStrokePtr& stroke : layer.machineStrokes)
                drawMachineStroke(canvas, *stroke);
        }
        return;
    }

    paintSoftwareLayer(canvas, layer, index, size);
}

void DesignCanvasPainter::paintSoftwareLayer(Canvas& canvas, const DesignLayer& layer, int index, const QSizeF& size)
{
    const bool active = isActiveLayer(index);
    const bool whole = !m_in.paintOnlyLayerIndex;
    const bool isolated = m_isolated == &layer;
    const ImageDrawOptions imageOptions{isolated ? 1.0 : layer.opacity,
                                        isolated ? ImageBlendMode::normal : layer.blendMode, false};
    const int strokeCount = countOf(layer.strokes.size());
    const int machineCount = countOf(layer.machineStrokes.size());
    const int textCount = countOf(layer.texts.size());

    // 1. The cached bitmap and what it already holds.
    const QImage* bitmap = nullptr;
    BakeCursor cursor;
    if (m_in.layerRasterCache && m_in.layerRasterBakeCursor) {
        const auto image = m_in.layerRasterCache->constFind(layer.id);
        const auto found = m_in.layerRasterBakeCursor->constFind(layer.id);
        if (image != m_in.layerRasterCache->constEnd() && found != m_in.layerRasterBakeCursor->constEnd()) {
            cursor = *found;
            if (bitmapIsCurrent(layer, cursor) && !(active && (layer.alphaLock || layer.clippingMask)))
                bitmap = &*image;
        }
    }
    const bool moving = m_in.liveTransformLayerIds && m_in.liveTransformLayerIds->contains(layer.id);
    bool imagesDrawn = false;
    VectorContentRange range;
    if (bitmap && !moving) {
        for (const ImageElementPtr& image : layer.images)
            drawImage(canvas, *image, imageOptions);
        imagesDrawn = true;
        drawCachedLayerBitmap(canvas, size, *bitmap, layer);
        range.strokeStart = std::clamp(cursor.strokes, 0, strokeCount);
        range.machineStart = std::clamp(cursor.machines, 0, machineCount);
        range.textStart = std::clamp(cursor.texts, 0, textCount);
    }

    // 2. A layer wholly held by its bitmap.
    const bool pending = m_in.layerRasterPendingIds && m_in.layerRasterPendingIds->contains(layer.id);
    if (bitmap && !pending && !(active && hasLiveInk())) {
        if (!active) {
            paintTextsFrom(canvas, layer, range.textStart, size);
            return;
        }
        if (!layer.alphaLock && !layer.clippingMask && m_in.freshMachineStrokes
            && !m_in.freshMachineStrokes->empty()) {
            paintActiveLiveInk(canvas, layer, size);
            paintTextsFrom(canvas, layer, range.textStart, size);
            return;
        }
    }

    // 3, 4. Images and texts.
    if (!imagesDrawn) {
        for (const ImageElementPtr& image : layer.images)
            drawImage(canvas, *image, imageOptions);
    }
    paintTextsFrom(canvas, layer, range.textStart, size);

    // 5, 6. Vector content and where it lies.
    const bool liveHere = active && hasLiveInk();
    if (range.strokeStart >= strokeCount && range.machineStart >= machineCount && !liveHere)
        return;
    LayerRectOptions rectOptions;
    rectOptions.liveStroke = active ? m_in.activeStroke.get() : nullptr;
    rectOptions.liveMachineStroke = active ? m_in.activeMachineStroke.get() : nullptr;
    rectOptions.strokeStart = static_cast<std::size_t>(range.strokeStart);
    rectOptions.machineStart = static_cast<std::size_t>(range.machineStart);
    rectOptions.textStart = static_cast<std::size_t>(textCount);
    QRectF bounds = computeDesignLayerRect(layer, size, rectOptions);
    if (liveHere) {
        // The symmetry copies of the live ink reach beyond the live stroke itself; the layer
        // must not cut them off.
        bounds = bounds.united(computeDesignOverlayRect(size, nullptr, liveMachineVariants(), liveStrokeVariants()));
    }
    const VectorContentRange vectorRange{range.strokeStart, range.machineStart, textCount};

    // 7. Straight onto the canvas when nothing asks for a layer of its own. A layer below
    // full opacity always takes the layer, so it can never paint opaque pixels.
    const LayerInkPaint ink = layerInkPaint(layer);
    if (!layer.alphaLock && !layer.clippingMask && !strokeRangeHasEraser(layer, range.strokeStart, strokeCount)
        && layer.blendMode == ImageBlendMode::normal && m_in.flatStampLayerPaint && !ink.hasColor) {
        drawLayerVectorContent(canvas, layer, index, size, active, vectorRange);
        return;
    }

    // 8. In a compositing layer with the layer's opacity and blend.
    const int count = canvas.saveCount();
    canvas.saveLayer(bounds, ink.hasColor ? ink.opacity : 1.0, ink.mode);
    closingOnFailure(canvas, count, [&] {
        const bool hasContent = strokeCount > 0 || machineCount > 0 || textCount > 0 || !layer.images.empty();
        if (layer.alphaLock && active && hasContent && whole && hasLiveInk()) {
            drawLayerVectorContent(canvas, layer, index, size, false, {0, 0, 0});
            canvas.saveLayer(bounds, 1.0, raster::BlendMode::SourceAtop);
            for (const DrawStrokePtr& stroke : liveStrokeVariants())
                drawStroke(canvas, *stroke, true);
            for (const MachineStrokePtr& stroke : liveMachineVariants())
                drawMachineStroke(canvas, *stroke);
            canvas.restore();
        } else {
            drawLayerVectorContent(canvas, layer, index, size, active, vectorRange);
        }
        if (layer.clippingMask && index > 0 && whole && index - 1 < countOf(m_layers.size())) {
            const DesignLayer& below = *m_layers[static_cast<std::size_t>(index - 1)];
            canvas.saveLayer(bounds, 1.0, raster::BlendMode::DestinationIn);
            drawLayerVectorContent(canvas, below, index - 1, size, false, {0, 0, 0});
            for (const ImageElementPtr& image : below.images)
                drawImage(canvas, *image, {1.0, ImageBlendMode::normal, false});
            canvas.restore();
        }
    });
}

void DesignCanvasPainter::paintTextsFrom(Canvas& canvas, const DesignLayer& layer, int start, const QSizeF& size,
                                         bool includeEdited) const
{
    for (std::size_t i = static_cast<std::size_t>(std::max(start, 0)); i < layer.texts.size(); ++i) {
        const TextElement& text = *layer.texts[i];
        if (!includeEdited && m_in.testiInModifica && m_in.testiInModifica->contains(text.id))
            continue;
        paintText(canvas, text, size);
    }
}

void DesignCanvasPainter::drawLayerVectorContent(Canvas& canvas, const DesignLayer& layer, int index,
                                                 const QSizeF& size, bool withLiveInk,
                                                 const VectorContentRange& range) const
{
    const int end = strokeDrawEnd(layer, std::max(range.strokeStart, 0));
    const std::vector<DrawStrokePtr> strokes = trattiNellOrdineDelMotore(layer, range.strokeStart, end);
    bool queued = false;
    if (m_drawers->strokeRangeInFila && m_drawers->drawStrokesInFila
        && m_drawers->strokeRangeInFila(layer, range.strokeStart, end))
        queued = m_drawers->drawStrokesInFila(*this, canvas, layer, range.strokeStart, end, size);
    if (!queued) {
        for (const DrawStrokePtr& stroke : strokes)
            drawStroke(canvas, *stroke);
    }
    for (std::size_t i = static_cast<std::size_t>(std::max(range.machineStart, 0)); i < layer.machineStrokes.size(); ++i)
        drawMachineStroke(canvas, *layer.machineStrokes[i]);
    if (withLiveInk && isActiveLayer(index)) {
        drawActiveInkMachineStrokes(canvas);
        drawActiveInkStrokes(canvas);
    }
    paintTextsFrom(canvas, layer, range.textStart, size, true);
}

void DesignCanvasPainter::drawStroke(Canvas& canvas, const DrawStroke& stroke, bool live) const
{
    if (m_drawers->drawStroke)
        m_drawers->drawStroke(*this, canvas, stroke, live);
}

void DesignCanvasPainter::drawMachineStroke(Canvas& canvas, const MachineStroke& stroke) const
{
    if (m_drawers->drawMachineStroke && !stroke.dots.empty())
        m_drawers->drawMachineStroke(*this, canvas, stroke);
}

void DesignCanvasPainter::drawEraserStroke(Canvas& canvas, const DrawStroke& stroke) const
{
    if (m_drawers->drawEraserStroke)
        m_drawers->drawEraserStroke(*this, canvas, stroke);
}

void DesignCanvasPainter::drawImage(Canvas& canvas, const ImageElement& image, const ImageDrawOptions& options) const
{
    if (skipImage(image) || !m_drawers->drawImage)
        return;
    m_drawers->drawImage(*this, canvas, image, options);
}

void DesignCanvasPainter::paintText(Canvas& canvas, const TextElement& text, const QSizeF& size) const
{
    if (m_drawers->paintText && !text.text.isEmpty())
        m_drawers->paintText(canvas, text, size);
}

std::vector<DrawStrokePtr> DesignCanvasPainter::ordineDelMotore(const std::vector<DrawStrokePtr>& strokes) const
{
    return m_drawers->ordineDelMotore ? m_drawers->ordineDelMotore(strokes) : strokes;
}

void paintZoneStroke(Canvas& canvas, const QSizeF& size, const LayerList& layers, int activeLayerIndex,
                     const DrawStrokePtr& stroke, std::shared_ptr<const CanvasElementDrawers> drawers)
{
    LayerList visible;
    for (const DesignLayerPtr& layer : layers) {
        if (layer->visible)
            visible.push_back(layer);
    }
    std::optional<QString> activeId;
    if (!layers.empty())
        activeId = layers[static_cast<std::size_t>(std::clamp(activeLayerIndex, 0, countOf(layers.size()) - 1))]->id;
    int index = 0;
    if (activeId) {
        const auto it = std::find_if(visible.begin(), visible.end(),
                                     [&](const DesignLayerPtr& layer) { return layer->id == *activeId; });
        if (it != visible.end())
            index = std::clamp(countOf(it - visible.begin()), 0, std::max(0, countOf(visible.size()) - 1));
    }
    DesignCanvasInputs inputs;
    inputs.activeStroke = stroke;
    inputs.isLightBackground = true;
    inputs.drawers = std::move(drawers);
    DesignCanvasPainter painter(index, Qt::transparent, visible.empty() ? layers : visible, 37.8, std::move(inputs));
    painter.paint(canvas, size);
}

} // namespace veldc::canvas
