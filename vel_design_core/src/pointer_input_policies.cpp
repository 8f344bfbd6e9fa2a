#include "vel_design_core/src/pointer_input_policies.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace veldc {

namespace {

bool finite(double value) { return std::isfinite(value); }

double tiltFactor(StylusInputProfile profile)
{
    switch (profile) {
    case StylusInputProfile::applePencil: return 1.0;
    case StylusInputProfile::samsungSPen: return 1.05;
    case StylusInputProfile::microsoftSurface: return 1.02;
    case StylusInputProfile::wacomLike: return 0.95;
    case StylusInputProfile::generic: return 1.08;
    }
    return 1.0;
}

} // namespace

StylusInputProfile stylusInputProfileFromIndex(std::optional<int> index)
{
    if (!index || *index < 0 || *index > 4)
        return StylusInputProfile::microsoftSurface;
    return static_cast<StylusInputProfile>(*index);
}

bool isPenKind(PointerKind kind) { return kind == PointerKind::stylus || kind == PointerKind::invertedStylus; }

double strokePressure01(PointerKind kind, StylusInputProfile profile, double exponent, double reportedMax,
                        double reportedPressure)
{
    const double pressure = finite(reportedPressure) ? reportedPressure : 0;
    double p;
    if (pressure > 0) {
        const double fullScale = finite(reportedMax) && reportedMax > 1 ? 0.72 * reportedMax : 1.0;
        p = std::clamp(pressure / fullScale, 0.05, 1.0);
    } else {
        p = 0.45;
    }
    return isPenKind(kind) ? stylusCurve(profile, p, exponent) : p;
}

double stylusCurve(StylusInputProfile profile, double pressure, double exponent)
{
    const double q = remapStylusPressure(profile, pressure);
    const double e = finite(exponent) ? std::clamp(exponent, 0.5, 4.0) : 2.0;
    return std::clamp(1 - std::pow(1 - q, e), 0.04, 1.0);
}

double remapStylusPressure(StylusInputProfile profile, double pressure)
{
    const double p = std::isnan(pressure) ? 0.0 : std::clamp(pressure, 0.0, 1.0);
    switch (profile) {
    case StylusInputProfile::applePencil: return p;
    case StylusInputProfile::samsungSPen: return std::pow(p, 0.88);
    case StylusInputProfile::microsoftSurface: return std::pow(p, 0.9);
    case StylusInputProfile::wacomLike: return std::clamp(std::pow(p, 1.06), 0.0, 1.0);
    case StylusInputProfile::generic: return std::pow(p, 0.86);
    }
    return p;
}

double strokeTilt01(PointerKind kind, StylusInputProfile profile, double tiltGain, double tiltRad)
{
    const double t = finite(tiltRad) ? std::clamp(tiltRad / 1.2, 0.0, 1.0) : 0.0;
    return isPenKind(kind) ? remapStylusTilt01(profile, t, tiltGain) : t;
}

double remapStylusTilt01(StylusInputProfile profile, double tilt01, double gain)
{
    const double t = std::isnan(tilt01) ? 0.0 : std::clamp(tilt01, 0.0, 1.0);
    const double g = std::isnan(gain) ? 1.0 : std::clamp(gain, 0.35, 1.85);
    return std::clamp(t * g * tiltFactor(profile), 0.0, 1.0);
}

double stylusAzimuthFromPointer(PointerKind kind, double orientation)
{
    return isPenKind(kind) && finite(orientation) ? orientation : 0.0;
}

double zoomAwareMinDistance(double baseDistance, double viewScale)
{
    const double scale = finite(viewScale) && viewScale > 0.001 ? viewScale : 1.0;
    const double distance = baseDistance / scale;
    return std::isnan(distance) ? 0.2 : std::clamp(distance, 0.2, 32.0);
}

double clampViewScaleRatio(double currentScale, double ratio)
{
    if (!finite(ratio) || ratio <= 0)
        return 1;
    if (!finite(currentScale) || currentScale <= 0)
        return ratio;
    return std::clamp(currentScale * ratio, 0.05, 12.0) / currentScale;
}

int countFingerPointers(int pointersDown, int penPointers) { return std::max(pointersDown - penPointers, 0); }

int navigationPointerCount(int pointersDown, int penPointers)
{
    return penPointers > 0 ? std::max(pointersDown - penPointers, 0) : pointersDown;
}

PalmVerdict PalmRejectionPolicy::onDown(PointerKind kind, bool judgedPenLike, bool penSeen, bool penDown,
                                        double touchMajorRadius) const
{
    if (judgedPenLike || !enabled || kind != PointerKind::touch)
        return PalmVerdict::ink;
    if (finite(touchMajorRadius) && touchMajorRadius > kMaxTouchRadius)
        return PalmVerdict::reject;
    if (penDown || (pencilOnly && penSeen))
        return PalmVerdict::navigateOnly;
    return PalmVerdict::ink;
}

bool PalmRejectionPolicy::retroactiveCancel(std::chrono::microseconds penDownTime,
                                            std::chrono::microseconds touchDownTime) const
{
    const auto gap = penDownTime - touchDownTime;
    return enabled && gap.count() >= 0 && gap <= kRetroactiveWindow;
}

void QuickShapeHoldTracker::Box::grow(QPointF p)
{
    minX = std::min(minX, p.x());
    minY = std::min(minY, p.y());
    maxX = std::max(maxX, p.x());
    maxY = std::max(maxY, p.y());
}

double QuickShapeHoldTracker::Box::largerSide() const { return std::max(maxX - minX, maxY - minY); }

void QuickShapeHoldTracker::riparti(Time now, QPointF point, int pointCount)
{
    m_stillBox = Box::of(point);
    m_stillSince = now;
    m_pointsAtStill = pointCount;
}

void QuickShapeHoldTracker::muovi(Time now, QPointF point, int pointCount, double viewScale)
{
    if (!finite(point.x()) || !finite(point.y()))
        return;
    m_viewScale = finite(viewScale) && viewScale > 0.000001 ? viewScale : 1.0;
    if (!m_started) {
        m_started = true;
        m_strokeBox = Box::of(point);
        riparti(now, point, pointCount);
        return;
    }
    m_strokeBox.grow(point);
    if (m_fired) {
        if (m_anchor && QLineF(*m_anchor, point).length() * m_viewScale <= kReleasePx)
            return;
        m_fired = false;
        m_anchor.reset();
        riparti(now, point, pointCount);
        return;
    }
    Box trial = m_stillBox;
    trial.grow(point);
    if (trial.largerSide() * m_viewScale <= kStillPx)
        m_stillBox = trial;
    else
        riparti(now, point, pointCount);
}

bool QuickShapeHoldTracker::tick(Time now)
{
    if (m_fired)
        return true;
    if (!m_started || !m_stillSince)
        return false;
    if (m_strokeBox.largerSide() * m_viewScale < kMinSizePx)
        return false;
    const qint64 elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(now - *m_stillSince).count();
    if (elapsedMs < holdMs)
        return false;
    m_fired = true;
    m_anchor = m_stillBox.centre();
    return true;
}

void QuickShapeHoldTracker::reset()
{
    m_stillSince.reset();
    m_anchor.reset();
    m_fired = false;
    m_started = false;
    m_pointsAtStill = 0;
}

} // namespace veldc
