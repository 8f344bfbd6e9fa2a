// The wrist bar: settling, axis treatment, straightness and the per-path angles.

#include "vel_design_core/src/barra_del_polso.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace barra_del_polso_test {

using namespace veldc;

namespace {
constexpr double kPi = std::numbers::pi;
}

TEST(BarraDelPolso, AxisDifference)
{
    struct Case {
        double a;
        double b;
        double d;
    };
    const Case cases[] = {{kPi, 0, 0}, {0.3, 0, 0.3}, {-0.3, 0, -0.3}, {kPi / 2, 0, kPi / 2}, {kPi / 2 + 0.1, 0, 0.1 - kPi / 2}};
    for (const Case& c : cases)
        EXPECT_NEAR(BarraDelPolso::scartoAssi(c.a, c.b), c.d, 1e-12) << c.a;
}

TEST(BarraDelPolso, ReversingKeepsTheAxis)
{
    BarraDelPolso bar;
    QPointF at(0, 0);
    for (int i = 0; i < 10; ++i) {
        const QPointF next = at + QPointF(4, 0);
        bar.avanza(at, next);
        at = next;
    }
    for (int i = 0; i < 10; ++i) {
        const QPointF next = at - QPointF(4, 0);
        bar.avanza(at, next);
        at = next;
    }
    EXPECT_NEAR(*bar.angle(), 0, 1e-12);
}

TEST(BarraDelPolso, TurnsOnlyAlongStraightStretches)
{
    BarraDelPolso bar;
    EXPECT_FALSE(bar.avanza(QPointF(0, 0), QPointF(0, 0)).has_value()); // zero length: nothing
    EXPECT_NEAR(*bar.avanza(QPointF(0, 0), QPointF(3, 0)), 0, 1e-12);   // settles on the heading
    // Turn downwards with 2 px samples: the window holds the corner until it has left it.
    QPointF at(3, 0);
    double angle = 0;
    int steps = 0;
    for (; steps < 40; ++steps) {
        const QPointF next = at + QPointF(0, 2);
        angle = *bar.avanza(at, next);
        at = next;
        if (angle != 0)
            break;
    }
    // The first move comes once the straight window reaches 12 px and the corner is gone:
    // a quarter of the axis difference (2 px / 8 px).
    EXPECT_GE(steps, 5);
    EXPECT_NEAR(angle, kPi / 2 * 0.25, 1e-9);

    // A zigzag never moves the bar.
    BarraDelPolso zig;
    zig.avanza(QPointF(0, 0), QPointF(5, 0));
    QPointF z(5, 0);
    for (int i = 0; i < 30; ++i) {
        const QPointF next = z + QPointF(2, i % 2 == 0 ? 2 : -2);
        zig.avanza(z, next);
        z = next;
    }
    EXPECT_NEAR(*zig.angle(), 0, 1e-12);
}

TEST(BarraDelPolso, AnglesOfAPath)
{
    EXPECT_FALSE(angoliBarraDelTratto({QPointF(1, 1)}).has_value());
    EXPECT_FALSE(angoliBarraDelTratto({QPointF(1, 1), QPointF(1, 1), QPointF(1, 1)}).has_value());
    const auto angles = angoliBarraDelTratto({QPointF(0, 0), QPointF(0, 0), QPointF(0, 5), QPointF(0, 10)});
    ASSERT_TRUE(angles.has_value());
    ASSERT_EQ(angles->size(), 4u);
    for (const double a : *angles)
        EXPECT_NEAR(a, kPi / 2, 1e-12); // leading absent slots take the first angle
}

} // namespace barra_del_polso_test
