#include "vel_design_core/src/canvas/griglia_deformazione.h"

#include "platform/async/run_on_worker.h"

#include <QHashFunctions>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace veldc::canvas {

namespace {

constexpr QRgb kGridBlue = 0xFF3B82F6;
constexpr int kContornoSteps = 24;
constexpr int kMaxHandlePoints = 49;

QPointF catmullRom(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3, double t)
{
    const double t2 = t * t;
    const double t3 = t2 * t;
    return 0.5 * (2 * p1 + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 + (3 * p1 - p0 - 3 * p2 + p3) * t3);
}

std::optional<WarpBake> cuociOra(const GrigliaDeformazione& griglia, const QImage& bitmap)
{
    if (bitmap.isNull())
        return std::nullopt;
    const QRectF bounds = griglia.contorno();
    if (!(bounds.width() >= kWarpMinSide && bounds.height() >= kWarpMinSide))
        return std::nullopt;
    double scale = 1;
    const QSize size = warpBakeSize(bounds.size(), &scale);
    if (size.isEmpty())
        return std::nullopt;
    GrigliaDeformazione moved = griglia;
    for (QPointF& p : moved.points)
        p = (p - bounds.topLeft()) * scale;
    return WarpBake{bounds, renderMeshImage(verticiGrigliaDeformazione(moved, bitmap.size()), bitmap, size)};
}

double arcoPieno(ParteDelCorpo parte)
{
    switch (parte) {
    case ParteDelCorpo::avambraccio: return 0.95 * M_PI;
    case ParteDelCorpo::polpaccio: return 0.75 * M_PI;
    case ParteDelCorpo::coscia: return 0.55 * M_PI;
    }
    return 0.95 * M_PI;
}

} // namespace

GrigliaDeformazione GrigliaDeformazione::dalRettangolo(const QRectF& rect, int colonne, int righe)
{
    colonne = std::max(colonne, 2);
    righe = std::max(righe, 2);
    GrigliaDeformazione g{colonne, righe, {}};
    g.points.reserve(std::size_t(colonne) * righe);
    for (int r = 0; r < righe; ++r)
        for (int c = 0; c < colonne; ++c)
            g.points.emplace_back(rect.left() + c * rect.width() / (colonne - 1),
                                  rect.top() + r * rect.height() / (righe - 1));
    return g;
}

QPointF GrigliaDeformazione::puntoA(double u, double v) const
{
    if (points.size() < std::size_t(colonne) * righe || colonne < 2 || righe < 2)
        return points.empty() ? QPointF() : points.front();
    const double x = std::clamp(u, 0.0, 1.0) * (colonne - 1);
    const double y = std::clamp(v, 0.0, 1.0) * (righe - 1);
    const int c = std::min(static_cast<int>(std::floor(x)), colonne - 2);
    const int r = std::min(static_cast<int>(std::floor(y)), righe - 2);
    const double s = x - c;
    const double t = y - r;
    const auto at = [&](int row, int col) {
        row = std::clamp(row, 0, righe - 1);
        col = std::clamp(col, 0, colonne - 1);
        return points[std::size_t(row) * colonne + col];
    };
    QPointF rows[4];
    for (int k = 0; k < 4; ++k) {
        const int row = r - 1 + k;
        rows[k] = catmullRom(at(row, c - 1), at(row, c), at(row, c + 1), at(row, c + 2), s);
    }
    return catmullRom(rows[0], rows[1], rows[2], rows[3], t);
}

QRectF GrigliaDeformazione::contorno() const
{
    double xLo = INFINITY, yLo = INFINITY, xHi = -INFINITY, yHi = -INFINITY;
    for (int i = 0; i <= kContornoSteps; ++i) {
        for (int j = 0; j <= kContornoSteps; ++j) {
            const QPointF p = puntoA(double(i) / kContornoSteps, double(j) / kContornoSteps);
            xLo = std::min(xLo, p.x());
            xHi = std::max(xHi, p.x());
            yLo = std::min(yLo, p.y());
            yHi = std::max(yHi, p.y());
        }
    }
    return QRectF(QPointF(xLo, yLo), QPointF(xHi, yHi));
}

GrigliaDeformazione GrigliaDeformazione::conPuntoSpostato(int index, const QPointF& point) const
{
    GrigliaDeformazione copy = *this;
    if (index >= 0 && std::size_t(index) < copy.points.size())
        copy.points[std::size_t(index)] = point;
    return copy;
}

std::optional<int> GrigliaDeformazione::puntoVicino(const QPointF& position, double radius) const
{
    std::optional<int> best;
    double bestDistance = radius;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double d = std::hypot(points[i].x() - position.x(), points[i].y() - position.y());
        if (d <= bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

size_t qHash(const GrigliaDeformazione& griglia, size_t seed)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, griglia.colonne);
    seed = combine(seed, griglia.righe);
    for (const QPointF& p : griglia.points) {
        seed = combine(seed, p.x());
        seed = combine(seed, p.y());
    }
    return seed;
}

GrigliaDeformazione grigliaConRibaltamento(const GrigliaDeformazione& griglia, bool flipX, bool flipY)
{
    if ((!flipX && !flipY) || griglia.points.size() < std::size_t(griglia.colonne) * griglia.righe)
        return griglia;
    GrigliaDeformazione out{griglia.colonne, griglia.righe, {}};
    out.points.reserve(griglia.points.size());
    for (int r = 0; r < griglia.righe; ++r) {
        for (int c = 0; c < griglia.colonne; ++c) {
            const int row = flipY ? griglia.righe - 1 - r : r;
            const int col = flipX ? griglia.colonne - 1 - c : c;
            out.points.push_back(griglia.points[std::size_t(row) * griglia.colonne + col]);
        }
    }
    return out;
}

