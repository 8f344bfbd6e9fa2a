#pragma once
// The design painter's drawing of single strokes: the routing of every drawn stroke to its
// kind's drawing, committed and live vector strokes, erasers and their cursor, machine
// strokes, measure quotes and plain bucket fills. Stamp strokes go to CanvasRenderStamps.
// Everything draws in the canvas's current units and state; nothing is kept between paints
// apart from the shared blur filters.

#include "vel_design_core/src/canvas/canvas.h"
#include "vel_design_core/src/canvas/elements/blur_mask_filter.h"
#include "vel_design_core/src/drawing_models.h"

#include <QColor>
#include <QPainter>

namespace veldc::canvas {

class DesignCanvasPainter;

// The eraser geometry of a stroke.
double eraserRadius(const DrawStroke& stroke);   // width × widthScale within 0.5..240
double eraserStrength(const DrawStroke& stroke); // opacityScale within 0.02..1
double eraserPressureScale(const DrawStroke& stroke, double pressure);

struct EraserPaint {
    QPainter::CompositionMode mode = QPainter::CompositionMode_DestinationOut;
    QColor color; // white at the strength (opaque for clear)
    BlurMaskFilterPtr blur; // soft erasers only
};

struct CanvasRenderStrokes {
    // Every stroke's one entry point; `live` for the stroke being drawn and its copies.
    static void drawStroke(const DesignCanvasPainter& painter, Canvas& canvas, const DrawStroke& stroke,
                           bool live = false);
    static void drawVectorStroke(const DesignCanvasPainter& painter, Canvas& canvas, const DrawStroke& stroke,
                                 bool live, double smoothing);
    static void drawActiveVectorStrokeLivePath(Canvas& canvas, const DrawStroke& stroke, const QColor& color,
                                               double smoothing);

    static void drawEraserStroke(const DesignCanvasPainter& painter, Canvas& canvas, const DrawStroke& stroke);
    // A hard eraser at full strength clears; every other eraser removes through
    // destination-out; soft erasers blur their edge.
    static EraserPaint eraserPaint(const DrawStroke& stroke, double radius);
    static BlurMaskFilterPtr softEraserFilter(double radius);
    static BlurFilterCache& softEraserFilterCache();
    // Draws the stroke as stamps of its brush's tip when it is a stamp eraser; whether it was.
    static bool drawEraserStampStroke(Canvas& canvas, const DrawStroke& stroke);
    static void drawEraserCursor(const DesignCanvasPainter& painter, Canvas& canvas, const DrawStroke& stroke);

    static void drawMachineStroke(const DesignCanvasPainter& painter, Canvas& canvas, const MachineStroke& stroke);
    static BlurMaskFilterPtr haloFilter(double sigma);
    static BlurMaskFilterPtr coreFilter(double sigma);
    static BlurFilterCache& haloFilterCache();
    static BlurFilterCache& coreFilterCache();

    // The polyline a measure quote is drawn along.
    static std::vector<QPointF> measureQuotePolyline(const DrawStroke& stroke);
    static void drawMeasureQuoteStroke(Canvas& canvas, const DrawStroke& stroke, const QColor& color);

    static void drawSecchielloStroke(Canvas& canvas, const DrawStroke& stroke,
                                     QPainter::CompositionMode blend = QPainter::CompositionMode_SourceOver);
};

// The path of committed segment k (points k to k + 1) of a stroke: from the middle of the
// previous span through a quadratic curve to the middle of this one, or the straight span.
QPainterPath strokeSegmentPath(const std::vector<StrokePoint>& points, std::size_t k, double smoothing);

} // namespace veldc::canvas
