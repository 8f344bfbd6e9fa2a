#pragma once
// A grid of control points that bends one image smoothly, and the sculpt brush circle shown
// while a grid is sculpted. Immutable values compared by content.
//
// The image's bitmap spans the parameters 0..1 in both directions; each parameter point is
// carried onto a bicubic Catmull-Rom surface that passes through every control point.

#include "vel_design_core/src/canvas/image_warp_quad.h"
#include "vel_design_core/src/raster/textured_triangles.h"

#include <qcoro/qcorotask.h>

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>

#include <optional>
#include <vector>

class QPainter;

namespace veldc::canvas {

class Canvas;

struct GrigliaDeformazione {
    int colonne = 2;
    int righe = 2;
    // Row-major: the point of row r and column c is at r × colonne + c; row 0 is the image's
    // top edge, column 0 its left edge.
    std::vector<QPointF> points;

    bool operator==(const GrigliaDeformazione&) const = default;

    // The even grid over `rect`.
    static GrigliaDeformazione dalRettangolo(const QRectF& rect, int colonne = 5, int righe = 5);

    // The surface point at the parameters (u, v), each clamped to 0..1.
    QPointF puntoA(double u, double v) const;
    // The bounds of the surface sampled 25 × 25 times; it may bulge past the control points.
    QRectF contorno() const;
    // A copy with the point at `index` replaced.
    GrigliaDeformazione conPuntoSpostato(int index, const QPointF& point) const;
    // The index of the nearest point within `radius` (the later index on a tie), or none.
    std::optional<int> puntoVicino(const QPointF& position, double radius) const;
};

size_t qHash(const GrigliaDeformazione& griglia, size_t seed = 0);

struct CerchioModella {
    QPointF centro;
    double raggio = 0;

    bool operator==(const CerchioModella&) const = default;
};

// The limb an image is wrapped round.
enum class ParteDelCorpo { avambraccio, polpaccio, coscia };

// The grid re-indexed for mirrored bitmaps: the points keep their places on the canvas and
// carry the opposite corners of the bitmap. Neither flag: the same grid.
GrigliaDeformazione grigliaConRibaltamento(const GrigliaDeformazione& griglia, bool flipX, bool flipY);

// Subdivisions per cell of a grid's mesh: up to 8, fewer for dense grids so that a side has
// at most 128 small cells.
int suddivisioniPerCella(const GrigliaDeformazione& griglia);

// The triangle mesh of the surface for a bitmap of `bitmapSize` pixels.
raster::TriangleMesh verticiGrigliaDeformazione(const GrigliaDeformazione& griglia, const QSize& bitmapSize);

// The bitmap warped through the grid, rendered on a worker; none when the surface is less
// than 4 units wide or high, or the bitmap is empty. Flips are not applied.
QCoro::Task<std::optional<WarpBake>> cuociGrigliaDeformazione(GrigliaDeformazione griglia, QImage bitmap);

// A 5 × 5 grid that makes the image look wrapped round a limb seen from the front;
// `curvatura` 0..1 (0 is the flat grid).
GrigliaDeformazione avvolgiSulCorpo(const QRectF& rect, ParteDelCorpo parte, double curvatura);

// The grid's curved lines and round handles, in canvas units; nothing for grids of more than
// 49 points.
void disegnaManiglieGriglia(QPainter& painter, const GrigliaDeformazione& griglia);
// The sculpt brush: a faint disc and a dashed ring; nothing for a radius of 0 or less.
void disegnaCerchioModella(QPainter& painter, const CerchioModella& cerchio);

} // namespace veldc::canvas
