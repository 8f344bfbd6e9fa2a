#include "vel_design_core/src/barra_del_polso.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace veldc {

namespace {


// A window only ever needs a few dozen points for real pointer input; this cap keeps a stored
// path of sub-pixel steps from making every step scan an enormous window.
constexpr std::size_t kMaxWindowPoints = 4096;

double flooredMod(double value, double modulus)
{
    const double r = std::fmod(value, modulus);
    return r < 0 ? r + modulus : r;
}

double wrapTurn(double turn) { return flooredMod(turn + std::numbers::pi, 2 * std::numbers::pi) - std::numbers::pi; }

} // namespace

double BarraDelPolso::scartoAssi(double a, double b)
{
    const double d = flooredMod(a - b, std::numbers::pi);
    return d > std::numbers::pi / 2 ? d - std::numbers::pi : d;
}

std::optional<double> BarraDelPolso::avanza(QPointF from, QPointF to)
{
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y();
    const double length = std::hypot(dx, dy);
    if (!(length >= 1e-9))
        return m_angle;
    const double heading = std::atan2(dy, dx);

    if (m_settleDistance < 2) {
        m_settleDistance += length;
        m_angle = heading;
        m_window.clear();
        m_window.push_back(to);
        m_segmentLengths.clear();
        return heading;
    }

    if (m_window.empty())
        m_window.push_back(from);
    m_window.push_back(to);
    m_segmentLengths.push_back(length);

    double total = 0;
    for (const double segment : m_segmentLengths)
        total += segment;
    while (m_segmentLengths.size() >= 2
           && (total - m_segmentLengths.front() >= 24 || m_window.size() > kMaxWindowPoints)) {
        total -= m_segmentLengths.front();
        m_segmentLengths.pop_front();
        m_window.pop_front();
    }
    if (total < 12)
        return m_angle;

    double turns = 0;
    for (std::size_t i = 0; i + 2 < m_window.size(); ++i) {
        const QPointF& p0 = m_window[i];
        const QPointF& p1 = m_window[i + 1];
        const QPointF& p2 = m_window[i + 2];
        const double turn = std::atan2(p2.y() - p1.y(), p2.x() - p1.x()) - std::atan2(p1.y() - p0.y(), p1.x() - p0.x());
        turns += std::abs(wrapTurn(turn));
    }
    if (turns > 0.025 * total)
        return m_angle;

    const QPointF first = m_window.front();
    const QPointF last = m_window.back();
    const double chord = std::atan2(last.y() - first.y(), last.x() - first.x());
    const double current = m_angle.value_or(chord);
    const double delta = scartoAssi(chord, current);
    const double gain = std::min(length / 8, 1.0);
    m_angle = current + delta * gain;
    return m_angle;
}

std::optional<std::vector<double>> angoliBarraDelTratto(const std::vector<QPointF>& points)
{
    std::vector<std::optional<double>> slots(points.size());
    BarraDelPolso bar;
    for (std::size_t i = 1; i < points.size(); ++i)
        slots[i] = bar.avanza(points[i - 1], points[i]);
    const auto first = std::find_if(slots.begin(), slots.end(), [](const auto& slot) { return slot.has_value(); });
    if (first == slots.end())
        return std::nullopt;
    std::vector<double> angles;
    angles.reserve(points.size());
    double carried = **first;
    for (const auto& slot : slots) {
        if (slot)
            carried = *slot;
        angles.push_back(carried);
    }
    return angles;
}

} // namespace veldc
