#pragma once
// An oriented (rotated) box used by texts and selections for bounds and hit tests.

#include <QPointF>
#include <QRectF>
#include <QTransform>

#include <array>
#include <optional>

namespace veldc {

class ScatolaOrientata {
public:
    ScatolaOrientata(QRectF rettangolo, QTransform matrice);

    // `rect` turned by `angle` (radians) about its own centre.
    static ScatolaOrientata attornoAlCentro(const QRectF& rect, double angle);

    const QRectF& rettangolo() const { return m_rettangolo; }
    const QTransform& matrice() const { return m_matrice; }

    QRectF aabb() const;
    // Top-left, top-right, bottom-right, bottom-left.
    std::array<QPointF, 4> angoli() const;
    // Left and top edges inside, right and bottom edges outside; false when the transform
    // cannot be inverted.
    bool contiene(const QPointF& point) const;

private:
    QRectF m_rettangolo;
    QTransform m_matrice;
    mutable std::optional<std::optional<QTransform>> m_inversa; // computed on first use
};

// `point` turned about `centre` by `angle`; an angle of exactly 0 gives the point unchanged.
QPointF ruotaAttorno(const QPointF& point, const QPointF& centre, double angle);

} // namespace veldc
