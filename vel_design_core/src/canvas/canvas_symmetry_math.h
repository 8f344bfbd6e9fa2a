#pragma once
// Symmetry of the drawing tools: the mirror and turned copies of a stroke that the live ink
// shows and the editor commits, and the snapping and display of the symmetry's angle.
// Pure functions; coordinates in canvas units, angles in radians with y pointing down.

#include "vel_design_core/src/drawing_models.h"

#include <QPointF>

#include <vector>

namespace veldc::canvas {

struct CanvasSymmetryConfig {
    QPointF center;
    bool vertical = false;
    bool horizontal = false;
    int axes = 0;
    double angle = 0;
    bool mandala = false;

    // Fewer than 2 axes and neither mirror: the stroke alone.
    bool trivial() const { return axes < 2 && !vertical && !horizontal; }

    bool operator==(const CanvasSymmetryConfig&) const = default;
};

// Mirrors `p` across the vertical axis (line at π/2 + angle) or the horizontal one (line at
// angle) through `center`.
QPointF mirrorSymmetryPoint(const QPointF& p, const QPointF& center, bool vertical, double angle);
// `p` turned by `theta` about (cx, cy).
QPointF rotateSymmetryPoint(const QPointF& p, double cx, double cy, double theta);

// Copies with fresh run-time flags; only positions and angles change.
DrawStroke mirrorStrokeAcrossAxis(const DrawStroke& stroke, const QPointF& center, bool vertical, double angle);
MachineDot mirrorMachineDot(const MachineDot& dot, const QPointF& center, bool vertical, double angle);
MachineStroke mirrorMachineStrokeAcrossAxis(const MachineStroke& stroke, const QPointF& center, bool vertical,
                                            double angle);
DrawStroke rotateStrokeAround(const DrawStroke& stroke, double cx, double cy, double theta);
MachineStroke rotateMachineStrokeAround(const MachineStroke& stroke, double cx, double cy, double theta);

// The strokes to draw, the given one (the same object) first.
std::vector<DrawStrokePtr> symmetryStrokeVariants(const DrawStrokePtr& stroke, const CanvasSymmetryConfig& config);
std::vector<MachineStrokePtr> symmetryMachineVariants(const MachineStrokePtr& stroke,
                                                      const CanvasSymmetryConfig& config);

// Snaps to the nearest multiple of 15° when within 4°.
double giroSimmetriaAScatti(double angle);
// Whole degrees 0..359.
int gradiGiroSimmetria(double angle);

} // namespace veldc::canvas
