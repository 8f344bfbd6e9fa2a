#include "vel_design_core/src/raster/textured_triangles.h"

#include "vel_design_core/src/raster/raster_error.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace veldc::raster {

namespace {

// Positions are snapped to 1/256 pixel so that edge tests are exact integers: two triangles
// sharing an edge then agree bit for bit on which pixel centres lie on it.
constexpr int kSubBits = 8;
constexpr double kSub = 1 << kSubBits;

struct FixedPoint {
    std::int64_t x, y;
};

// The texture, premultiplied, with bilinear clamp sampling in 8-bit fixed point.
class Sampler {
public:
    explicit Sampler(const QImage& texture)
        : m_image(texture.format() == QImage::Format_ARGB32_Premultiplied
                      ? texture
                      : texture.convertToFormat(QImage::Format_ARGB32_Premultiplied))
        , m_w(m_image.width())
        , m_h(m_image.height())
    {
    }

    QRgb sample(double u, double v) const
    {
        // Texel centres sit at half-integers.
        const double sx = u - 0.5;
        const double sy = v - 0.5;
        // Weights rounded to 1/256, so a coordinate a hair off a texel centre samples it exactly.
        const double gx = std::round(sx * 256.0);
        const double gy = std::round(sy * 256.0);
        const double fx0 = std::floor(gx / 256.0);
        const double fy0 = std::floor(gy / 256.0);
        const int fx = static_cast<int>(gx - fx0 * 256.0);
        const int fy = static_cast<int>(gy - fy0 * 256.0);
        const int x0 = clampX(fx0);
        const int x1 = clampX(fx0 + 1);
        const int y0 = clampY(fy0);
        const int y1 = clampY(fy0 + 1);
        const auto* row0 = reinterpret_cast<const QRgb*>(m_image.constScanLine(y0));
        const auto* row1 = reinterpret_cast<const QRgb*>(m_image.constScanLine(y1));
        const QRgb p00 = row0[x0], p10 = row0[x1], p01 = row1[x0], p11 = row1[x1];
        const int wx0 = 256 - fx, wy0 = 256 - fy;
        const auto mix = [&](int shift) {
            const int c00 = (p00 >> shift) & 0xff, c10 = (p10 >> shift) & 0xff;
            const int c01 = (p01 >> shift) & 0xff, c11 = (p11 >> shift) & 0xff;
            const int top = c00 * wx0 + c10 * fx;
            const int bottom = c01 * wx0 + c11 * fx;
            return static_cast<QRgb>((top * wy0 + bottom * fy + 32768) >> 16);
        };
        return (mix(24) << 24) | (mix(16) << 16) | (mix(8) << 8) | mix(0);
    }

private:
    int clampX(double x) const { return static_cast<int>(std::clamp(x, 0.0, double(m_w - 1))); }
    int clampY(double y) const { return static_cast<int>(std::clamp(y, 0.0, double(m_h - 1))); }

