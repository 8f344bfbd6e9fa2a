#pragma once
// Stamp strokes in software: copies of a brush's tip image laid along the stroke with its
// size, scatter, rotation, opacity, grain and wet mixing (and the blow-out halo of machine
// brushes), and needle tips drawn one footprint per point as the GPU draws them. The same
// seed always paints the same stamps.

#include "vel_design_core/src/canvas/canvas.h"
#include "vel_design_core/src/drawing_models.h"
#include "vel_design_core/src/seeded_random.h"
#include "vel_design_core/src/stamp_brush.h"
#include "vel_design_core/src/stamp_render_policy.h"

#include <QColor>
#include <QImage>
#include <QPointF>

#include <optional>

namespace veldc::canvas {

class DesignCanvasPainter;

struct PenRoundLinerStampDynamics {
    struct Result {
        double opacity = 1;
        double size = 1;
    };
    // Close points give full, slightly larger dots; spaced points smaller, lighter ones.
    static Result evaluate(double pressure, double gapPx, double widthPx);
};

// Everything one stamp needs besides the stroke's shared state.
struct StampAt {
    QPointF position;
    double direction = 0;
    double pressure = 1; // after the pressure curve
    double barAngle = 0;
    double taper = 1;
    double tilt = 0;
    std::optional<double> opacityTaperOverride;
    double stampGapPx = 0;
};

struct CanvasRenderStamps {
    static void drawStampStroke(const DesignCanvasPainter& painter, Canvas& canvas, const DrawStroke& stroke,
                                const StampBrush& brush);
    // Draws one stamp; answers whether anything was drawn.
    static bool paintStampAt(const DesignCanvasPainter& painter, const QColor& color, const StampBrush& brush,
                             Canvas& canvas, const StampAt& stamp, StampPaint& paint, SeededRandom& random,
                             const QColor& fallback, double wetMix, double width);
    static void drawNeedleStrokeLikeGpu(const DesignCanvasPainter& painter, Canvas& canvas, const DrawStroke& stroke,
                                        const StampBrush& brush);
};

} // namespace veldc::canvas
