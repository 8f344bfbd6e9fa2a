#pragma once
// Where a layer's marks lie: the rectangle the painter isolates while a stroke is live, the
// live overlay rectangle, and the union of visible content used by exports and previews.
// Rectangles are in canvas logical pixels.

#include "vel_design_core/src/drawing_models.h"

#include <QRectF>
#include <QSizeF>

#include <functional>
#include <optional>
#include <vector>

namespace veldc {

// The unrotated box of a text on a canvas of the given size, outline included. The text
// layout installs the real measure; until then a rough estimate from the font size stands in.
using TextBoxMeasure = std::function<QRectF(const TextElement&, const QSizeF& canvasSize)>;
void setTextBoxMeasure(TextBoxMeasure measure);
QRectF scatolaNonRuotata(const TextElement& text, const QSizeF& canvasSize);
// The box of a text, turned by its rotation (a NaN counts as turned).
QRectF textBoundsOnCanvas(const TextElement& text, const QSizeF& canvasSize);

struct LayerRectOptions {
    bool includeImages = true;
    const DrawStroke* liveStroke = nullptr;
    const MachineStroke* liveMachineStroke = nullptr;
    std::size_t strokeStart = 0;
    std::size_t machineStart = 0;
    std::size_t textStart = 0;
};

// The content of one layer from the start indices on, or none.
std::optional<QRectF> layerContentBoundsUnion(const DesignLayer& layer, const QSizeF& canvasSize,
                                              bool includeImages, std::size_t strokeStart = 0,
                                              std::size_t machineStart = 0, std::size_t textStart = 0);

// The whole canvas for a measures layer or when the content is missing or thinner than 2;
// else the content padded by 12 and clamped to the canvas.
QRectF computeDesignLayerRect(const DesignLayer& layer, const QSizeF& canvasSize, const LayerRectOptions& options = {});

QRectF computeDesignOverlayRect(const QSizeF& canvasSize, const std::vector<MachineStrokePtr>* freshMachineStrokes,
                                const std::vector<MachineStrokePtr>& liveMachineVariants,
                                const std::vector<DrawStrokePtr>& liveStrokeVariants);

// The visible content of many layers (texts included), or none.
std::optional<QRectF> layerContentBoundsUnion(const std::vector<DesignLayerPtr>& layers, const QSizeF& canvasSize,
                                              double margin, bool clipToCanvas = true);

struct LayerBoundsCalculator {
    // Images, strokes and machine dots; texts are left to the caller.
    static std::optional<QRectF> calculate(const DesignLayer& layer);
    static std::optional<QRectF> strokeBounds(const DrawStroke& stroke);
};

} // namespace veldc
