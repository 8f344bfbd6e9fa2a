#pragma once
// A free quadrilateral onto which one image is stretched: the image's corners pinned to the
// four corners, in the bitmap's own order. An immutable value; equal when all four corners
// are exactly equal.

#include <QPointF>

namespace veldc::canvas {

struct ImageWarpQuad {
    QPointF topLeft;
    QPointF topRight;
    QPointF bottomRight;
    QPointF bottomLeft;

    bool operator==(const ImageWarpQuad&) const = default;
};

} // namespace veldc::canvas
