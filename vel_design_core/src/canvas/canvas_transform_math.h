#pragma once
// Small geometry shared by the stroke drawing and the hit tests.

#include "vel_design_core/src/image_element.h"

#include <QPointF>

namespace veldc::canvas {

// Whether `point` lies on the image turned by its rotation about its centre. Left and top
// edges belong to the image, right and bottom edges do not.
bool hitTestRotatedRect(const ImageElement& image, const QPointF& point);

// Squared distance from `p` to the segment a–b (to `a` when the segment is shorter than 0.001).
double distanceSqToSegment(const QPointF& p, const QPointF& a, const QPointF& b);

} // namespace veldc::canvas
