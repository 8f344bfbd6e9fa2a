#include "vel_design_core/src/machine_stroke_analysis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace veldc {

namespace {

// Rounded half away from zero and kept within 0..100.
double score(double value)
{
    return std::clamp(static_cast<double>(roundHalfAway(value)), 0.0, 100.0);
}

// The mean position of one point's window, two points either side where they exist.
struct Pt {
    double x = 0;
    double y = 0;
};

Pt windowCentre(const std::vector<StrokePoint>& points, std::size_t i)
{
    const std::size_t first = i >= 2 ? i - 2 : 0;
    const std::size_t last = std::min(points.size() - 1, i + 2);
    Pt c;
    for (std::size_t k = first; k <= last; ++k) {
        c.x += points[k].position.x();
        c.y += points[k].position.y();
    }
    const double count = static_cast<double>(last - first + 1);
    c.x /= count;
    c.y /= count;
    return c;
}

std::vector<double> normalisedSeries(const std::vector<double>& values)
{
    double largest = 1e-9;
    for (double v : values)
        largest = std::max(largest, v);
    std::vector<double> out;
    out.reserve(values.size());
    for (double v : values)
        out.push_back(std::clamp(v / largest, 0.0, 1.0));
    return out;
}

} // namespace

MachineStrokeAnalysis analyzeStroke(const DrawStroke& stroke)
{
    const std::vector<StrokePoint>& p = stroke.points;
    const std::size_t n = p.size();
    MachineStrokeAnalysis a;
    a.pointCount = static_cast<int>(n);
    if (n < 2) {
        // Too little to grade: full marks, the lone pressure kept as stored.
        if (n == 1)
            a.pressures.push_back(p.front().pressure);
        return a;
    }

    // Pressure: variation coefficient of the clamped pressures (population deviation).
    a.pressures.reserve(n);
    double sum = 0;
    for (const StrokePoint& point : p) {
        const double q = std::clamp(point.pressure, 0.0, 1.0);
        a.pressures.push_back(q);
        sum += q;
    }
    const double mean = sum / static_cast<double>(n);
    double squares = 0;
    for (double q : a.pressures)
        squares += (q - mean) * (q - mean);
    const double sd = std::sqrt(squares / static_cast<double>(n));
    const double variation = mean > 0.000001 ? sd / mean : 0.0;
    a.pressureScore = score(100 * (1 - std::clamp(2.5 * variation, 0.0, 1.0)));

    // Segments: length and direction of each.
    std::vector<double> len(n, 0.0);
    std::vector<double> dir(n, 0.0);
    for (std::size_t i = 1; i < n; ++i) {
        const double dx = p[i].position.x() - p[i - 1].position.x();
        const double dy = p[i].position.y() - p[i - 1].position.y();
        len[i] = std::hypot(dx, dy);
        dir[i] = (dx == 0 && dy == 0) ? 0.0 : std::atan2(dy, dx);
        a.lengthPx += len[i];
    }

    // Fluidity: root mean square of the turn per unit of length at each joint.
    std::vector<double> turns;
    turns.reserve(n > 2 ? n - 2 : 0);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        double d = std::abs(dir[i + 1] - dir[i]);
        if (d > std::numbers::pi)
            d = 2 * std::numbers::pi - d;
        turns.push_back(d / std::max(0.5, len[i] + len[i + 1]));
    }
    double rms = 0;
    if (!turns.empty()) {
        double s = 0;
        for (double t : turns)
            s += t * t;
        rms = std::sqrt(s / static_cast<double>(turns.size()));
    }
    a.fluidityScore = score(100 * (1 - std::clamp((rms - 0.005) / 0.075, 0.0, 1.0)));

    // Tremor: mean distance from the local mean path, against the drawn width.
    std::vector<double> dev;
    dev.reserve(n);
    double devSum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Pt c = windowCentre(p, i);
        const double d = std::hypot(p[i].position.x() - c.x, p[i].position.y() - c.y);
        dev.push_back(d);
        devSum += d;
    }
    const double width = std::max(1.0, stroke.width * stroke.widthScale);
    const double t = devSum / static_cast<double>(n) / width * 2.4;
    a.tremorScore = score(100 * (1 - std::clamp(t, 0.0, 1.0)));

    a.overallScore = score(0.35 * a.pressureScore + 0.35 * a.fluidityScore + 0.30 * a.tremorScore);
    a.turnSeries = normalisedSeries(turns);
    a.deviationSeries = normalisedSeries(dev);
    return a;
}

MachineStrokeAnalysis applyDebugBaseline(MachineStrokeAnalysis a, const std::vector<MachineStrokeAnalysis>& baseline)
{
    if (baseline.empty())
        return a;
    std::vector<double> means;
    means.reserve(baseline.size());
    for (const MachineStrokeAnalysis& b : baseline)
        means.push_back(meanPressure01(b));
    std::sort(means.begin(), means.end());
    const double median = means[means.size() / 2];
    if (std::abs(meanPressure01(a) - median) > 0.085 || a.pressureScore < 56 || a.fluidityScore < 50)
        return a;
    const double raised = std::clamp(a.overallScore + 13, 0.0, 94.0);
    if (raised <= a.overallScore + 0.5)
        return a;
    a.overallScore = raised;
    return a;
}

MachineStrokeAnalysis analyzeStrokeWithDebugBaseline(const DrawStroke& stroke,
                                                     const std::vector<MachineStrokeAnalysis>& baseline)
{
    return applyDebugBaseline(analyzeStroke(stroke), baseline);
}

double meanPressure01(const MachineStrokeAnalysis& analysis)
{
    if (analysis.pressures.empty())
        return 0.5;
    double sum = 0;
    for (double q : analysis.pressures)
        sum += q;
    return sum / static_cast<double>(analysis.pressures.size());
}

bool pressureMeanInTeachingBand(const MachineStrokeAnalysis& analysis)
{
    const double m = meanPressure01(analysis);
    return m >= 0.42 && m <= 0.62;
}

double blowoutRatioFromDots(const std::vector<bool>& blowouts)
{
    if (blowouts.empty())
        return 0;
    const auto count = std::count(blowouts.begin(), blowouts.end(), true);
    return static_cast<double>(count) / static_cast<double>(blowouts.size());
}

double blowoutRatioFromDots(const std::vector<MachineDot>& dots)
{
    std::vector<bool> flags;
    flags.reserve(dots.size());
    for (const MachineDot& dot : dots)
        flags.push_back(dot.blowout);
    return blowoutRatioFromDots(flags);
}

QStringList machineCoachingTipKeys(const MachineStrokeAnalysis& analysis, double blowoutRatio)
{
    QStringList keys;
    if (blowoutRatio > 0.35)
        keys << QStringLiteral("design.machine_tip_blowout");
    if (analysis.pressureScore < 52)
        keys << QStringLiteral("design.machine_tip_pressure");
    if (analysis.fluidityScore < 52)
        keys << QStringLiteral("design.machine_tip_fluidity");
    if (analysis.tremorScore < 52)
        keys << QStringLiteral("design.machine_tip_tremor");
    if (!pressureMeanInTeachingBand(analysis) && analysis.pressureScore >= 45)
        keys << QStringLiteral("design.machine_tip_depth_band");
    if (analysis.overallScore >= 82 && keys.size() <= 1)
        keys << QStringLiteral("design.machine_tip_excellent");
    if (keys.isEmpty())
        keys << QStringLiteral("design.machine_tip_default");
    return keys;
}

} // namespace veldc
