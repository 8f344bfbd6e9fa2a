#pragma once
// A recognised quick shape: its kind, the control points that define it, the width it is
// drawn with and whether its outline closes.
//
// Control points by kind: line = two ends; circle = centre and a point on the circle;
// ellipse = centre and the ends of its two semi-axes; rect, square, triangle, polygon =
// corners in order; polyline = vertices; arc = start, a point on the arc, end; curve = its
// through-points.

#include <QPointF>

#include <optional>
#include <vector>

namespace veldc::forma_rapida {

enum class QuickShapeKind { line, circle, ellipse, rect, square, triangle, polygon, polyline, arc, curve };

struct QuickShapeGeometry {
    QuickShapeKind kind = QuickShapeKind::line;
    std::vector<QPointF> controlPoints;
    double strokeWidth = 2.5;
    bool closed = false;

    // Keeps the stroke width; the copy always owns its own list of points.
    QuickShapeGeometry copyWith(std::optional<QuickShapeKind> newKind = std::nullopt,
                                std::optional<std::vector<QPointF>> newControlPoints = std::nullopt,
                                std::optional<bool> newClosed = std::nullopt) const;
};

} // namespace veldc::forma_rapida
