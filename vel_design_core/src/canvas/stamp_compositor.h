#pragma once
// Lays one tinted stamp tip straight into the painter's target image: the tip, tinted with a
// colour (srcIn) and turned into a square, sampled bilinearly from each pixel centre, edges
// anti-aliased by the pixel's share of the square, blended source-over. It gives the pixels
// QPainter gives for the same drawing (tintedStamp, then drawImage with smooth transform and
// anti-aliasing) without a tinted copy of the tip, a painter state change or a worker hand-off
// per stamp. The arithmetic is the raster engine's (its bilinear weights, byte multiply and
// source-over); a pixel may differ by a unit or two where the engine picks its 4-bit or
// 8-bit weights by where its SIMD blocks fall, or measures an edge's coverage its own way.
//
// The stamp is always drawn smooth, anti-aliased and source-over, whatever the painter's own
// hints and mode (the caller asks only for such stamps). Only a painter it can serve is drawn
// on: raster on a premultiplied ARGB32 image, full opacity, no clip other than a device
// rectangle, an affine transform, and a premultiplied ARGB32 tip. Otherwise it draws nothing
// and answers false, and the caller paints through QPainter. Same thread as the painter.

#include <QPointF>

class QColor;
class QImage;
class QPainter;

namespace veldc::canvas {

class StampCompositor {
public:
    // The tip turned by `rotation` (radians) into the square of half side `half` centred on
    // `at` (painter coordinates), tinted with `color` at `opacity` (0..1).
    static bool drawTurnedTip(QPainter& painter, const QImage& tip, QPointF at, double rotation, double half,
                              const QColor& color, double opacity);
};

} // namespace veldc::canvas
