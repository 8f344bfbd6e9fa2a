#include "vel_design_core/src/canvas/griglia_modella.h"

#include <algorithm>
#include <cmath>

namespace veldc::canvas {

GrigliaDeformazione grigliaPerModellare(const QRectF& rect)
{
    return GrigliaDeformazione::dalRettangolo(rect, 33, 33);
}

GrigliaDeformazione modellaGriglia(const GrigliaDeformazione& griglia, const QPointF& centro,
                                   const GrigliaDeformazione& intatta, GestoModella gesto, const QPointF& passo,
                                   double forza, double raggio)
{
    const double k = std::isnan(forza) ? 0.0 : std::clamp(forza, 0.0, 1.0);
    if (k == 0 || !(raggio > 0) || (gesto == GestoModella::spingi && passo.x() == 0 && passo.y() == 0))
        return griglia;
    const double r2 = raggio * raggio;
    std::vector<QPointF> points = griglia.points;
    bool changed = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPointF p = points[i];
        const QPointF off = p - centro;
        const double d2 = off.x() * off.x() + off.y() * off.y();
        if (!(d2 < r2))
            continue;
        const double d = std::sqrt(d2);
        const double falloff = 1 - (d / raggio) * (d / raggio);
        const double w = falloff * falloff * k;
        if (!(w > 0))
            continue;
        const double f = 0.12 * w;
        QPointF q = p;
        switch (gesto) {
        case GestoModella::spingi: q = p + passo * w; break;
        case GestoModella::gonfia: q = p + off * f; break;
        case GestoModella::stringi: q = p - off * f; break;
        case GestoModella::gira:
            q = QPointF(centro.x() + off.x() * std::cos(f) - off.y() * std::sin(f),
                        centro.y() + off.x() * std::sin(f) + off.y() * std::cos(f));
            break;
        case GestoModella::rimetti:
            if (i >= intatta.points.size())
                continue;
            q = p + (intatta.points[i] - p) * std::clamp(0.35 * w, 0.0, 1.0);
            break;
        }
        if (q.x() != p.x() || q.y() != p.y()) {
            points[i] = q;
            changed = true;
        }
    }
    if (!changed)
        return griglia;
    return GrigliaDeformazione{griglia.colonne, griglia.righe, std::move(points)};
}

} // namespace veldc::canvas
