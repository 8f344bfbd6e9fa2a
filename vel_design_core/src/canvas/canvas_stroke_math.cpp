#include "vel_design_core/src/canvas/canvas_stroke_math.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace veldc::canvas {

namespace {

double segmentLength(const StrokePoint& a, const StrokePoint& b)
{
    return std::hypot(b.position.x() - a.position.x(), b.position.y() - a.position.y());
}

} // namespace

double smoothstep01(double x)
{
    const double u = std::clamp(x, 0.0, 1.0);
    return u * u * (3 - 2 * u);
}

double StudioPressureCurve::apply(double pressure)
{
    return 0.22 + 0.78 * smoothstep01(pressure);
}

double taperFactor(double t, double start, double end)
{
    double factor = 1;
    if (start > 0 && t < start)
        factor = std::min(1.0, smoothstep01(t / start));
    if (end > 0 && t > 1 - end)
        factor = std::min(factor, smoothstep01((1 - t) / end));
    return factor;
}

double vectorSegmentStrokeWidth(bool pressureWidth, double width, double pressure, double taper, double tilt,
                                double widthScale)
{
    const double base = pressureWidth ? width * (0.24 + 0.76 * StudioPressureCurve::apply(pressure)) : width;
    return std::clamp(base * (1 + 0.18 * tilt) * taper * widthScale, 0.3, 240.0);
}

double vectorLiveStrokeWidth(const DrawStroke& stroke)
{
    const std::vector<StrokePoint>& pts = stroke.points;
    if (pts.empty())
        return 0.3;
    if (pts.size() == 1)
        return vectorSegmentStrokeWidth(stroke.pressureWidth, stroke.width, pts[0].pressure, 1, pts[0].tilt,
                                        stroke.widthScale);
    double total = 0;
    for (std::size_t k = 0; k + 1 < pts.size(); ++k)
        total += segmentLength(pts[k], pts[k + 1]);
    const auto widthOf = [&](std::size_t k, double taper) {
        return vectorSegmentStrokeWidth(stroke.pressureWidth, stroke.width,
                                        (pts[k].pressure + pts[k + 1].pressure) / 2, taper,
                                        (pts[k].tilt + pts[k + 1].tilt) / 2, stroke.widthScale);
    };
    if (total < 1e-6) {
        double sum = 0;
        for (std::size_t k = 0; k + 1 < pts.size(); ++k)
            sum += widthOf(k, 1);
        return sum / static_cast<double>(pts.size() - 1);
    }
    double before = 0;
    double weighted = 0;
    for (std::size_t k = 0; k + 1 < pts.size(); ++k) {
        const double l = segmentLength(pts[k], pts[k + 1]);
        const double t = (before + l / 2) / total;
        const double taper = stroke.pressureWidth ? taperFactor(t, 0.1, 0.14) : 1.0;
        weighted += widthOf(k, taper) * l;
        before += l;
    }
    return std::clamp(weighted / total, 0.3, 240.0);
}

QPainterPath smoothPath(const std::vector<StrokePoint>& points, double smoothing)
{
    QPainterPath path;
    if (points.empty())
        return path;
    path.moveTo(points[0].position);
    const std::size_t n = points.size();
    if (n == 1)
        return path;
    if (n == 2 || smoothing <= 0.001) {
        for (std::size_t i = 1; i < n; ++i)
            path.lineTo(points[i].position);
        return path;
    }
    const double f = (1 - smoothing) / 6;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const QPointF prev = points[i == 0 ? 0 : i - 1].position;
        const QPointF a = points[i].position;
        const QPointF b = points[i + 1].position;
        const QPointF next = points[std::min(i + 2, n - 1)].position;
        path.cubicTo(a + (b - prev) * f, b - (next - a) * f, b);
    }
    return path;
}

QColor strokeEffectiveColor(const DrawStroke& stroke)
{
    QColor color = stroke.color.toRgb();
    const double alpha = color.alphaF() * stroke.opacityScale;
    color.setAlphaF(static_cast<float>(std::isnan(alpha) ? 0.02 : std::clamp(alpha, 0.02, 1.0)));
    return color;
}

double vectorGrainNoise(const QPointF& point)
{
    if (!std::isfinite(point.x()) || !std::isfinite(point.y()))
        return 0;
    // Wrapping 32-bit products; only the low 31 bits count.
    const auto u = static_cast<std::uint32_t>(static_cast<std::int64_t>(std::floor(point.x() * 0.25)));
    const auto v = static_cast<std::uint32_t>(static_cast<std::int64_t>(std::floor(point.y() * 0.25)));
    const std::uint32_t h = ((u * 374761393u) ^ (v * 668265263u)) & 0x7fffffffu;
    return (h % 10001u) / 10000.0;
}

double speedFadedOpacity(double opacity, double length)
{
    const double v = std::clamp(length / 22, 0.0, 1.0);
    return std::clamp(opacity * (1 - 0.45 * smoothstep01(v)), 0.1, 1.0);
}

} // namespace veldc::canvas
