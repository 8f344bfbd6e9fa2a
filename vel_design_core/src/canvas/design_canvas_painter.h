#pragma once
// The software painter of one design sheet and its chrome.
//
// Each caller builds a new painter for each picture with the inputs of the moment and calls
// paint() with a canvas whose units are the sheet's (the sheet spans from the origin to the
// painted size; any view transform is already set on the canvas). The painter reads the
// design records and never changes them, apart from the images' mostly-outside-the-sheet
// flag that the pass outside the GPU window keeps. shouldRepaint() compares a new painter
// with the one that painted last.
//
// The drawing of single strokes, images and texts is handed to the element drawers the
// painter is made with (canvas_element_drawers.h); this class holds the paint order, the
// compositing of layers and groups, the cached layer bitmaps, the live ink, the paper grain
// and the chrome.

#include "vel_design_core/src/canvas/design_canvas_inputs.h"

#include <QColor>
#include <QSizeF>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace veldc::canvas {

using LayerList = std::vector<DesignLayerPtr>;

// The paint a layer's baked or live ink is composited with.
struct LayerInkPaint {
    raster::BlendMode mode = raster::BlendMode::SourceOver;
    double opacity = 1;
    // Below full opacity the paint carries a white colour at that alpha; otherwise none.
    bool hasColor = false;
};

class DesignCanvasPainter {
public:
    DesignCanvasPainter(int activeLayerIndex, QColor backgroundColor, LayerList layers, double pxPerCm,
                        DesignCanvasInputs inputs = {});

    // Draws the sheet (or the chrome alone, or what lies outside the sheet) onto `canvas`.
    // A failure of an element drawer passes through after the layers this painter opened
    // for the failing layer are closed.
    void paint(Canvas& canvas, const QSizeF& size);

    // Whether this painter must paint again where `previous` painted.
    bool shouldRepaint(const DesignCanvasPainter& previous) const;

    // Runs a pass that paints outside the GPU window.
    static void fuoriDallaGpu(const std::function<void()>& action);

    int activeLayerIndex() const { return m_activeLayerIndex; }
    const QColor& backgroundColor() const { return m_backgroundColor; }
    const LayerList& layers() const { return m_layers; }
    double pxPerCm() const { return m_pxPerCm; }
    const DesignCanvasInputs& inputs() const { return m_in; }
    const CanvasElementDrawers& drawers() const { return *m_drawers; }

    // The sheet rectangle images are clipped to during a paint, when they are.
    const std::optional<QRectF>& sheetClip() const { return m_sheetClip; }
    // The layer whose opacity and blend an enclosing compositing layer applies right now.
    const DesignLayer* isolatedLayer() const { return m_isolated; }

    bool skipImage(const ImageElement& image) const;
    // Wholly off the sheet: the painted width is above 4 and the image does not overlap it.
    bool fuoriDalFoglio(const ImageElement& image, const QSizeF& size) const;
    static bool siFondeInGruppo(const ImageElement& image);
    bool isActiveLayer(int index) const { return index == m_activeLayerIndex; }
    bool hasLiveInk() const { return m_in.activeStroke || m_in.activeMachineStroke; }

    // --- cached bitmaps, live ink, engine order ---------------------------------------
    // Whether a layer's bitmap with this cursor still shows the layer's baked part.
    bool bitmapIsCurrent(const DesignLayer& layer, const BakeCursor& cursor) const;
    bool testoCottoInModifica(const DesignLayer& layer, int count) const;
    static bool strokeRangeHasEraser(const DesignLayer& layer, int start, int end);
    static bool strokeRangeHasSecchiello(const DesignLayer& layer, int start, int end);
    LayerInkPaint layerInkPaint(const DesignLayer& layer) const;
    bool liveInkSkipsSaveLayer(const DesignLayer& layer) const;
    // The flat-tint switch the stamp and needle drawing read.
    bool stampTintFlat() const { return m_in.flatStampLayerPaint || m_in.stampInkFlatCompositing; }
    // The live stroke and machine stroke with their symmetry copies, made again only when
    // the live stroke gains or loses points.
    const std::vector<DrawStrokePtr>& liveStrokeVariants() const;
    const std::vector<MachineStrokePtr>& liveMachineVariants() const;
    std::vector<DrawStrokePtr> trattiNellOrdineDelMotore(const DesignLayer& layer, int start, int end) const;
    int strokeDrawEnd(const DesignLayer& layer, int start) const;
    bool strokeUsesVectorFallback(const std::optional<QString>& brushId) const;

