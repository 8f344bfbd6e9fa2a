#pragma once
// The drawing of single elements that the design painter hands off: strokes of every kind,
// machine strokes, erasers, the smudge queue, images, texts, the deformation-grid handles and
// the averaged bitmaps of a zoomed-out view. A painter is given its set when it is made
// (DesignCanvasInputs::drawers; softwareElementDrawers() otherwise); an empty function draws
// nothing (the engine order keeps the layer's own order, and no range is queued), so tests
// can watch the painter's order and compositing with drawers of their own.

#include "vel_design_core/src/canvas/canvas.h"
#include "vel_design_core/src/canvas/griglia_deformazione.h"
#include "vel_design_core/src/drawing_models.h"

#include <QSizeF>

#include <functional>
#include <memory>
#include <vector>

namespace veldc::canvas {

class DesignCanvasPainter;

struct ImageDrawOptions {
    // Multiplies the image's own opacity: the layer's opacity when the layer's content is
    // drawn straight onto the canvas, 1 inside a layer of its own.
    double factor = 1;
    ImageBlendMode layerBlend = ImageBlendMode::normal;
    // The image is drawn only for the area outside the sheet: never clip it to the sheet.
    bool senzaTaglioAlFoglio = false;
};

struct CanvasElementDrawers {
    // One stroke through its kind's drawing; `live` for the stroke being drawn and its
    // symmetry copies.
    std::function<void(const DesignCanvasPainter&, Canvas&, const DrawStroke&, bool live)> drawStroke;
    std::function<void(const DesignCanvasPainter&, Canvas&, const MachineStroke&)> drawMachineStroke;
    std::function<void(const DesignCanvasPainter&, Canvas&, const DrawStroke&)> drawEraserStroke;
    std::function<void(const DesignCanvasPainter&, Canvas&, const DrawStroke&)> drawEraserCursor;
    // The strokes in the order the canvas engine paints them (bucket fills first).
    std::function<std::vector<DrawStrokePtr>(const std::vector<DrawStrokePtr>&)> ordineDelMotore;
    // Whether strokes in [start, end) must be drawn in sequence (smudges, recolouring fills),
    // and the drawing of such a sequence; false when the caller must draw them one by one.
    std::function<bool(const DesignLayer&, int start, int end)> strokeRangeInFila;
    std::function<bool(const DesignCanvasPainter&, Canvas&, const DesignLayer&, int start, int end, const QSizeF&)>
        drawStrokesInFila;
    std::function<void(const DesignCanvasPainter&, Canvas&, const ImageElement&, const ImageDrawOptions&)> drawImage;
    // A text turned by its rotation about the centre of its box on a sheet of that size.
    std::function<void(Canvas&, const TextElement&, const QSizeF&)> paintText;
    std::function<void(Canvas&, const GrigliaDeformazione&)> disegnaManiglieGriglia;
    std::function<void(Canvas&, const CerchioModella&)> disegnaCerchioModella;
    // Fills `source` (bitmap pixels, in the canvas's current transform) with the bitmap's local
    // mean over squares of `side` pixels. Empty while the filtered view is unavailable: the
    // bitmap is then drawn directly.
    std::function<void(Canvas&, const QImage& bitmap, double side, const QRectF& source, raster::BlendMode mode,
                       double opacity)>
        drawBitmapAverage;
};

// The software drawing of every element kind this library draws: strokes of every kind,
// machine strokes, erasers and their cursor, the engine's stroke order, the queue of
// recolouring fills and smudges, images and the deformation-grid chrome. A new set each call:
// nothing is shared between painters.
std::shared_ptr<const CanvasElementDrawers> softwareElementDrawers();

// The side of the average for an on-screen scale of bitmap pixels: none unless
// 0 < scale < 0.7, else 1 / scale capped at 64.
std::optional<double> latoDellaMedia(double scale);

} // namespace veldc::canvas
