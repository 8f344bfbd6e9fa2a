#include "vel_design_core/src/canvas/image_warp_quad.h"

#include "platform/async/run_on_worker.h"

#include <algorithm>
#include <cmath>

namespace veldc::canvas {

namespace {

constexpr int kWarpCells = 8;

QPointF lerp(const QPointF& a, const QPointF& b, double t)
{
    return a + (b - a) * t;
}

// Positions and texture coordinates are single-precision floats in the mesh format.
QPointF asFloats(const QPointF& p)
{
    return QPointF(static_cast<float>(p.x()), static_cast<float>(p.y()));
}

QString pointText(const QPointF& p)
{
    return QStringLiteral("QPointF(%1, %2)").arg(p.x()).arg(p.y());
}

ImageWarpQuad moved(const ImageWarpQuad& q, const QPointF& origin, double scale)
{
    const auto f = [&](const QPointF& p) { return (p - origin) * scale; };
    return {f(q.topLeft), f(q.topRight), f(q.bottomRight), f(q.bottomLeft)};
}

std::optional<WarpBake> bakeNow(const ImageWarpQuad& quad, const QImage& bitmap)
{
    if (!quad.isUsable() || bitmap.isNull())
        return std::nullopt;
    const QRectF bounds = quad.bounds();
    double scale = 1;
    const QSize size = warpBakeSize(bounds.size(), &scale);
    if (size.isEmpty())
        return std::nullopt;
    const raster::TriangleMesh mesh = buildImageWarpVertices(moved(quad, bounds.topLeft(), scale), bitmap.size());
    return WarpBake{bounds, renderMeshImage(mesh, bitmap, size)};
}

} // namespace

ImageWarpQuad ImageWarpQuad::fromRect(const QRectF& rect, double rotation)
{
    ImageWarpQuad quad{rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft()};
    if (rotation == 0)
        return quad;
    const QPointF c = rect.center();
    const double cs = std::cos(rotation);
    const double sn = std::sin(rotation);
    const auto turn = [&](const QPointF& p) {
        const double dx = p.x() - c.x();
        const double dy = p.y() - c.y();
        return QPointF(c.x() + dx * cs - dy * sn, c.y() + dx * sn + dy * cs);
    };
    return {turn(quad.topLeft), turn(quad.topRight), turn(quad.bottomRight), turn(quad.bottomLeft)};
}

ImageWarpQuad ImageWarpQuad::withCornerMoved(HandleType handle, const QPointF& point) const
{
    ImageWarpQuad quad = *this;
    switch (handle) {
    case HandleType::topLeft: quad.topLeft = point; break;
    case HandleType::topRight: quad.topRight = point; break;
    case HandleType::bottomRight: quad.bottomRight = point; break;
    case HandleType::bottomLeft: quad.bottomLeft = point; break;
    default: break;
    }
    return quad;
}

QRectF ImageWarpQuad::bounds() const
{
    const double xs[] = {topLeft.x(), topRight.x(), bottomRight.x(), bottomLeft.x()};
    const double ys[] = {topLeft.y(), topRight.y(), bottomRight.y(), bottomLeft.y()};
    const auto [xLo, xHi] = std::minmax_element(std::begin(xs), std::end(xs));
    const auto [yLo, yHi] = std::minmax_element(std::begin(ys), std::end(ys));
    return QRectF(QPointF(*xLo, *yLo), QPointF(*xHi, *yHi));
}

bool ImageWarpQuad::isUsable() const
{
    const QRectF b = bounds();
    return b.width() >= kWarpMinSide && b.height() >= kWarpMinSide;
}

bool ImageWarpQuad::matchesRect(const QRectF& rect) const
{
    const auto near = [](const QPointF& a, const QPointF& b) {
        return std::hypot(a.x() - b.x(), a.y() - b.y()) <= 0.5;
    };
    return near(topLeft, rect.topLeft()) && near(topRight, rect.topRight()) && near(bottomRight, rect.bottomRight())
           && near(bottomLeft, rect.bottomLeft());
}

Json ImageWarpQuad::toJson() const
{
    Json out = Json::array();
    for (const QPointF& p : {topLeft, topRight, bottomRight, bottomLeft}) {
        out.push_back(p.x());
        out.push_back(p.y());
    }
    return out;
}

QString ImageWarpQuad::toString() const
{
    return QStringLiteral("ImageWarpQuad(%1, %2, %3, %4)")
        .arg(pointText(topLeft), pointText(topRight), pointText(bottomRight), pointText(bottomLeft));
}

raster::TriangleMesh buildImageWarpVertices(const ImageWarpQuad& quad, const QSize& bitmapSize)
{
    constexpr int side = kWarpCells + 1;
    raster::TriangleMesh mesh;
    mesh.positions.reserve(side * side);
    mesh.texCoords.reserve(side * side);
    for (int i = 0; i < side; ++i) {
        const double v = double(i) / kWarpCells;
        for (int j = 0; j < side; ++j) {
            const double u = double(j) / kWarpCells;
            const QPointF top = lerp(quad.topLeft, quad.topRight, u);
            const QPointF bottom = lerp(quad.bottomLeft, quad.bottomRight, u);
            mesh.positions.push_back(asFloats(lerp(top, bottom, v)));
            mesh.texCoords.push_back(asFloats(QPointF(u * bitmapSize.width(), v * bitmapSize.height())));
        }
    }
    mesh.indices.reserve(kWarpCells * kWarpCells * 6);
    for (int r = 0; r < kWarpCells; ++r) {
        for (int c = 0; c < kWarpCells; ++c) {
            const std::uint32_t a = r * side + c;
            mesh.indices.insert(mesh.indices.end(), {a, a + 1, a + side, a + 1, a + side + 1, a + side});
        }
    }
    return mesh;
}

QSize warpBakeSize(const QSizeF& size, double* scale)
{
    const double longest = std::max(size.width(), size.height());
    const double s = longest > kWarpBakeMaxSide ? kWarpBakeMaxSide / longest : 1.0;
    if (scale)
        *scale = s;
    const double w = std::round(size.width() * s);
    const double h = std::round(size.height() * s);
    if (!(w > 0 && h > 0))
        return {};
    return QSize(static_cast<int>(w), static_cast<int>(h));
}

QImage renderMeshImage(const raster::TriangleMesh& mesh, const QImage& bitmap, const QSize& size)
{
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    raster::drawTexturedTriangles(out, mesh, bitmap);
    return out;
}

QCoro::Task<std::optional<WarpBake>> bakeImageWarpQuad(ImageWarpQuad quad, QImage bitmap)
{
    if (!quad.isUsable() || bitmap.isNull())
        co_return std::nullopt;
    std::optional<WarpBake> baked = co_await velplat::runOnWorker(&bakeNow, quad, bitmap);
    co_return baked;
}

} // namespace veldc::canvas
