#include "vel_design_core/src/scatola_orientata.h"

#include <QPolygonF>

#include <cmath>

namespace veldc {

ScatolaOrientata::ScatolaOrientata(QRectF rettangolo, QTransform matrice)
    : m_rettangolo(rettangolo), m_matrice(matrice)
{
}

ScatolaOrientata ScatolaOrientata::attornoAlCentro(const QRectF& rect, double angle)
{
    const QPointF c = rect.center();
    // Applied right to left: to the rectangle's corner, about the centre, back.
    const double cosA = std::cos(angle);
    const double sinA = std::sin(angle);
    const QTransform rotate(cosA, sinA, -sinA, cosA, 0, 0);
    const QTransform m = QTransform::fromTranslate(rect.left(), rect.top()) * QTransform::fromTranslate(-c.x(), -c.y())
        * rotate * QTransform::fromTranslate(c.x(), c.y());
    return ScatolaOrientata(QRectF(0, 0, rect.width(), rect.height()), m);
}

QRectF ScatolaOrientata::aabb() const
{
    return m_matrice.map(QPolygonF(m_rettangolo)).boundingRect();
}

std::array<QPointF, 4> ScatolaOrientata::angoli() const
{
    return {m_matrice.map(m_rettangolo.topLeft()), m_matrice.map(m_rettangolo.topRight()),
            m_matrice.map(m_rettangolo.bottomRight()), m_matrice.map(m_rettangolo.bottomLeft())};
}

bool ScatolaOrientata::contiene(const QPointF& point) const
{
    if (!m_inversa) {
        bool ok = false;
        const QTransform inverse = m_matrice.inverted(&ok);
        m_inversa = ok ? std::optional<QTransform>(inverse) : std::nullopt;
    }
    if (!*m_inversa)
        return false;
    const QPointF local = (*m_inversa)->map(point);
    return local.x() >= m_rettangolo.left() && local.x() < m_rettangolo.right() && local.y() >= m_rettangolo.top()
        && local.y() < m_rettangolo.bottom();
}

QPointF ruotaAttorno(const QPointF& point, const QPointF& centre, double angle)
{
    if (angle == 0)
        return point;
    const QPointF d = point - centre;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return QPointF(centre.x() + d.x() * c - d.y() * s, centre.y() + d.x() * s + d.y() * c);
}

} // namespace veldc
