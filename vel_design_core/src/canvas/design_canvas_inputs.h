#pragma once
// What a design painter is given besides the layers: every named input with its default.
// Value objects that the repaint decision compares by identity are shared pointers: callers
// pass a new object when its content changes and the same object when it does not.

#include "vel_design_core/src/canvas/canvas.h"
#include "vel_design_core/src/canvas/canvas_element_drawers.h"
#include "vel_design_core/src/canvas/canvas_symmetry_math.h"
#include "vel_design_core/src/canvas/griglia_deformazione.h"
#include "vel_design_core/src/canvas/image_warp_quad.h"
#include "vel_design_core/src/drawing_models.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QMatrix4x4>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace veldc {
// The wet brushes' colour pick-up; the painter only passes them on.
class CanvasWetMixSampler;
class WetStrokeFlowBuffer;
} // namespace veldc

namespace veldc::canvas {

using IdSet = QSet<QString>;

// How much of a layer its cached bitmap holds: its first `strokes` strokes, `machines`
// machine strokes and `texts` texts (never its images).
struct BakeCursor {
    int machines = 0;
    int strokes = 0;
    int texts = 0;
};

// The current on-screen scale of the sheet (screen pixels per canvas unit), written by the
// sheet's screen view each time it paints; none until it has painted once.
struct ScalaDelloSchermo {
    std::optional<double> value;
};

// A recognised quick shape shown before it is committed. `sample` gives its outline points
// about every `spacing` units; the shape recognition that owns the geometry fills it.
struct QuickShapePreview {
    std::vector<QPointF> controlPoints;
    double strokeWidth = 2.5;
    bool closed = false;
    std::function<std::vector<QPointF>(double spacing)> sample;
};

// The live stroke the GPU view shows escaping its window; `value` is what to paint outside it.
class OutsideLiveStroke {
public:
    virtual ~OutsideLiveStroke() = default;
    virtual DrawStrokePtr value() const = 0;
};

// Live pixel previews of images; the image drawing reads them, the painter passes them on.
class ImagePixelPreview;

struct DesignCanvasInputs {
    // Document.
    std::optional<int> paintOnlyLayerIndex;
    bool excludeReferenceContent = false;
    bool excludeMeasureContent = false;
    std::optional<IdSet> testiInModifica;
    bool isLightBackground = false;

    // Background.
    bool skipBackgroundFill = false;
    double canvasPaperGrain = 0;
    bool showGrid = false;

    // Live ink.
    DrawStrokePtr activeStroke;
    MachineStrokePtr activeMachineStroke;
    std::optional<std::vector<MachineStrokePtr>> freshMachineStrokes;
    std::optional<CanvasSymmetryConfig> liveInkSymmetry;
    QImage activeLayerRasterPreviewOverride; // null: none

    // Cached layer bitmaps, keyed by layer id.
    std::shared_ptr<const QHash<QString, QImage>> layerRasterCache;
    std::shared_ptr<const QHash<QString, BakeCursor>> layerRasterBakeCursor;
    std::shared_ptr<const QHash<QString, QRectF>> layerRasterCacheRect;
    std::optional<FilterQuality> layerRasterCacheFilter;
    std::shared_ptr<const ScalaDelloSchermo> layerRasterViewScale;
    std::shared_ptr<const IdSet> layerRasterPendingIds;
    int layerCacheVersion = 0;

    // Stamps and needles.
    bool flatStampLayerPaint = false;
    bool stampInkFlatCompositing = false;
    bool rasterBakeUsesRealStamps = false;
    std::shared_ptr<const CanvasWetMixSampler> wetMixSampler;
    std::shared_ptr<WetStrokeFlowBuffer> wetStrokeFlow;
    std::optional<QColor> wetMixFallbackColor;
    double anniPelle = 0;
    std::function<double()> anniPelleVivi;

    // GPU engine.
    bool metalOwnsDocument = false;
    bool metalOwnsInkDisplay = false;
    bool chromeOverlayOnly = false;
    bool chromeSplit = false;
    bool soloFuoriDalFoglio = false;
    bool clipImagesToSheet = false;
    std::optional<QRectF> finestraGpu;
    int finestraGpuEpoca = 0;
    bool selezioneSullaGpu = false;
    std::shared_ptr<const OutsideLiveStroke> trattoVivoFuori;
    std::optional<QMatrix4x4> posaDalVivo;
    std::optional<QRectF> posaDalVivoDa;
    std::shared_ptr<const IdSet> liveTransformLayerIds;
    std::shared_ptr<const ImagePixelPreview> pixelPreview;

    // Chrome.
    std::optional<QString> selectedImageId;
    bool hideImageSelectionHandles = false;
    std::optional<QRectF> selectedLayerBounds;
    double selectedLayerRotation = 0;
    bool selectionUniform = false;
    bool meshDeformGrid = false;
    bool hideFixedCmLabel = false;
    std::optional<QRectF> selectionMarquee;
    std::optional<std::vector<QPointF>> selectionContourPreview;
    double contourBlinkPhase = 0;
    int selectionTransformEpoch = 0;
    std::optional<QString> rotationHudLabel;
    std::optional<QPointF> rotationHudScenePoint;
    std::shared_ptr<const QuickShapePreview> quickShapePreview;
    std::optional<std::vector<QPointF>> quickShapePreviewPoints;
    std::optional<ImageWarpQuad> warpPreviewQuad;
    std::optional<QString> warpPreviewImageId;
    std::optional<GrigliaDeformazione> warpPreviewGriglia;
    std::optional<CerchioModella> cerchioModella;
    bool symmetryVertical = false;
    bool symmetryHorizontal = false;
    int symmetryAxes = 0;
    double symmetryAngle = 0;
    std::optional<QPointF> symmetryCenter;
    bool symmetryEditMode = false;
    double symmetryViewScale = 1;

    // The caller's repaint signal (not owned); its presence changes the repaint decision.
    const QObject* repaint = nullptr;

    // The element drawing; softwareElementDrawers() when null.
    std::shared_ptr<const CanvasElementDrawers> drawers;
};

} // namespace veldc::canvas
