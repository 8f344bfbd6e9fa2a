#include "vel_design_core/src/tattoo_machine_sampler.h"

#include "vel_design_core/src/record_json.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace veldc {

namespace {


// One sample never yields more dots than this: a jump across a huge sheet at the minimum
// spacing would otherwise allocate without bound.
constexpr std::size_t kMaxDotsPerSample = 200'000;

double smooth(double x) { return x * x * (3 - 2 * x); }

TattooMachineSampler::UniformSource unseededSource()
{
    auto engine = std::make_shared<std::mt19937_64>(std::random_device{}());
    return [engine] { return std::generate_canonical<double, 53>(*engine); };
}

} // namespace

TattooMachineSampler::TattooMachineSampler() : m_uniform(unseededSource()) {}

TattooMachineSampler::TattooMachineSampler(UniformSource uniform)
    : m_uniform(uniform ? std::move(uniform) : unseededSource())
{
}

void TattooMachineSampler::reset(QPointF position, Time time, bool stessoTratto)
{
    m_lastPosition = position;
    m_carryPx = 0;
    m_lastTime = time;
    m_travelSinceDipPx = 0;
    m_smoothedSpeed = 140;
    m_lastSpeed = 140;
    m_pendingDistance = 0;
    m_lastDirection = QPointF(0, 0);
    if (!stessoTratto)
        m_wristBar = BarraDelPolso();
}

void TattooMachineSampler::dipInk() { m_travelSinceDipPx = 0; }