    QImage m_image;
    int m_w;
    int m_h;
};

struct Vertex {
    QPointF device; // target pixels
    FixedPoint fixed;
    QPointF tex;
};

// An edge A->B owns the pixel centres lying exactly on it when it runs downwards, or
// leftwards when horizontal; the same edge walked the other way (by the neighbouring
// triangle) then does not.
inline bool ownsBoundary(const FixedPoint& a, const FixedPoint& b)
{
    const std::int64_t dy = b.y - a.y;
    return dy > 0 || (dy == 0 && b.x < a.x);
}

void fillTriangle(QImage& target, const QRect& clip, Vertex v0, Vertex v1, Vertex v2, const Sampler& sampler,
                  float opacity, BlendMode mode, std::vector<QRgb>& span)
{
    auto area2 = [](const FixedPoint& a, const FixedPoint& b, const FixedPoint& c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    std::int64_t area = area2(v0.fixed, v1.fixed, v2.fixed);
    if (area == 0)
        return;
    if (area < 0) {
        std::swap(v1, v2);
        area = -area;
    }

    // Affine map from device pixels to texture coordinates, from the unsnapped positions.
    const double x0 = v0.device.x(), y0 = v0.device.y();
    const double ax = v1.device.x() - x0, ay = v1.device.y() - y0;
    const double bx = v2.device.x() - x0, by = v2.device.y() - y0;
    const double det = ax * by - ay * bx;
    if (std::fabs(det) < 1e-12)
        return;
    const double du1 = v1.tex.x() - v0.tex.x(), dv1 = v1.tex.y() - v0.tex.y();
    const double du2 = v2.tex.x() - v0.tex.x(), dv2 = v2.tex.y() - v0.tex.y();
    // Barycentric s = (by*px - bx*py)/det, t = (-ay*px + ax*py)/det for p relative to v0.
    const double dudx = (du1 * by - du2 * ay) / det;
    const double dudy = (-du1 * bx + du2 * ax) / det;
    const double dvdx = (dv1 * by - dv2 * ay) / det;
    const double dvdy = (-dv1 * bx + dv2 * ax) / det;

    const FixedPoint p[3] = {v0.fixed, v1.fixed, v2.fixed};
    const std::int64_t minX = std::min({p[0].x, p[1].x, p[2].x});
    const std::int64_t maxX = std::max({p[0].x, p[1].x, p[2].x});
    const std::int64_t minY = std::min({p[0].y, p[1].y, p[2].y});
    const std::int64_t maxY = std::max({p[0].y, p[1].y, p[2].y});
    const int left = std::max<std::int64_t>(clip.left(), minX >> kSubBits);
    const int right = std::min<std::int64_t>(clip.right(), (maxX >> kSubBits) + 1);
    const int top = std::max<std::int64_t>(clip.top(), minY >> kSubBits);
    const int bottom = std::min<std::int64_t>(clip.bottom(), (maxY >> kSubBits) + 1);
    if (left > right || top > bottom)
        return;

    // Edge i runs from p[i] to p[(i+1)%3]; inside means every edge function is positive, or
    // zero on an edge that owns its boundary.
    std::int64_t stepX[3], threshold[3];
    for (int i = 0; i < 3; ++i) {
        const FixedPoint& a = p[i];
        const FixedPoint& b = p[(i + 1) % 3];
        stepX[i] = -(b.y - a.y) * static_cast<std::int64_t>(kSub);
        threshold[i] = ownsBoundary(a, b) ? 0 : 1;
    }
    const auto edgeAt = [&](int i, std::int64_t px, std::int64_t py) {
        const FixedPoint& a = p[i];
        const FixedPoint& b = p[(i + 1) % 3];
        return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
    };

    const std::int64_t half = static_cast<std::int64_t>(kSub) / 2;
    for (int y = top; y <= bottom; ++y) {
        const std::int64_t py = (static_cast<std::int64_t>(y) << kSubBits) + half;
        const std::int64_t px = (static_cast<std::int64_t>(left) << kSubBits) + half;
        std::int64_t e[3] = {edgeAt(0, px, py), edgeAt(1, px, py), edgeAt(2, px, py)};
        int spanStart = -1;
        int spanEnd = -1;
        for (int x = left; x <= right; ++x) {
            const bool inside = e[0] >= threshold[0] && e[1] >= threshold[1] && e[2] >= threshold[2];
            if (inside) {
                if (spanStart < 0)
                    spanStart = x;
                spanEnd = x + 1;
            } else if (spanStart >= 0) {
                break; // a triangle's row is one run
            }
            e[0] += stepX[0];
            e[1] += stepX[1];
            e[2] += stepX[2];
        }
        if (spanStart < 0)
            continue;
        const int n = spanEnd - spanStart;
        span.resize(static_cast<size_t>(n));
        const double cy = y + 0.5 - y0;
        for (int i = 0; i < n; ++i) {
            const double cx = spanStart + i + 0.5 - x0;
            const double u = v0.tex.x() + dudx * cx + dudy * cy;
            const double v = v0.tex.y() + dvdx * cx + dvdy * cy;
            span[static_cast<size_t>(i)] = sampler.sample(u, v);
        }
        auto* line = reinterpret_cast<QRgb*>(target.scanLine(y)) + spanStart;
        compositeRow(mode, span.data(), line, n, opacity);
    }
}

} // namespace

void drawTexturedTriangles(QImage& target, const TriangleMesh& mesh, const QImage& texture,
                           const TriangleDrawOptions& options)
{
    if (target.format() != QImage::Format_ARGB32_Premultiplied)
        throw RasterError("textured triangles: the target must be premultiplied ARGB32");
    if (mesh.positions.size() != mesh.texCoords.size())
        throw RasterError("textured triangles: positions and texture coordinates differ in count");
    for (const std::uint32_t index : mesh.indices) {
        if (index >= mesh.positions.size())
            throw RasterError("textured triangles: index out of range");
    }
    if (texture.isNull() || texture.width() <= 0 || texture.height() <= 0)
        return;
    const QRect clip = options.clip.isNull() ? target.rect() : options.clip.intersected(target.rect());
    if (clip.isEmpty())
        return;
    const float opacity = effectiveOpacity(options.opacity);

    const Sampler sampler(texture);
    // Vertices far outside any image would overflow the fixed-point edge tests.
    constexpr double kLimit = 1 << 22;
    std::vector<Vertex> vertices;
    vertices.reserve(mesh.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const QPointF d = options.transform.map(mesh.positions[i]);
        const double x = std::clamp(d.x(), -kLimit, kLimit);
        const double y = std::clamp(d.y(), -kLimit, kLimit);
        vertices.push_back({QPointF(x, y),
                            {static_cast<std::int64_t>(std::llround(x * kSub)),
                             static_cast<std::int64_t>(std::llround(y * kSub))},
                            mesh.texCoords[i]});
    }
    std::vector<QRgb> span;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        fillTriangle(target, clip, vertices[mesh.indices[t]], vertices[mesh.indices[t + 1]],
                     vertices[mesh.indices[t + 2]], sampler, opacity, options.mode, span);
    }
}

} // namespace veldc::raster
