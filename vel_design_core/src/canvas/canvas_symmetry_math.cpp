#include "vel_design_core/src/canvas/canvas_symmetry_math.h"

#include <cmath>
#include <numbers>

namespace veldc::canvas {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// Mirror of a vector stroke or a turn, applied to every point of a stroke of either kind.
template <typename Stroke, typename Copy>
std::vector<std::shared_ptr<Stroke>> variants(const std::shared_ptr<Stroke>& s, const CanvasSymmetryConfig& c,
                                              const Copy& copy)
{
    std::vector<std::shared_ptr<Stroke>> out{s};
    if (c.axes < 2) {
        if (c.vertical)
            out.push_back(std::make_shared<Stroke>(copy.mirror(*out[0], true)));
        if (c.horizontal) {
            const std::size_t n = out.size();
            for (std::size_t i = 0; i < n; ++i)
                out.push_back(std::make_shared<Stroke>(copy.mirror(*out[i], false)));
        }
        return out;
    }
    const int n = c.axes;
    for (int i = 1; i < n; ++i)
        out.push_back(std::make_shared<Stroke>(copy.turn(*s, i * 2 * std::numbers::pi / n)));
    if (c.mandala) {
        auto m = std::make_shared<Stroke>(copy.mirror(*s, false));
        out.push_back(m);
        for (int i = 1; i < n; ++i)
            out.push_back(std::make_shared<Stroke>(copy.turn(*m, i * 2 * std::numbers::pi / n)));
    }
    return out;
}

struct StrokeCopies {
    const CanvasSymmetryConfig& c;
    DrawStroke mirror(const DrawStroke& s, bool vertical) const
    {
        return mirrorStrokeAcrossAxis(s, c.center, vertical, c.angle);
    }
    DrawStroke turn(const DrawStroke& s, double theta) const
    {
        return rotateStrokeAround(s, c.center.x(), c.center.y(), theta);
    }
};

struct MachineCopies {
    const CanvasSymmetryConfig& c;
    MachineStroke mirror(const MachineStroke& s, bool vertical) const
    {
        return mirrorMachineStrokeAcrossAxis(s, c.center, vertical, c.angle);
    }
    MachineStroke turn(const MachineStroke& s, double theta) const
    {
        return rotateMachineStrokeAround(s, c.center.x(), c.center.y(), theta);
    }
};

// Halves away from zero, as the angle read-out rounds.
double roundHalfAway(double x)
{
    return std::round(x);
}

} // namespace

QPointF mirrorSymmetryPoint(const QPointF& p, const QPointF& center, bool vertical, double angle)
{
    const double ca = std::cos(angle);
    const double sa = std::sin(angle);
    const QPointF d = p - center;
    double x = d.x() * ca + d.y() * sa;
    double y = -d.x() * sa + d.y() * ca;
    if (vertical)
        x = -x;
    else
        y = -y;
    return center + QPointF(x * ca - y * sa, x * sa + y * ca);
}

QPointF rotateSymmetryPoint(const QPointF& p, double cx, double cy, double theta)
{
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const double dx = p.x() - cx;
    const double dy = p.y() - cy;
    return QPointF(cx + dx * c - dy * s, cy + dx * s + dy * c);
}

DrawStroke mirrorStrokeAcrossAxis(const DrawStroke& stroke, const QPointF& center, bool vertical, double angle)
{
    std::vector<StrokePoint> points;
    points.reserve(stroke.points.size());
    for (const StrokePoint& p : stroke.points)
        points.push_back(p.spostato(mirrorSymmetryPoint(p.position, center, vertical, angle)));
    DrawStroke::Changes changes;
    changes.points = std::move(points);
    return stroke.copyWith(std::move(changes));
}

MachineDot mirrorMachineDot(const MachineDot& dot, const QPointF& center, bool vertical, double angle)
{
    MachineDot out = dot;
    out.position = mirrorSymmetryPoint(dot.position, center, vertical, angle);
    out.angle = vertical ? std::numbers::pi - dot.angle : -dot.angle;
    return out;
}

MachineStroke mirrorMachineStrokeAcrossAxis(const MachineStroke& stroke, const QPointF& center, bool vertical,
                                            double angle)
{
    std::vector<MachineDot> dots;
    dots.reserve(stroke.dots.size());
    for (const MachineDot& d : stroke.dots)
        dots.push_back(mirrorMachineDot(d, center, vertical, angle));
    return MachineStroke(std::move(dots), stroke.color);
}

DrawStroke rotateStrokeAround(const DrawStroke& stroke, double cx, double cy, double theta)
{
    std::vector<StrokePoint> points;
    points.reserve(stroke.points.size());
    for (const StrokePoint& p : stroke.points)
        points.push_back(p.spostato(rotateSymmetryPoint(p.position, cx, cy, theta), p.azimuth + theta));
    DrawStroke::Changes changes;
    changes.points = std::move(points);
    return stroke.copyWith(std::move(changes));
}

MachineStroke rotateMachineStrokeAround(const MachineStroke& stroke, double cx, double cy, double theta)
{
    std::vector<MachineDot> dots;
    dots.reserve(stroke.dots.size());
    for (const MachineDot& d : stroke.dots) {
        MachineDot out = d;
        out.position = rotateSymmetryPoint(d.position, cx, cy, theta);
        out.angle = d.angle + theta;
        dots.push_back(out);
    }
    return MachineStroke(std::move(dots), stroke.color);
}

std::vector<DrawStrokePtr> symmetryStrokeVariants(const DrawStrokePtr& stroke, const CanvasSymmetryConfig& config)
{
    return variants(stroke, config, StrokeCopies{config});
}

std::vector<MachineStrokePtr> symmetryMachineVariants(const MachineStrokePtr& stroke,
                                                      const CanvasSymmetryConfig& config)
{
    return variants(stroke, config, MachineCopies{config});
}

double giroSimmetriaAScatti(double angle)
{
    const double step = 15 * kDegree;
    const double snapped = roundHalfAway(angle / step) * step;
    return std::abs(angle - snapped) <= 4 * kDegree + 1e-12 ? snapped : angle;
}

int gradiGiroSimmetria(double angle)
{
    const double degrees = roundHalfAway(angle * 180.0 / std::numbers::pi);
    double m = std::fmod(degrees, 360.0);
    if (m < 0)
        m += 360.0;
    return static_cast<int>(m) % 360;
}

} // namespace veldc::canvas
