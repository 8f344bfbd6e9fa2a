#include "vel_design_core/src/quick_shape/shape_samplers.h"

#include "vel_design_core/src/quick_shape/shape_measures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace veldc::forma_rapida {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;


// An angle brought into [0, 2 pi).
double wrapPositive(double angle)
{
    double a = std::fmod(angle, kTwoPi);
    if (a < 0)
        a += kTwoPi;
    return a;
}

} // namespace

int sampleCount(double length, double spacing, int minimum)
{
    const double steps = std::ceil(length / spacing);
    if (!(steps >= minimum))
        return minimum;
    return static_cast<int>(std::min<double>(steps, kMaxSamplesPerSpan));
}

std::vector<QPointF> riga(QPointF a, QPointF b, double spacing)
{
    const double length = distance(a, b);
    if (length < spacing)
        return {a, b};
    const int m = sampleCount(length, spacing, 2);
    std::vector<QPointF> out;
    out.reserve(static_cast<std::size_t>(m) + 1);
    for (int i = 0; i <= m; ++i)
        out.push_back(a + (b - a) * (static_cast<double>(i) / m));
    return out;
}

std::vector<QPointF> puntiDellaCurva(const std::vector<QPointF>& c, bool closed, double spacing)
{
    const int n = static_cast<int>(c.size());
    if (n == 2)
        return riga(c[0], c[1], spacing);
    if (n < 2)
        return c;
    const double step = std::max(spacing, 1e-6);
    auto prendi = [&](int k) -> QPointF {
        if (closed)
            return c[static_cast<std::size_t>(((k % n) + n) % n)];
        if (k < 0)
            return 2 * c[0] - c[1];
        if (k >= n)
            return 2 * c[static_cast<std::size_t>(n - 1)] - c[static_cast<std::size_t>(n - 2)];
        return c[static_cast<std::size_t>(k)];
    };
    // Centripetal knots: square roots of the distances, never 0 so coincident points work.
    auto knot = [](QPointF a, QPointF b) { return std::max(std::sqrt(distance(a, b)), 1e-6); };

    std::vector<QPointF> out;
    const int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        const QPointF p0 = prendi(i - 1);
        const QPointF p1 = prendi(i);
        const QPointF p2 = prendi(i + 1);
        const QPointF p3 = prendi(i + 2);
        const double t0 = 0;
        const double t1 = t0 + knot(p0, p1);
        const double t2 = t1 + knot(p1, p2);
        const double t3 = t2 + knot(p2, p3);
        const int m = sampleCount(distance(p1, p2), step, 2);
        for (int j = 0; j < m; ++j) {
            // Barry-Goldman pyramid; the segment's end belongs to the next segment.
            const double t = t1 + j * (t2 - t1) / m;
            const QPointF a1 = ((t1 - t) * p0 + (t - t0) * p1) / (t1 - t0);
            const QPointF a2 = ((t2 - t) * p1 + (t - t1) * p2) / (t2 - t1);
            const QPointF a3 = ((t3 - t) * p2 + (t - t2) * p3) / (t3 - t2);
            const QPointF b1 = ((t2 - t) * a1 + (t - t0) * a2) / (t2 - t0);
            const QPointF b2 = ((t3 - t) * a2 + (t - t1) * a3) / (t3 - t1);
            out.push_back(((t2 - t) * b1 + (t - t1) * b2) / (t2 - t1));
        }
    }
    if (!closed)
        out.push_back(c.back());
    return out;
}

std::vector<QPointF> puntiDellArco(QPointF a, QPointF b, QPointF c, double spacing)
{
    const std::optional<CerchioPerTrePunti> circle = cerchioPerTrePunti(a, b, c);
    if (!circle) {
        std::vector<QPointF> out = riga(a, b, spacing);
        const std::vector<QPointF> second = riga(b, c, spacing);
        out.insert(out.end(), second.begin() + 1, second.end());
        return out;
    }
    const QPointF o = circle->centro;
    const double r = circle->raggio;
    const double alpha0 = std::atan2(a.y() - o.y(), a.x() - o.x());
    double sweep = wrapPositive(std::atan2(c.y() - o.y(), c.x() - o.x()) - alpha0);
    const double middle = wrapPositive(std::atan2(b.y() - o.y(), b.x() - o.x()) - alpha0);
    // Go the other way round when that is the way that passes through the middle point.
    if (sweep < middle)
        sweep -= kTwoPi;
    const double step = std::max(spacing, 1e-6);
    const int m = sampleCount(std::abs(sweep) * r, step, 8);
    std::vector<QPointF> out;
    out.reserve(static_cast<std::size_t>(m) + 1);
    for (int i = 0; i <= m; ++i) {
        const double angle = alpha0 + i * sweep / m;
        out.emplace_back(o.x() + r * std::cos(angle), o.y() + r * std::sin(angle));
    }
    return out;
}

} // namespace veldc::forma_rapida
