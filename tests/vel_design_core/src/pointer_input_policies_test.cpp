// Pointer input policies: pressure and tilt shaping, spacing, view limits, palm rejection and
// the quick-shape hold tracker.

#include "vel_design_core/src/pointer_input_policies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pointer_input_policies_test {

using namespace veldc;
using namespace std::chrono_literals;

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
} // namespace

TEST(PointerInputPolicies, Pressure)
{
    struct Case {
        PointerKind kind;
        StylusInputProfile profile;
        double exponent;
        double max;
        double pressure;
        double expected;
    };
    const Case cases[] = {
        {PointerKind::mouse, StylusInputProfile::generic, 2, 1, 0, 0.45},
        {PointerKind::touch, StylusInputProfile::generic, 2, 1, kNaN, 0.45},
        {PointerKind::stylus, StylusInputProfile::applePencil, 2, 1, 0, 1 - 0.55 * 0.55},
        {PointerKind::stylus, StylusInputProfile::applePencil, 1, 4, 2.88, 1},
        {PointerKind::stylus, StylusInputProfile::applePencil, 1, 1, 0.001, 0.05}, // floor 0.05
        {PointerKind::invertedStylus, StylusInputProfile::wacomLike, 1, 1, 0.5, std::pow(0.5, 1.06)},
        {PointerKind::stylus, StylusInputProfile::samsungSPen, kInf, 1, 0.5, 1 - std::pow(1 - std::pow(0.5, 0.88), 2)},
        {PointerKind::stylus, StylusInputProfile::generic, 9, 1, 0.5, 1 - std::pow(1 - std::pow(0.5, 0.86), 4)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(strokePressure01(c.kind, c.profile, c.exponent, c.max, c.pressure), c.expected, 1e-12) << c.pressure;
    EXPECT_GE(stylusCurve(StylusInputProfile::applePencil, 0.0, 1), 0.04);
    EXPECT_EQ(stylusInputProfileFromIndex(7), StylusInputProfile::microsoftSurface);
    EXPECT_EQ(stylusInputProfileFromIndex(0), StylusInputProfile::applePencil);
}

TEST(PointerInputPolicies, TiltAzimuthDistanceAndScale)
{
    EXPECT_DOUBLE_EQ(strokeTilt01(PointerKind::stylus, StylusInputProfile::generic, 1, kNaN), 0);
    EXPECT_DOUBLE_EQ(strokeTilt01(PointerKind::stylus, StylusInputProfile::generic, 1, 1.5), 1);
    EXPECT_NEAR(strokeTilt01(PointerKind::stylus, StylusInputProfile::wacomLike, 1, 0.6), 0.5 * 0.95, 1e-12);
    EXPECT_NEAR(strokeTilt01(PointerKind::mouse, StylusInputProfile::wacomLike, 1, 0.6), 0.5, 1e-12);
    EXPECT_NEAR(remapStylusTilt01(StylusInputProfile::applePencil, 0.5, 0.1), 0.5 * 0.35, 1e-12);

    EXPECT_DOUBLE_EQ(stylusAzimuthFromPointer(PointerKind::stylus, 0.7), 0.7);
    EXPECT_DOUBLE_EQ(stylusAzimuthFromPointer(PointerKind::touch, 0.7), 0);
    EXPECT_DOUBLE_EQ(stylusAzimuthFromPointer(PointerKind::stylus, kNaN), 0);

    EXPECT_DOUBLE_EQ(zoomAwareMinDistance(1, 0), 1);
    EXPECT_DOUBLE_EQ(zoomAwareMinDistance(1, 100), 0.2);
    EXPECT_DOUBLE_EQ(zoomAwareMinDistance(1, 0.01), 32);
    EXPECT_DOUBLE_EQ(zoomAwareMinDistance(2, 4), 0.5);

    EXPECT_NEAR(clampViewScaleRatio(10, 2), 1.2, 1e-12);
    EXPECT_DOUBLE_EQ(clampViewScaleRatio(10, kNaN), 1);
    EXPECT_DOUBLE_EQ(clampViewScaleRatio(0, 3), 3);
    EXPECT_NEAR(clampViewScaleRatio(0.1, 0.1), 0.5, 1e-12);

    EXPECT_EQ(navigationPointerCount(3, 1), 2);
    EXPECT_EQ(navigationPointerCount(2, 0), 2);
    EXPECT_EQ(navigationPointerCount(1, 1), 0);
    EXPECT_EQ(countFingerPointers(3, 1), 2);
}

TEST(PointerInputPolicies, PalmRejection)
{
    struct Case {
        bool enabled;
        bool pencilOnly;
        PointerKind kind;
        bool penLike;
        bool penSeen;
        bool penDown;
        double radius;
        PalmVerdict verdict;
    };
    const Case cases[] = {
        {true, true, PointerKind::touch, false, false, false, 30, PalmVerdict::reject},
        {false, true, PointerKind::touch, false, false, false, 30, PalmVerdict::ink},
        {true, true, PointerKind::touch, true, true, true, 30, PalmVerdict::ink},
        {true, true, PointerKind::mouse, false, true, true, 30, PalmVerdict::ink},
        {true, true, PointerKind::touch, false, true, false, 10, PalmVerdict::navigateOnly},
        {true, false, PointerKind::touch, false, true, false, 10, PalmVerdict::ink},
        {true, false, PointerKind::touch, false, false, true, kNaN, PalmVerdict::navigateOnly},
    };
    for (const Case& c : cases) {
        const PalmRejectionPolicy policy{c.enabled, c.pencilOnly};
        EXPECT_EQ(policy.onDown(c.kind, c.penLike, c.penSeen, c.penDown, c.radius), c.verdict);
    }
    const PalmRejectionPolicy on{};
    EXPECT_TRUE(on.retroactiveCancel(1150ms, 1000ms));
    EXPECT_FALSE(on.retroactiveCancel(1151ms, 1000ms));
    EXPECT_FALSE(on.retroactiveCancel(1000ms, 1010ms));
    EXPECT_FALSE((PalmRejectionPolicy{false, true}.retroactiveCancel(1050ms, 1000ms)));
}

TEST(QuickShapeHoldTracker, FiresAfterHoldingStillOnABigEnoughStroke)
{
    using T = QuickShapeHoldTracker::Time;
    QuickShapeHoldTracker tracker;
    tracker.holdMs = 500;
    // A 40 px stroke, then held within 8 px.
    tracker.muovi(T(0ms), QPointF(0, 0), 1, 1);
    tracker.muovi(T(100ms), QPointF(40, 0), 2, 1);
    tracker.muovi(T(200ms), QPointF(43, 3), 3, 1);
    EXPECT_FALSE(tracker.tick(T(500ms)));
    EXPECT_TRUE(tracker.tick(T(600ms))); // 500 ms since the still window began at 100 ms
    EXPECT_EQ(tracker.pointsAtStill(), 2);
    EXPECT_EQ(*tracker.anchor(), QPointF(41.5, 1.5));
    // Within 16 px of the anchor the hold stands; beyond it is released.
    tracker.muovi(T(700ms), QPointF(50, 10), 4, 1);
    EXPECT_TRUE(tracker.fired());
    tracker.muovi(T(800ms), QPointF(70, 10), 5, 1);
    EXPECT_FALSE(tracker.fired());
    EXPECT_FALSE(tracker.tick(T(1200ms)));

    // A stroke smaller than 18 screen pixels never fires; at view scale 4 it is big enough.
    for (const double scale : {1.0, 4.0}) {
        QuickShapeHoldTracker small;
        small.holdMs = 250;
        small.muovi(T(0ms), QPointF(0, 0), 1, scale);
        small.muovi(T(10ms), QPointF(5, 0), 2, scale);
        small.muovi(T(20ms), QPointF(6, 0), 3, scale);
        EXPECT_EQ(small.tick(T(5000ms)), scale > 1) << scale;
    }

    // A wobble beyond 8 px restarts the wait.
    QuickShapeHoldTracker wobble;
    wobble.holdMs = 300;
    wobble.muovi(T(0ms), QPointF(0, 0), 1, 1);
    wobble.muovi(T(10ms), QPointF(30, 0), 2, 1);
    wobble.muovi(T(200ms), QPointF(39, 0), 3, 1);
    EXPECT_FALSE(wobble.tick(T(350ms)));
    EXPECT_TRUE(wobble.tick(T(500ms)));
    wobble.reset();
    EXPECT_FALSE(wobble.tick(T(9000ms)));
    EXPECT_FALSE(wobble.started());
}

} // namespace pointer_input_policies_test