    // --- element drawing, through the drawers ------------------------------------------
    void drawStroke(Canvas& canvas, const DrawStroke& stroke, bool live = false) const;
    void drawMachineStroke(Canvas& canvas, const MachineStroke& stroke) const;
    void drawEraserStroke(Canvas& canvas, const DrawStroke& stroke) const;
    void drawImage(Canvas& canvas, const ImageElement& image, const ImageDrawOptions& options) const;
    void paintText(Canvas& canvas, const TextElement& text, const QSizeF& size) const;
    std::vector<DrawStrokePtr> ordineDelMotore(const std::vector<DrawStrokePtr>& strokes) const;

    // The vector content of one layer from the given first indices on.
    struct VectorContentRange {
        int strokeStart = 0;
        int machineStart = 0;
        int textStart = 0;
    };
    void drawLayerVectorContent(Canvas& canvas, const DesignLayer& layer, int index, const QSizeF& size,
                                bool withLiveInk, const VectorContentRange& range) const;

    // --- outside the GPU window ---------------------------------------------------------
    // Runs `draw` with the canvas clipped to everything outside the GPU window (the sheet
    // when there is no window).
    void soloFuoriDalFoglio(Canvas& canvas, const QSizeF& size, const std::function<void()>& draw) const;
    bool aCavalloDellaFinestra(const ImageElement& image) const;
    // The live pose when it carries the moved selection out of `wideWindow`.
    std::optional<QMatrix4x4> posaCheEsce(const QRectF& wideWindow) const;

private:
    void paintLayers(Canvas& canvas, const QSizeF& size);
    void paintLayerContent(Canvas& canvas, const DesignLayer& layer, int index, const QSizeF& size);
    void paintSoftwareLayer(Canvas& canvas, const DesignLayer& layer, int index, const QSizeF& size);
    void paintTextsFrom(Canvas& canvas, const DesignLayer& layer, int start, const QSizeF& size,
                        bool includeEdited = false) const;
    void drawCachedLayerBitmap(Canvas& canvas, const QSizeF& size, const QImage& bitmap,
                               const DesignLayer& layer) const;
    void paintActiveLiveInk(Canvas& canvas, const DesignLayer& layer, const QSizeF& size) const;
    void drawActiveInkStrokes(Canvas& canvas) const;
    void drawActiveInkMachineStrokes(Canvas& canvas) const;
    void paintForegroundChrome(Canvas& canvas, const QSizeF& size) const;
    void paintFuoriDallaGpu(Canvas& canvas, const QSizeF& size) const;
    void immagineSpostataDalVivo(Canvas& canvas, const QSizeF& size, const ImageElement& image,
                                 ImageBlendMode layerBlend, double layerOpacity) const;
    void drawLightGrid(Canvas& canvas, const QSizeF& size) const;
    void drawSymmetryGuides(Canvas& canvas, const QSizeF& size) const;

    bool ridipingiComune(const DesignCanvasPainter& old) const;
    bool ridipingiChrome(const DesignCanvasPainter& old) const;
    bool ridipingiDocumento(const DesignCanvasPainter& old) const;

    int m_activeLayerIndex;
    QColor m_backgroundColor;
    LayerList m_layers;
    double m_pxPerCm;
    DesignCanvasInputs m_in;
    std::shared_ptr<const CanvasElementDrawers> m_drawers;

    // Run-time state of one paint.
    std::optional<QRectF> m_sheetClip;
    const DesignLayer* m_isolated = nullptr;

    // Live variants, remembered with the point count they were made for.
    mutable std::vector<DrawStrokePtr> m_strokeVariants;
    mutable int m_strokeVariantCount = -1;
    mutable std::vector<MachineStrokePtr> m_machineVariants;
    mutable int m_machineVariantCount = -1;
};

// The share (0..1) of `rect`'s area that lies outside `sheet`.
double quotaFuoriDalFoglio(const QRectF& rect, const QRectF& sheet);

// Whether two texts' line points are the same.
bool stessaLineaDelTesto(const std::vector<QPointF>* a, const std::vector<QPointF>* b);

// The mannequin's zone painter: the stroke being drawn on a body zone over the zone sheet's
// visible layers (all of them when none is visible), on a transparent background, with
// `drawers` (softwareElementDrawers() when null).
void paintZoneStroke(Canvas& canvas, const QSizeF& size, const LayerList& layers, int activeLayerIndex,
                     const DrawStrokePtr& stroke, std::shared_ptr<const CanvasElementDrawers> drawers = nullptr);

} // namespace veldc::canvas
