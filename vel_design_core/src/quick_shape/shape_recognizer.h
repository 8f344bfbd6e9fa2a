#pragma once
// The drawing core's entry to quick shapes: fitting a rotated rectangle to a closed outline
// and sampling a recognised shape back into stroke points. Pure, static.
//
// Spacings callers use for sampleStrokePoints: the committed pen stroke
// max(0.45 x stroke width, 1.2); the committed machine stroke and the shape that follows the
// drawn pressure 1.5; the on-canvas preview 2.2.

#include "vel_design_core/src/quick_shape/quick_shape_geometry.h"

#include <QPointF>

#include <array>
#include <optional>
#include <vector>

namespace veldc::forma_rapida {

struct RotatedRectFit {
    std::array<QPointF, 4> corners; // in order around the rectangle
    double width = 0; // along the chosen direction
    double height = 0; // across it
    double area = 0;
};

class ShapeRecognizer {
public:
    // The smallest rectangle over the outline's own edge directions (nearly axis-aligned
    // edges give an axis-aligned one), when the outline fills at least `minFillRatio` of it.
    // Recognition asks with 0.5, the rectangle offered while editing a shape with 0.
    static std::optional<RotatedRectFit> fitRotatedRect(const std::vector<QPointF>& outline, double minFillRatio);

    // The shoelace area of the closed polygon, never negative.
    static double polygonArea(const std::vector<QPointF>& points);

    // The shape's outline as points about `spacing` apart.
    static std::vector<QPointF> sampleStrokePoints(const QuickShapeGeometry& geometry, double spacing);
};

} // namespace veldc::forma_rapida
