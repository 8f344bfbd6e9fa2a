#include "vel_design_core/src/quick_shape/shape_recognizer.h"

#include "vel_design_core/src/quick_shape/shape_measures.h"
#include "vel_design_core/src/quick_shape/shape_samplers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace veldc::forma_rapida {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTiny = 0.000001;
// Edges within about 6 degrees of an axis give an axis-aligned rectangle.
constexpr double kAxisSnap = 0.105;

QPointF turned(double u, double v, double theta)
{
    // Back from the rotated frame: the inverse of u = x cos + y sin, v = -x sin + y cos.
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    return QPointF(u * c - v * s, u * s + v * c);
}

std::vector<QPointF> aroundEllipse(QPointF c, QPointF u, QPointF v, int n)
{
    std::vector<QPointF> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double a = 2 * kPi * i / n;
        out.push_back(c + u * std::cos(a) + v * std::sin(a));
    }
    return out;
}

} // namespace

double ShapeRecognizer::polygonArea(const std::vector<QPointF>& points)
{
    const std::size_t n = points.size();
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF& a = points[i];
        const QPointF& b = points[(i + 1) % n];
        sum += a.x() * b.y() - b.x() * a.y();
    }
    if (sum == 0)
        return 0;
    return std::abs(sum) / 2;
}

std::optional<RotatedRectFit> ShapeRecognizer::fitRotatedRect(const std::vector<QPointF>& outline, double minFillRatio)
{
    const std::size_t n = outline.size();
    if (n < 3)
        return std::nullopt;
    const double polygon = polygonArea(outline);
    if (polygon < kTiny)
        return std::nullopt;

    std::optional<RotatedRectFit> best;
    double bestTheta = 0;
    double bestMinU = 0;
    double bestMinV = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF& a = outline[i];
        const QPointF& b = outline[(i + 1) % n];
        if (distance(a, b) < kTiny)
            continue;
        double theta = std::fmod(std::atan2(b.y() - a.y(), b.x() - a.x()), kPi / 2);
        if (std::abs(theta) < kAxisSnap || std::abs(std::abs(theta) - kPi / 2) < kAxisSnap)
            theta = 0;
        const double c = std::cos(theta);
        const double s = std::sin(theta);
        double minU = std::numeric_limits<double>::infinity();
        double minV = minU;
        double maxU = -minU;
        double maxV = -minU;
        for (const QPointF& p : outline) {
            const double u = p.x() * c + p.y() * s;
            const double v = -p.x() * s + p.y() * c;
            minU = std::min(minU, u);
            maxU = std::max(maxU, u);
            minV = std::min(minV, v);
            maxV = std::max(maxV, v);
        }
        const double area = (maxU - minU) * (maxV - minV);
        // Strictly smaller only, so among equal areas the earliest edge wins.
        if (!best || area < best->area) {
            best = RotatedRectFit{{}, maxU - minU, maxV - minV, area};
            bestTheta = theta;
            bestMinU = minU;
            bestMinV = minV;
        }
    }
    if (!best || best->area < kTiny || polygon / best->area < minFillRatio)
        return std::nullopt;
    const double maxU = bestMinU + best->width;
    const double maxV = bestMinV + best->height;
    best->corners = {turned(bestMinU, bestMinV, bestTheta), turned(maxU, bestMinV, bestTheta),
                     turned(maxU, maxV, bestTheta), turned(bestMinU, maxV, bestTheta)};
    return best;
}

std::vector<QPointF> ShapeRecognizer::sampleStrokePoints(const QuickShapeGeometry& geometry, double spacing)
{
    const std::vector<QPointF>& cp = geometry.controlPoints;
    switch (geometry.kind) {
    case QuickShapeKind::line:
        if (cp.size() >= 2)
            return riga(cp[0], cp[1], spacing);
        return cp;
    case QuickShapeKind::circle: {
        if (cp.size() < 2)
            return cp;
        const double r = distance(cp[0], cp[1]);
        const int n = sampleCount(2 * kPi * r, spacing, 12);
        return aroundEllipse(cp[0], QPointF(r, 0), QPointF(0, r), n);
    }
    case QuickShapeKind::ellipse: {
        if (cp.size() < 3)
            return cp;
        const QPointF u = cp[1] - cp[0];
        const QPointF v = cp[2] - cp[0];
        const double a = std::hypot(u.x(), u.y());
        const double b = std::hypot(v.x(), v.y());
        // Ramanujan's second approximation of the perimeter.
        const double h = (a - b) * (a - b) / std::max((a + b) * (a + b), 0.000000001);
        const double perimeter = kPi * (a + b) * (1 + 3 * h / (10 + std::sqrt(4 - 3 * h)));
        return aroundEllipse(cp[0], u, v, sampleCount(perimeter, spacing, 16));
    }
    case QuickShapeKind::rect:
    case QuickShapeKind::square:
    case QuickShapeKind::triangle:
    case QuickShapeKind::polygon: {
        if (cp.size() < 2)
            return cp;
        std::vector<QPointF> out;
        const std::size_t edges = geometry.closed ? cp.size() : cp.size() - 1;
        for (std::size_t i = 0; i < edges; ++i) {
            // Each edge whole: a shared corner appears twice in a row.
            const std::vector<QPointF> edge = riga(cp[i], cp[(i + 1) % cp.size()], spacing);
            out.insert(out.end(), edge.begin(), edge.end());
        }
        return out;
    }
    case QuickShapeKind::polyline: {
        std::vector<QPointF> out = cp;
        if (geometry.closed && cp.size() > 2)
            out.push_back(cp.front());
        return out;
    }
    case QuickShapeKind::arc:
        if (cp.size() >= 3)
            return puntiDellArco(cp[0], cp[1], cp[2], spacing);
        return cp;
    case QuickShapeKind::curve:
        return puntiDellaCurva(cp, geometry.closed, spacing);
    }
    return cp;
}

} // namespace veldc::forma_rapida
