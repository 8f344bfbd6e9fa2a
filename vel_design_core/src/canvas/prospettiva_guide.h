#pragma once
// Lines of the perspective guides: a family of parallels covering the canvas, the fan of
// rays from a vanishing point, and the projection of a point onto a guide.

#include <QLineF>
#include <QPointF>
#include <QSizeF>

#include <vector>

namespace veldc::canvas {

// 2m + 1 segments at `angle`, `spacing` apart, one through the canvas centre, each as long as
// the canvas diagonal (m = ceil(half diagonal / spacing)). A spacing that is not above 0
// gives the centre line alone.
std::vector<QLineF> parallele(const QSizeF& size, double angle, double spacing);

// 24 rays from `point`, every 15° starting along +x, each 3 × (width + height) long.
std::vector<QLineF> fascioDelPunto(const QPointF& point, const QSizeF& size);

// `point` projected onto the line through `origin` at `angle`.
QPointF sullaGuida(const QPointF& origin, const QPointF& point, double angle);

} // namespace veldc::canvas
