#pragma once
// Geometric measures of the quick-shape library. Pure functions on canvas points; an absent
// result is a null value, never an error.

#include <QPointF>

#include <cmath>
#include <optional>

namespace veldc::forma_rapida {

// The straight-line distance between two points.
inline double distance(QPointF a, QPointF b)
{
    return std::hypot(b.x() - a.x(), b.y() - a.y());
}

struct CerchioPerTrePunti {
    QPointF centro;
    double raggio = 0;
};

// The circle through three points; none when they coincide or lie on one line.
std::optional<CerchioPerTrePunti> cerchioPerTrePunti(QPointF a, QPointF b, QPointF c);

} // namespace veldc::forma_rapida
