#pragma once
// The width law, taper and smoothed path of drawn strokes, shared by vector strokes, erasers,
// measure quotes and stamp strokes. Pure functions of their arguments.

#include "vel_design_core/src/drawing_models.h"

#include <QColor>
#include <QPainterPath>

#include <vector>

namespace veldc::canvas {

// x² (3 − 2x) of x clamped to 0..1: the curve of every taper, pressure response and fade.
double smoothstep01(double x);

struct StudioPressureCurve {
    // 0.22 at no pressure, 0.61 at half, 1 at full.
    static double apply(double pressure);
};

// The factor (0..1) of a stroke's ends at position t (0 start, 1 end); `start` and `end` are
// the taper lengths as fractions of the stroke. Overlapping zones take the smaller factor.
double taperFactor(double t, double start, double end);

// Width of one committed segment, within 0.3..240.
double vectorSegmentStrokeWidth(bool pressureWidth, double width, double pressure, double taper, double tilt,
                                double widthScale);

// The single width of a stroke's live path: the length-weighted mean of its segment widths.
double vectorLiveStrokeWidth(const DrawStroke& stroke);

// A cardinal spline through the points; at smoothing 1 (or two points) the polyline.
QPainterPath smoothPath(const std::vector<StrokePoint>& points, double smoothing);

// The stroke colour with its alpha scaled by `opacityScale`, kept within 0.02..1.
QColor strokeEffectiveColor(const DrawStroke& stroke);

// A fixed 0..1 noise of the 4-unit cell holding `point`: the same cell always gives the same
// value, so repaints never flicker.
double vectorGrainNoise(const QPointF& point);

// Fast segments get lighter: the opacity after the speed fade of a segment of `length`.
double speedFadedOpacity(double opacity, double length);

} // namespace veldc::canvas