void TattooMachineSampler::sampleTo(QPointF position, Time time, const TattooMachineSettings& settings,
                                    std::vector<MachineDot>& out, double p, double beta, double tau,
                                    const std::optional<NeedleStrokeLiveTuning>& liveTuning, bool allaVelocitaDiPrima)
{
    const NeedleStrokeLiveTuning t = liveTuning.value_or(NeedleStrokeLiveTuning{});
    const TattooNeedlePreset preset = settings.preset;

    // 1. Direction and length.
    const QPointF delta = position - m_lastPosition;
    const double dist = std::hypot(delta.x(), delta.y());
    if (!(dist >= 1e-9)) {
        m_lastPosition = position;
        return;
    }
    const QPointF dir = delta / dist;

    // 2. Bar angle.
    const double theta = m_wristBar.avanza(m_lastPosition, position).value_or(std::atan2(dir.y(), dir.x()));

    // 3. Interval in whole milliseconds.
    qint64 dtMs = 16;
    if (m_lastTime) {
        dtMs = std::clamp<qint64>((time - *m_lastTime).count() / 1000, 1, 120);
        dtMs = std::max<qint64>(dtMs, 8);
    }
    m_lastTime = time;

    // 4. Speed.
    double v;
    if (!allaVelocitaDiPrima) {
        v = (m_pendingDistance + dist) / (static_cast<double>(dtMs) / 1000);
        m_pendingDistance = 0;
        m_lastSpeed = v;
        m_smoothedSpeed = 0.38 * v + 0.62 * m_smoothedSpeed;
    } else {
        v = m_lastSpeed;
        m_pendingDistance += dist;
    }

    // 5. Effective speed, spikes cut.
    const double speed = clampReal(std::min(v, 1.22 * m_smoothedSpeed + 420), 0, 3200);

    // 6-7. Firing rate and impact spacing.
    const double hz = tattooMachineHzFromVoltage(settings.voltage) * clampReal(t.hzScale, 0.15, 3.0);
    const double baseSpacing = hz > 1e-6 ? speed / hz : dist;
    const double spacing = std::clamp(baseSpacing * clampReal(t.spacingScale, 0.2, 3.0),
                                      clampReal(t.spacingMinPx, 0.05, 2.0), clampReal(t.spacingMaxPxSim, 4.0, 80.0));

    // 8-9. Speed fade.
    const bool linerLike = TattooNeedlePresetX::isRoundLiner(preset) || TattooNeedlePresetX::usesRlEngineParity(preset);
    const double q = smooth(clampReal(speed / 900, 0, 1));
    const double h = t.speedFadeEnabled ? clampReal(t.speedFadeStrength, 0, 2) : 0;
    const double fadeOpacity = clampReal(1 - (linerLike ? 0.68 : 0.5) * q * h, 0.05, 1);
    const double fadeRadius = 1 - (linerLike ? 0.16 : 0.22) * q * h;

    // 10. Reference dot width and gap factor.
    const double baseRadius = TattooNeedlePresetX::baseDotRadius(preset);
    double reference;
    if (settings.needlePx) {
        const double disc = dischettoInAghi(TattooNeedlePresetX::family(preset));
        reference = std::max(2 * disc * 0.7 * *settings.needlePx * (0.55 + 0.45 * clampReal(p, 0.05, 1)) / 0.865, 0.5);
    } else {
        reference = std::max(2 * baseRadius, 0.5);
    }
    const double gap = clampReal((spacing / reference - 1.15) / 1.35, 0, 1);

    // 11. Slow boost.
    const double boost = t.slowBoostEnabled ? clampReal(t.slowBoostStrength, 0, 2) : 0;
    const double slowness = clampReal((90 - speed) / 90, 0, 1);

    // 12. Dwell fade.
    const double dwell = clampReal(t.edgeAccumFade, 0, 1.5);
    const double idle = clampReal((110 - speed) / 110, 0, 1);
    double w = clampReal(1 - 1.35 * dwell * idle * idle * idle, 0, 1);
    if (dwell > 0.02 && speed < 32)
        w *= clampReal(1 - clampReal((32 - speed) / 32, 0, 1) * dwell, 0, 1);
    if (dwell >= 0.55 && speed < 14)
        w = 0;
    if (dwell > 1 && speed < 24)
        w = 0;

    // 13. Braking and turning.
    if (dwell > 0.02) {
        double r = m_smoothedSpeed > 180 ? clampReal(1 - v / (0.55 * m_smoothedSpeed), 0, 1) : 0;
        const double lastLength = std::hypot(m_lastDirection.x(), m_lastDirection.y());
        if (lastLength > 0.5 && m_smoothedSpeed > 120) {
            const double c = dir.x() * m_lastDirection.x() + dir.y() * m_lastDirection.y();
            if (c < 0.5)
                r = std::max(r, 0.75 * clampReal((0.5 - c) / 1.5, 0, 1));
        }
        if (r > 0.02)
            w = clampReal(w * (1 - 0.85 * r * dwell), 0, 1);
    }

    // 14.
    m_lastDirection = dir;

    // 15-16. Dot radius and coverage.
    const double radius = baseRadius * settings.diameterScale() * clampReal(settings.strokeMm / 3.2, 0.75, 1.35)
        * clampReal(t.radiusScale, 0.25, 3.0) * (0.52 + 0.52 * p * clampReal(t.pressureRadiusBlend, 0, 1.5))
        * fadeRadius * (1 + 0.14 * slowness * boost);
    const double coverage = clampReal(spacing / std::max(1.25 * radius, 0.5), 0.34, 1);

    // 17. Bundle.
    const std::vector<NeedleTrackConfig> tracks = TattooNeedlePresetX::trackConfigs(preset);
    const double spread = TattooNeedlePresetX::barSpreadPx(preset) * settings.diameterScale()
        * clampReal(t.spreadScale, 0.3, 2.5);
    const std::size_t trackCount = tracks.size();
    const double crowding = trackCount < 8 ? 1.0 : trackCount < 12 ? 0.82 : trackCount < 18 ? 0.68 : 0.52;
    const double jitter = t.jitterEnabled ? clampReal(t.jitterScale, 0, 3) : 0;

    // Values of every impact of this sample.
    const double depth = clampReal(0.38 * clampReal((settings.strokeMm - 1.8) / 2.7, 0, 1) + 0.62 * clampReal(p, 0, 1), 0, 1);
    const double risk = TattooMachineSettings::blowoutRisk(p, settings.blowoutControl, settings.strokeMm);
    const bool blowing = !settings.senzaBlowout && risk > 0.42 && depth > 0.5 && p > 0.35;
    const double depletionSpan = 1800 / clampReal(t.inkSatDecayScale, 0.25, 4.0);
    const double pressureBlend = clampReal(t.pressureOpacityBlend, 0, 1);
    const double pressureShare = clampReal((clampReal(p, 0, 1) - 0.1) / 0.7, 0, 1);
    const double base = blowing ? 0.95 : linerLike ? 0.96 : 0.9;
    const double opacityWithoutInk = base / (settings.needlePx ? 0.8 : 1.0)
        * (fadeOpacity + smooth(gap) * (1 - fadeOpacity) * 0.85) * (1 + 0.1 * slowness * boost) * w * coverage
        * settings.opacity * (1 - pressureBlend + pressureBlend * smooth(pressureShare))
        * clampReal(t.opacityScale, 0.15, 2.0);
    QPointF push(0, 0);
    if (blowing && std::abs(beta) > 0.04)
        push = QPointF(std::cos(beta), std::sin(beta)) * (0.11 * spread * risk);
    const double amplitude = (0.35 + 0.18 * spread) * crowding * jitter;
    const double floor = (w < 0.25 || dwell > 0.35) ? 0.0 : 0.06;
    const double radiusCommon = (0.86 + 0.28 * depth) * (1 + 0.25 * (1 - settings.blowoutControl)) * (blowing ? 1.14 : 1.0);
    const QPointF barAxis(std::cos(theta), std::sin(theta));
    const QPointF barNormal(-std::sin(theta), std::cos(theta));
    const double stretch = 1 + 0.35 * tau;
    const double dotAngle = theta + 0.18 * tau;

    // 18. Impacts.
    const std::size_t maxImpacts = std::max<std::size_t>(1, kMaxDotsPerSample / std::max<std::size_t>(trackCount, 1));
    std::size_t impacts = 0;
    double previous = 0;
    double s = spacing - m_carryPx;
    bool capped = false;
    while (s <= dist + 1e-9) {
        if (impacts == maxImpacts) {
            capped = true;
            break;
        }
        m_travelSinceDipPx += impacts == 0 ? std::abs(s) : s - previous;
        const double depletion = clampReal(m_travelSinceDipPx / depletionSpan, 0, 0.5);
        const double z = opacityWithoutInk * (1 - depletion);
        const QPointF along = m_lastPosition + dir * s;
        for (const NeedleTrackConfig& track : tracks) {
            const double jx = (2 * uniform() - 1) * amplitude * 0.85;
            const double jy = (2 * uniform() - 1) * amplitude * 0.85;
            const QPointF centre = along + dir * (track.lag * spacing) + barAxis * (track.along * spread);
            const QPointF at = centre + barNormal * (track.across * spread) + QPointF(jx, jy) + push;
            const double opacity = std::clamp(track.flowScale * z * (0.88 + 0.12 * uniform()), floor, 1.0);
            if (opacity < 0.02)
                continue;
            MachineDot dot;
            dot.position = at;
            dot.opacity = opacity;
            dot.radius = track.sizeScale * radius * radiusCommon * (0.92 + 0.18 * uniform());
            dot.blowout = blowing;
            dot.stretch = stretch;
            dot.speed = speed;
            dot.angle = dotAngle;
            out.push_back(dot);
        }
        previous = s;
        ++impacts;
        s += spacing;
    }

    // 19. Path left over since the last impact.
    if (capped)
        m_carryPx = 0;
    else if (impacts > 0)
        m_carryPx = dist - previous;
    else
        m_carryPx += dist;
    m_lastPosition = position;
}

