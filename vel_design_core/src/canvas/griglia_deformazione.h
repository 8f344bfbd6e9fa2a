#pragma once
// A grid of control points that bends one image smoothly, and the sculpt brush circle shown
// while a grid is sculpted. Immutable values compared by content.

#include <QPointF>

#include <vector>

namespace veldc::canvas {

struct GrigliaDeformazione {
    int colonne = 2;
    int righe = 2;
    // Row-major: the point of row r and column c is at r × colonne + c.
    std::vector<QPointF> points;

    bool operator==(const GrigliaDeformazione&) const = default;
};

struct CerchioModella {
    QPointF centro;
    double raggio = 0;

    bool operator==(const CerchioModella&) const = default;
};

} // namespace veldc::canvas
