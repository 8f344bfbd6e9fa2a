#pragma once
// The queued drawing of a layer's strokes that read the pixels beneath them (smudges and
// recolouring bucket fills): the strokes are painted in order into an offscreen image at the
// canvas's device resolution, each such stroke replaces that image, and the image is drawn
// onto the canvas at the end.
//
// The smudge itself runs the GPU engine's smudge program; the software painter holds none,
// so a range with a smudge stroke is handed back to be painted stroke by stroke (where a
// smudge shows nothing). Recolouring fills are done here in full.

#include "vel_design_core/src/canvas/canvas.h"
#include "vel_design_core/src/drawing_models.h"

#include <QSizeF>

#include <vector>

namespace veldc::canvas {

class DesignCanvasPainter;

struct CanvasRenderSfumino {
    // Whether the smudge program the queue needs is available to the software painter.
    static bool sfuminoPerIlPainter();

    // Whether [start, end) holds a smudge stroke or a recolouring fill.
    static bool strokeRangeInFila(const DesignLayer& layer, int start, int end);
    static std::vector<DrawStrokePtr> trattiInFila(const DesignLayer& layer, int start, int end);
    // Paints the strokes as a queue; false when the caller must paint them one by one.
    static bool drawStrokesInFila(const DesignCanvasPainter& painter, Canvas& canvas,
                                  const std::vector<DrawStrokePtr>& strokes, const QSizeF& size);
};

} // namespace veldc::canvas