int suddivisioniPerCella(const GrigliaDeformazione& griglia)
{
    const int cells = std::max(std::max(griglia.colonne, griglia.righe) - 1, 1);
    return std::clamp(128 / cells, 1, 8);
}

raster::TriangleMesh verticiGrigliaDeformazione(const GrigliaDeformazione& griglia, const QSize& bitmapSize)
{
    const int n = suddivisioniPerCella(griglia);
    const int cols = std::max(griglia.colonne - 1, 1) * n;
    const int rows = std::max(griglia.righe - 1, 1) * n;
    raster::TriangleMesh mesh;
    const std::size_t count = std::size_t(cols + 1) * (rows + 1);
    mesh.positions.reserve(count);
    mesh.texCoords.reserve(count);
    for (int i = 0; i <= rows; ++i) {
        const double v = double(i) / rows;
        for (int j = 0; j <= cols; ++j) {
            const double u = double(j) / cols;
            const QPointF p = griglia.puntoA(u, v);
            mesh.positions.emplace_back(static_cast<float>(p.x()), static_cast<float>(p.y()));
            mesh.texCoords.emplace_back(static_cast<float>(u * bitmapSize.width()),
                                        static_cast<float>(v * bitmapSize.height()));
        }
    }
    mesh.indices.reserve(std::size_t(6) * cols * rows);
    const std::uint32_t stride = cols + 1;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < cols; ++j) {
            const std::uint32_t d = i * stride + j;
            mesh.indices.insert(mesh.indices.end(), {d, d + 1, d + stride, d + 1, d + stride + 1, d + stride});
        }
    }
    return mesh;
}

QCoro::Task<std::optional<WarpBake>> cuociGrigliaDeformazione(GrigliaDeformazione griglia, QImage bitmap)
{
    if (bitmap.isNull())
        co_return std::nullopt;
    std::optional<WarpBake> baked = co_await velplat::runOnWorker(&cuociOra, griglia, bitmap);
    co_return baked;
}

GrigliaDeformazione avvolgiSulCorpo(const QRectF& rect, ParteDelCorpo parte, double curvatura)
{
    const double k = std::clamp(std::isnan(curvatura) ? 0.0 : curvatura, 0.0, 1.0);
    if (k < 1e-6)
        return GrigliaDeformazione::dalRettangolo(rect, 5, 5);
    const double a = arcoPieno(parte) * k;
    const double w = rect.width();
    const double h = rect.height();
    const double cx = rect.center().x();
    GrigliaDeformazione g{5, 5, {}};
    g.points.reserve(25);
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
            const double phi = (j / 4.0 - 0.5) * a;
            const double x = cx + (w / 2) * std::sin(phi) / std::sin(a / 2);
            const double y = rect.top() + i * h / 4 + 0.06 * h * k * (1 - std::cos(phi)) / (1 - std::cos(a / 2));
            g.points.emplace_back(x, y);
        }
    }
    return g;
}

void disegnaManiglieGriglia(QPainter& painter, const GrigliaDeformazione& griglia)
{
    if (std::size_t(griglia.colonne) * griglia.righe > kMaxHandlePoints || griglia.colonne < 2 || griglia.righe < 2)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor line = QColor::fromRgba(kGridBlue);
    line.setAlphaF(0.55f);
    painter.setPen(QPen(line, 1));
    painter.setBrush(Qt::NoBrush);
    const auto polyline = [&](auto pointAt, int steps) {
        QPainterPath path(pointAt(0.0));
        for (int m = 1; m <= steps; ++m)
            path.lineTo(pointAt(double(m) / steps));
        painter.drawPath(path);
    };
    for (int r = 0; r < griglia.righe; ++r) {
        const double v = double(r) / (griglia.righe - 1);
        polyline([&](double u) { return griglia.puntoA(u, v); }, (griglia.colonne - 1) * 16);
    }
    for (int c = 0; c < griglia.colonne; ++c) {
        const double u = double(c) / (griglia.colonne - 1);
        polyline([&](double v) { return griglia.puntoA(u, v); }, (griglia.righe - 1) * 16);
    }
    for (const QPointF& p : griglia.points) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(p, 6, 6);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor::fromRgba(kGridBlue), 1.6));
        painter.drawEllipse(p, 6, 6);
    }
    painter.restore();
}

void disegnaCerchioModella(QPainter& painter, const CerchioModella& cerchio)
{
    if (!(cerchio.raggio > 0))
        return;
    const double r = cerchio.raggio;
    const QRectF box(cerchio.centro.x() - r, cerchio.centro.y() - r, 2 * r, 2 * r);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = QColor::fromRgba(kGridBlue);
    fill.setAlphaF(0.08f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(cerchio.centro, r, r);
    painter.setBrush(Qt::NoBrush);
    QPen pen(QColor::fromRgba(kGridBlue), 1.4);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    // Angles grow clockwise on the y-down canvas; Qt's arcs count counter-clockwise.
    for (int k = 0; k < 18; ++k)
        painter.drawArc(box, -k * 20 * 16, -10 * 16);
    painter.restore();
}

} // namespace veldc::canvas
