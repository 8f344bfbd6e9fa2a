#include "vel_design_core/src/quick_shape/shape_measures.h"

#include <algorithm>
#include <cmath>

namespace veldc::forma_rapida {

std::optional<CerchioPerTrePunti> cerchioPerTrePunti(QPointF a, QPointF b, QPointF c)
{
    const double longest = std::max({distance(a, b), distance(b, c), distance(a, c)});
    if (longest <= 1e-12)
        return std::nullopt;
    const double d = 2 * (a.x() * (b.y() - c.y()) + b.x() * (c.y() - a.y()) + c.x() * (a.y() - b.y()));
    // Relative to the size of the triangle, so nearly straight runs count as straight at any scale.
    if (std::abs(d) <= 1e-9 * longest * longest)
        return std::nullopt;
    const double aa = a.x() * a.x() + a.y() * a.y();
    const double bb = b.x() * b.x() + b.y() * b.y();
    const double cc = c.x() * c.x() + c.y() * c.y();
    const QPointF centre((aa * (b.y() - c.y()) + bb * (c.y() - a.y()) + cc * (a.y() - b.y())) / d,
                         (aa * (c.x() - b.x()) + bb * (a.x() - c.x()) + cc * (b.x() - a.x())) / d);
    return CerchioPerTrePunti{centre, distance(a, centre)};
}

} // namespace veldc::forma_rapida