void TattooMachineSampler::appendReleaseBlowout(QPointF position, Time time, std::vector<MachineDot>& out,
                                                const TattooMachineSettings& settings, bool skip, double p, double beta,
                                                double tau)
{
    if (settings.senzaBlowout || skip)
        return;
    const double risk = TattooMachineSettings::blowoutRisk(p, settings.blowoutControl, settings.strokeMm);
    if (risk < 0.42 || p < 0.4)
        return;
    const double a = clampReal((p - 0.4) / 0.6, 0, 1) * clampReal((risk - 0.38) / 0.62, 0, 1);
    if (a < 0.14)
        return;
    const double m = risk > 0.82 ? 6 : risk > 0.62 ? 4 : 2;
    const qint64 count = std::max<qint64>(1, roundHalfAway(m * a * std::pow(p, 1.15)));
    const double opacity = clampReal(a * clampReal((p - 0.5) / 0.5, 0, 1) * (0.2 + 0.38 * risk), 0.06, 0.72);
    const double spread = TattooNeedlePresetX::barSpreadPx(settings.preset);
    const double radiusBase = TattooNeedlePresetX::baseDotRadius(settings.preset) * clampReal(settings.strokeMm / 3.2, 0.75, 1.35);
    for (qint64 i = 0; i < count; ++i) {
        const double phi = std::abs(beta) > 0.05 ? beta + 0.75 * (2 * uniform() - 1) : 2 * std::numbers::pi * uniform();
        const double distance = (0.4 + 1.15 * uniform()) * spread;
        MachineDot dot;
        dot.position = position + QPointF(std::cos(phi), std::sin(phi)) * distance;
        dot.radius = radiusBase * (2 + 1.1 * risk + 0.5 * uniform());
        dot.opacity = opacity;
        dot.blowout = true;
        dot.stretch = 1 + 0.25 * tau;
        dot.speed = 0;
        dot.angle = phi;
        out.push_back(dot);
    }
    m_lastTime = time;
}

