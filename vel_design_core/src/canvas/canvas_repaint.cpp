// Whether a new painter must paint again: three groups of inputs (common, chrome, document),
// compared by identity of value objects, counts, a few last points and a few numbers.
#include "vel_design_core/src/canvas/design_canvas_painter.h"

#include <cmath>

namespace veldc::canvas {

namespace {

constexpr double kFine = 0.000001;

bool apart(double a, double b, double tolerance)
{
    return std::abs(a - b) > tolerance;
}

template <typename T>
int countOf(const std::optional<std::vector<T>>& list)
{
    return list ? static_cast<int>(list->size()) : -1;
}

bool sameImage(const QImage& a, const QImage& b)
{
    return a.isNull() ? b.isNull() : (!b.isNull() && a.cacheKey() == b.cacheKey());
}

bool imagesDiffer(const ImageElement& a, const ImageElement& b)
{
    return a.id != b.id || a.position != b.position || a.size != b.size || a.rotation != b.rotation
           || apart(a.opacity, b.opacity, kFine) || a.blendMode != b.blendMode || a.flipX != b.flipX
           || a.flipY != b.flipY || a.locked != b.locked || !sameImage(a.image, b.image);
}

// Layer count, then per layer id, visibility, opacity and images.
bool chromeLayersDiffer(const LayerList& now, const LayerList& before)
{
    if (now.size() != before.size())
        return true;
    for (std::size_t i = 0; i < now.size(); ++i) {
        const DesignLayer& a = *now[i];
        const DesignLayer& b = *before[i];
        if (a.id != b.id || a.visible != b.visible || apart(a.opacity, b.opacity, kFine)
            || a.images.size() != b.images.size())
            return true;
        for (std::size_t j = 0; j < a.images.size(); ++j) {
            if (imagesDiffer(*a.images[j], *b.images[j]))
                return true;
        }
    }
    return false;
}

bool strokesDiffer(const DrawStroke& a, const DrawStroke& b)
{
    if (a.points.size() != b.points.size() || a.color != b.color || apart(a.width, b.width, kFine)
        || apart(a.smoothness, b.smoothness, kFine) || apart(a.widthScale, b.widthScale, kFine)
        || apart(a.opacityScale, b.opacityScale, kFine) || a.brushId != b.brushId || apart(a.wetMix, b.wetMix, kFine))
        return true;
    return !a.points.empty() && !b.points.empty() && a.points.back().position != b.points.back().position;
}

bool machineStrokesDiffer(const MachineStroke& a, const MachineStroke& b)
{
    if (a.dots.size() != b.dots.size() || a.color != b.color)
        return true;
    return !a.dots.empty() && !b.dots.empty() && a.dots.back().position != b.dots.back().position;
}

bool textsDiffer(const TextElement& a, const TextElement& b)
{
    return a.id != b.id || a.text != b.text || a.position != b.position || a.fontSize != b.fontSize
           || a.color != b.color || a.fontFamily != b.fontFamily || apart(a.letterSpacing, b.letterSpacing, kFine)
           || a.mode != b.mode || apart(a.circularRadius, b.circularRadius, kFine) || a.textAlign != b.textAlign
           || a.lineHeight != b.lineHeight || a.outlineWidth != b.outlineWidth || a.outlineColor != b.outlineColor
           || !stessaLineaDelTesto(&a.linePoints, &b.linePoints);
}

bool documentLayersDiffer(const LayerList& now, const LayerList& before)
{
    if (now.size() != before.size())
        return true;
    for (std::size_t i = 0; i < now.size(); ++i) {
        const DesignLayer& a = *now[i];
        const DesignLayer& b = *before[i];
        if (a.id != b.id || a.visible != b.visible || apart(a.opacity, b.opacity, kFine) || a.blendMode != b.blendMode
            || a.alphaLock != b.alphaLock || a.clippingMask != b.clippingMask || a.groupId != b.groupId
            || a.opacitaGruppo != b.opacitaGruppo || a.fusioneGruppo != b.fusioneGruppo
            || a.strokes.size() != b.strokes.size() || a.machineStrokes.size() != b.machineStrokes.size()
            || a.texts.size() != b.texts.size() || a.images.size() != b.images.size())
            return true;
        for (std::size_t j = 0; j < a.images.size(); ++j) {
            if (imagesDiffer(*a.images[j], *b.images[j]))
                return true;
        }
        for (std::size_t j = 0; j < a.strokes.size(); ++j) {
            if (strokesDiffer(*a.strokes[j], *b.strokes[j]))
                return true;
        }
        for (std::size_t j = 0; j < a.machineStrokes.size(); ++j) {
            if (machineStrokesDiffer(*a.machineStrokes[j], *b.machineStrokes[j]))
                return true;
        }
        for (std::size_t j = 0; j < a.texts.size(); ++j) {
            if (textsDiffer(*a.texts[j], *b.texts[j]))
                return true;
        }
    }
    return false;
}

} // namespace

bool stessaLineaDelTesto(const std::vector<QPointF>* a, const std::vector<QPointF>* b)
{
    if (a == b)
        return true;
    if (!a || !b || a->size() != b->size())
        return false;
    for (std::size_t i = 0; i < a->size(); ++i) {
        if ((*a)[i].x() != (*b)[i].x() || (*a)[i].y() != (*b)[i].y())
            return false;
    }
    return true;
}

bool DesignCanvasPainter::shouldRepaint(const DesignCanvasPainter& previous) const
{
    if (&previous == this)
        return false;
    if (!m_in.chromeSplit)
        return ridipingiComune(previous) || ridipingiChrome(previous) || ridipingiDocumento(previous);
    if (ridipingiComune(previous))
        return true;
    return m_in.chromeOverlayOnly ? ridipingiChrome(previous) : ridipingiDocumento(previous);
}

bool DesignCanvasPainter::ridipingiComune(const DesignCanvasPainter& old) const
{
    const DesignCanvasInputs& a = m_in;
    const DesignCanvasInputs& b = old.m_in;
    return a.metalOwnsInkDisplay != b.metalOwnsInkDisplay || a.metalOwnsDocument != b.metalOwnsDocument
           || a.finestraGpu != b.finestraGpu || a.finestraGpuEpoca != b.finestraGpuEpoca
           || a.selezioneSullaGpu != b.selezioneSullaGpu || a.soloFuoriDalFoglio != b.soloFuoriDalFoglio
           || a.posaDalVivo != b.posaDalVivo || a.posaDalVivoDa != b.posaDalVivoDa
           || a.chromeOverlayOnly != b.chromeOverlayOnly || a.pixelPreview != b.pixelPreview
           || a.chromeSplit != b.chromeSplit || a.paintOnlyLayerIndex != b.paintOnlyLayerIndex
           || m_pxPerCm != old.m_pxPerCm || a.isLightBackground != b.isLightBackground
           || a.selectedImageId != b.selectedImageId || a.warpPreviewQuad != b.warpPreviewQuad
           || a.warpPreviewImageId != b.warpPreviewImageId || a.warpPreviewGriglia != b.warpPreviewGriglia
           || a.cerchioModella != b.cerchioModella
           || (!a.repaint && a.selectionTransformEpoch != b.selectionTransformEpoch) || a.activeStroke
           || b.activeStroke;
}

bool DesignCanvasPainter::ridipingiChrome(const DesignCanvasPainter& old) const
{
    const DesignCanvasInputs& a = m_in;
    const DesignCanvasInputs& b = old.m_in;
    if (a.trattoVivoFuori != b.trattoVivoFuori || (a.trattoVivoFuori && a.trattoVivoFuori->value()))
        return true;
    if (countOf(a.selectionContourPreview) != countOf(b.selectionContourPreview))
        return true;
    if (a.selectionContourPreview && b.selectionContourPreview && !a.selectionContourPreview->empty()
        && !b.selectionContourPreview->empty() && a.selectionContourPreview->back() != b.selectionContourPreview->back())
        return true;
    return a.selectionUniform != b.selectionUniform || a.meshDeformGrid != b.meshDeformGrid
           || a.hideFixedCmLabel != b.hideFixedCmLabel || a.rotationHudLabel != b.rotationHudLabel
           || a.rotationHudScenePoint != b.rotationHudScenePoint || a.selectionMarquee != b.selectionMarquee
           || a.selectedLayerBounds != b.selectedLayerBounds
           || apart(a.selectedLayerRotation, b.selectedLayerRotation, 0.005)
           || a.hideImageSelectionHandles != b.hideImageSelectionHandles || a.quickShapePreview
           || b.quickShapePreview || apart(a.contourBlinkPhase, b.contourBlinkPhase, 0.01)
           || chromeLayersDiffer(m_layers, old.m_layers);
}

bool DesignCanvasPainter::ridipingiDocumento(const DesignCanvasPainter& old) const
{
    const DesignCanvasInputs& a = m_in;
    const DesignCanvasInputs& b = old.m_in;
    const auto setCount = [](const std::optional<IdSet>& s) { return s ? static_cast<int>(s->size()) : -1; };
    if (setCount(a.testiInModifica) != setCount(b.testiInModifica)
        || (a.testiInModifica && b.testiInModifica && *a.testiInModifica != *b.testiInModifica))
        return true;
    if (!sameImage(a.activeLayerRasterPreviewOverride, b.activeLayerRasterPreviewOverride)
        || a.layerRasterViewScale != b.layerRasterViewScale || a.liveTransformLayerIds != b.liveTransformLayerIds
        || a.layerCacheVersion != b.layerCacheVersion)
        return true;
    const auto pendingCount = [](const std::shared_ptr<const IdSet>& s) { return s ? static_cast<int>(s->size()) : -1; };
    if (pendingCount(a.layerRasterPendingIds) != pendingCount(b.layerRasterPendingIds)
        || (a.layerRasterPendingIds && b.layerRasterPendingIds && a.layerRasterPendingIds != b.layerRasterPendingIds))
        return true;
    if (countOf(a.freshMachineStrokes) != countOf(b.freshMachineStrokes) || m_activeLayerIndex != old.m_activeLayerIndex)
        return true;
    if (m_backgroundColor != old.m_backgroundColor || a.skipBackgroundFill != b.skipBackgroundFill
        || a.flatStampLayerPaint != b.flatStampLayerPaint || a.rasterBakeUsesRealStamps != b.rasterBakeUsesRealStamps
        || a.stampInkFlatCompositing != b.stampInkFlatCompositing)
        return true;
    if (a.canvasPaperGrain != b.canvasPaperGrain || a.showGrid != b.showGrid || a.symmetryVertical != b.symmetryVertical
        || a.symmetryHorizontal != b.symmetryHorizontal || a.symmetryAxes != b.symmetryAxes
        || a.symmetryEditMode != b.symmetryEditMode)
        return true;
    if (apart(a.symmetryAngle, b.symmetryAngle, 0.001) || a.symmetryCenter != b.symmetryCenter
        || a.liveInkSymmetry.has_value() != b.liveInkSymmetry.has_value())
        return true;
    if ((a.symmetryEditMode || a.selectedImageId || a.selectedLayerBounds)
        && apart(a.symmetryViewScale, b.symmetryViewScale, 0.001))
        return true;
    if (a.wetMixSampler != b.wetMixSampler || a.wetStrokeFlow != b.wetStrokeFlow
        || a.wetMixFallbackColor != b.wetMixFallbackColor)
        return true;
    if (a.excludeReferenceContent != b.excludeReferenceContent || a.excludeMeasureContent != b.excludeMeasureContent)
        return true;
    if (a.activeMachineStroke || b.activeMachineStroke)
        return true;
    return documentLayersDiffer(m_layers, old.m_layers);
}

} // namespace veldc::canvas
