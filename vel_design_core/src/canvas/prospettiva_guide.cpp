#include "vel_design_core/src/canvas/prospettiva_guide.h"

#include <cmath>
#include <numbers>

namespace veldc::canvas {

std::vector<QLineF> parallele(const QSizeF& size, double angle, double spacing)
{
    const double w = size.width();
    const double h = size.height();
    const double d = std::sqrt(w * w + h * h) / 2;
    // A spacing that would give no or endless lines draws only the centre line.
    const int m = spacing > 0 && std::isfinite(d / spacing) ? static_cast<int>(std::ceil(d / spacing)) : 0;
    const QPointF along(std::cos(angle), std::sin(angle));
    std::vector<QLineF> out;
    out.reserve(static_cast<std::size_t>(2 * m + 1));
    for (int i = -m; i <= m; ++i) {
        const QPointF centre(w / 2 - std::sin(angle) * i * spacing, h / 2 + std::cos(angle) * i * spacing);
        out.emplace_back(centre - along * d, centre + along * d);
    }
    return out;
}

std::vector<QLineF> fascioDelPunto(const QPointF& point, const QSizeF& size)
{
    const double reach = 3 * (size.width() + size.height());
    std::vector<QLineF> out;
    out.reserve(24);
    for (int i = 0; i < 24; ++i) {
        const double theta = i * 2 * std::numbers::pi / 24;
        out.emplace_back(point, point + QPointF(std::cos(theta), std::sin(theta)) * reach);
    }
    return out;
}

QPointF sullaGuida(const QPointF& origin, const QPointF& point, double angle)
{
    const QPointF u(std::cos(angle), std::sin(angle));
    const QPointF d = point - origin;
    return origin + u * (d.x() * u.x() + d.y() * u.y());
}

} // namespace veldc::canvas