void TattooMachineSampler::sampleBundlesToDrawStroke(Time time, TattooMachineSampler& sampler,
                                                     std::vector<MachineDot>& scratch,
                                                     const TattooMachineSettings& settings, DrawStroke& stroke,
                                                     QPointF position, double pressure, bool allaVelocitaDiPrima,
                                                     const std::optional<NeedleStrokeLiveTuning>& liveTuning,
                                                     double stylusAzimuthRad, double tilt01)
{
    scratch.clear();
    sampler.sampleTo(position, time, settings, scratch, pressure, stylusAzimuthRad, tilt01, liveTuning,
                     allaVelocitaDiPrima);
    const std::size_t n = TattooNeedlePresetX::trackConfigs(settings.preset).size();
    if (n <= 1)
        return;
    appendBundlesFromScratch(scratch, settings, stroke, pressure, stylusAzimuthRad, tilt01);
}

void TattooMachineSampler::appendBundlesFromScratch(const std::vector<MachineDot>& dots,
                                                    const TattooMachineSettings& settings, DrawStroke& stroke,
                                                    double pressure, double stylusAzimuthRad, double tilt01)
{
    const std::size_t n = TattooNeedlePresetX::trackConfigs(settings.preset).size();
    if (n <= 1 || dots.empty())
        return;
    for (std::size_t start = 0; start + n <= dots.size(); start += n)
        stroke.points.push_back(strokePointFromNeedleBundle(n, dots, start, pressure, stylusAzimuthRad, tilt01));
    if (stroke.points.size() <= 1 && dots.size() >= n) {
        const StrokePoint first = strokePointFromNeedleBundle(n, dots, 0, pressure, stylusAzimuthRad, tilt01);
        const bool near = !stroke.points.empty() && QLineF(stroke.points.back().position, first.position).length() <= 0.4;
        if (!near)
            stroke.points.push_back(first);
    }
}

StrokePoint TattooMachineSampler::strokePointFromNeedleBundle(std::size_t groupSize, const std::vector<MachineDot>& dots,
                                                              std::size_t start, double pressure,
                                                              double stylusAzimuthRad, double tilt01)
{
    const std::size_t end = std::min(dots.size(), start + groupSize);
    QPointF sum(0, 0);
    double opacity = 0;
    double stretch = 0;
    for (std::size_t i = start; i < end; ++i) {
        sum += dots[i].position;
        opacity += dots[i].opacity;
        stretch += dots[i].stretch;
    }
    const double count = static_cast<double>(std::max<std::size_t>(end - start, 1));
    const double meanOpacity = opacity / count;
    const double meanStretch = stretch / count;
    const double p = clampReal(pressure, 0, 1);
    StrokePoint point;
    point.position = sum / count;
    point.pressure = clampReal(p * clampReal(meanOpacity / 0.88, 0.12, 1.15), 0.05, 1);
    point.tilt = clampReal(tilt01 * meanStretch, 0, 1);
    point.azimuth = stylusAzimuthRad;
    point.machinePressure = p;
    point.machineCoverage = clampReal(meanOpacity, 0, 1);
    return point;
}

} // namespace veldc
