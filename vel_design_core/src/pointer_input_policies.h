#pragma once
// The small policies that turn raw pointer events into stroke inputs, shared by the editor,
// the mannequin painting and the machine simulation: pressure and tilt shaped per stylus,
// azimuth, zoom-aware point spacing, view-scale limits, palm rejection and the tracker of the
// pen held still at the end of a stroke. Pure functions or caller-owned objects.

#include <QPointF>
#include <QRectF>

#include <chrono>
#include <optional>

namespace veldc {

enum class PointerKind { mouse, touch, stylus, invertedStylus, trackpad, unknown };

enum class StylusInputProfile { applePencil, samsungSPen, microsoftSurface, wacomLike, generic };

// An index 0..4; anything else (or none) selects microsoftSurface.
StylusInputProfile stylusInputProfileFromIndex(std::optional<int> index);

bool isPenKind(PointerKind kind);

double strokePressure01(PointerKind kind, StylusInputProfile profile, double exponent, double reportedMax,
                        double reportedPressure);
double stylusCurve(StylusInputProfile profile, double pressure, double exponent);
double remapStylusPressure(StylusInputProfile profile, double pressure);
double strokeTilt01(PointerKind kind, StylusInputProfile profile, double tiltGain, double tiltRad);
double remapStylusTilt01(StylusInputProfile profile, double tilt01, double gain);
double stylusAzimuthFromPointer(PointerKind kind, double orientation);
double zoomAwareMinDistance(double baseDistance, double viewScale);
double clampViewScaleRatio(double currentScale, double ratio);
int countFingerPointers(int pointersDown, int penPointers);
int navigationPointerCount(int pointersDown, int penPointers);

enum class PalmVerdict { ink, navigateOnly, reject };

struct PalmRejectionPolicy {
    static constexpr double kMaxTouchRadius = 26;
    static constexpr std::chrono::microseconds kRetroactiveWindow{150'000};

    bool enabled = true;
    bool pencilOnly = true;

    PalmVerdict onDown(PointerKind kind, bool judgedPenLike, bool penSeen, bool penDown, double touchMajorRadius) const;
    bool retroactiveCancel(std::chrono::microseconds penDownTime, std::chrono::microseconds touchDownTime) const;
};

// Notices the pen held still at the end of a stroke. Distances are screen pixels.
class QuickShapeHoldTracker {
public:
    using Time = std::chrono::microseconds;

    static constexpr double kStillPx = 8;
    static constexpr double kReleasePx = 16;
    static constexpr double kMinSizePx = 18;

    int holdMs = 1500;

    void muovi(Time now, QPointF point, int pointCount, double viewScale);
    bool tick(Time now);
    void reset();

    bool fired() const { return m_fired; }
    bool started() const { return m_started; }
    std::optional<QPointF> anchor() const { return m_anchor; }
    int pointsAtStill() const { return m_pointsAtStill; }

private:
    struct Box {
        double minX = 0, minY = 0, maxX = 0, maxY = 0;
        static Box of(QPointF p) { return {p.x(), p.y(), p.x(), p.y()}; }
        void grow(QPointF p);
        double largerSide() const;
        QPointF centre() const { return QPointF((minX + maxX) / 2, (minY + maxY) / 2); }
    };

    void riparti(Time now, QPointF point, int pointCount);

    Box m_strokeBox;
    Box m_stillBox;
    std::optional<Time> m_stillSince;
    int m_pointsAtStill = 0;
    double m_viewScale = 1;
    std::optional<QPointF> m_anchor;
    bool m_fired = false;
    bool m_started = false;
};

} // namespace veldc
