#pragma once
// The wrist holding the needle bar: one bar angle per stroke that starts as the direction of
// travel and afterwards follows only straight stretches of path, treating the bar as an axis
// (reversing the travel does not flip it). Radians, canvas space, y downwards.

#include <QPointF>

#include <deque>
#include <optional>
#include <vector>

namespace veldc {

class BarraDelPolso {
public:
    // Advances the bar by the segment from `from` to `to`; the angle after the step, absent
    // while no segment has been long enough to set one.
    std::optional<double> avanza(QPointF from, QPointF to);

    std::optional<double> angle() const { return m_angle; }

    // The signed difference between the axes of angles a and b, in (-pi/2, pi/2].
    static double scartoAssi(double a, double b);

private:
    std::optional<double> m_angle;
    double m_settleDistance = 0;
    std::deque<QPointF> m_window;
    std::deque<double> m_segmentLengths;
};

// The bar angle at every point of a stroke path, or none when the path never set one.
std::optional<std::vector<double>> angoliBarraDelTratto(const std::vector<QPointF>& points);

} // namespace veldc
