#include "vel_design_core/src/canvas/canvas_stroke_drawers.h"

#include "vel_design_core/src/canvas/design_canvas_painter.h"
#include "vel_design_core/src/canvas/canvas_render_sfumino.h"
#include "vel_design_core/src/canvas/canvas_render_strokes.h"
#include "vel_design_core/src/canvas/secchiello_tratto.h"

namespace veldc::canvas {

CanvasElementDrawers withStrokeDrawers(CanvasElementDrawers base)
{
    base.drawStroke = [](const DesignCanvasPainter& painter, Canvas& canvas, const DrawStroke& stroke, bool live) {
        CanvasRenderStrokes::drawStroke(painter, canvas, stroke, live);
    };
    base.drawMachineStroke = &CanvasRenderStrokes::drawMachineStroke;
    base.drawEraserStroke = &CanvasRenderStrokes::drawEraserStroke;
    base.drawEraserCursor = &CanvasRenderStrokes::drawEraserCursor;
    base.ordineDelMotore = &ordineDelMotore;
    base.strokeRangeInFila = &CanvasRenderSfumino::strokeRangeInFila;
    base.drawStrokesInFila = [](const DesignCanvasPainter& painter, Canvas& canvas, const DesignLayer& layer,
                                int start, int end, const QSizeF& size) {
        return CanvasRenderSfumino::drawStrokesInFila(painter, canvas, CanvasRenderSfumino::trattiInFila(layer, start, end),
                                                      size);
    };
    return base;
}

} // namespace veldc::canvas
