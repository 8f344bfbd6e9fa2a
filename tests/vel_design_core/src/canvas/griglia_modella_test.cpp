// Grid sculpting: which points a brush step moves and how far, for each gesture.
#include "vel_design_core/src/canvas/griglia_modella.h"

#include <gtest/gtest.h>

#include <cmath>

namespace veldc::canvas {
namespace griglia_modella_test {
namespace {

// A 3 × 1 strip helper: points at the centre, half-way to the rim and on the rim.
GrigliaDeformazione probe(const QPointF& centre, double radius)
{
    return GrigliaDeformazione{3, 2,
                               {centre, centre + QPointF(radius / 2, 0), centre + QPointF(radius, 0),
                                centre + QPointF(0, radius * 2), centre + QPointF(radius * 3, 0),
                                centre + QPointF(0, -radius / 2)}};
}

TEST(GrigliaModella, SculptGridIsThirtyThreeSquare)
{
    const GrigliaDeformazione g = grigliaPerModellare(QRectF(0, 0, 320, 64));
    EXPECT_EQ(g.colonne, 33);
    EXPECT_EQ(g.righe, 33);
    ASSERT_EQ(g.points.size(), 1089u);
    EXPECT_EQ(g.points[32], QPointF(320, 0));
    EXPECT_EQ(g.points[1088], QPointF(320, 64));
}

TEST(GrigliaModella, NothingMovesWithoutStrengthRadiusOrPush)
{
    const QPointF c(50, 50);
    const GrigliaDeformazione g = probe(c, 20);
    EXPECT_EQ(modellaGriglia(g, c, g, GestoModella::gonfia, {}, 0, 20), g);
    EXPECT_EQ(modellaGriglia(g, c, g, GestoModella::gonfia, {}, 1, 0), g);
    EXPECT_EQ(modellaGriglia(g, c, g, GestoModella::spingi, {0, 0}, 1, 20), g);
}

TEST(GrigliaModella, PushMovesTheCentreByTheWholeWeightedStepAndNotTheRim)
{
    const QPointF c(50, 50);
    const GrigliaDeformazione g = probe(c, 20);
    const GrigliaDeformazione pushed = modellaGriglia(g, c, g, GestoModella::spingi, {10, 4}, 0.5, 20);
    EXPECT_EQ(pushed.points[0], c + QPointF(5, 2));
    // Half-way: weight (1 - 0.25)² × 0.5.
    const double w = 0.75 * 0.75 * 0.5;
    EXPECT_NEAR(pushed.points[1].x(), g.points[1].x() + 10 * w, 1e-12);
    EXPECT_EQ(pushed.points[2], g.points[2]); // on the rim
    EXPECT_EQ(pushed.points[4], g.points[4]); // outside
}

TEST(GrigliaModella, BloatAndPinchMoveAlongTheRadiusAndLeaveTheCentre)
{
    const QPointF c(50, 50);
    const GrigliaDeformazione g = probe(c, 20);
    const double f = 0.12 * 0.75 * 0.75; // half-way point at strength 1
    const GrigliaDeformazione out = modellaGriglia(g, c, g, GestoModella::gonfia, {}, 1, 20);
    const GrigliaDeformazione in = modellaGriglia(g, c, g, GestoModella::stringi, {}, 1, 20);
    EXPECT_EQ(out.points[0], c);
    EXPECT_EQ(in.points[0], c);
    EXPECT_NEAR(out.points[1].x(), c.x() + 10 * (1 + f), 1e-12);
    EXPECT_NEAR(in.points[1].x(), c.x() + 10 * (1 - f), 1e-12);
    EXPECT_EQ(out.points[1].y(), c.y());
}

TEST(GrigliaModella, TwistTurnsNearTheCentreByAlmostTheFullAngle)
{
    const QPointF c(0, 0);
    const GrigliaDeformazione g{2, 2, {c, {0.01, 0}, {100, 0}, {0, 100}}};
    const GrigliaDeformazione turned = modellaGriglia(g, c, g, GestoModella::gira, {}, 1, 50);
    EXPECT_EQ(turned.points[0], c);
    const double angle = std::atan2(turned.points[1].y(), turned.points[1].x());
    EXPECT_NEAR(angle, 0.12, 1e-6);
    EXPECT_NEAR(std::hypot(turned.points[1].x(), turned.points[1].y()), 0.01, 1e-12);
}

TEST(GrigliaModella, RestoreMovesBackAThirdAndConverges)
{
    const QPointF c(50, 50);
    const GrigliaDeformazione untouched = probe(c, 20);
    GrigliaDeformazione g = untouched.conPuntoSpostato(0, c + QPointF(10, 0));
    // The moved point now lies half-way to the rim: weight (1 - 0.25)².
    const double w = 0.75 * 0.75;
    const GrigliaDeformazione once = modellaGriglia(g, c, untouched, GestoModella::rimetti, {}, 1, 20);
    EXPECT_NEAR(once.points[0].x(), c.x() + 10 * (1 - 0.35 * w), 1e-12);
    for (int i = 0; i < 200; ++i)
        g = modellaGriglia(g, c, untouched, GestoModella::rimetti, {}, 1, 20);
    EXPECT_NEAR(g.points[0].x(), c.x(), 1e-6);
    // A point without an untouched counterpart stays.
    const GrigliaDeformazione shorter{2, 1, {c, c}};
    const GrigliaDeformazione moved = untouched.conPuntoSpostato(4, c + QPointF(3, 0));
    EXPECT_EQ(modellaGriglia(moved, c, shorter, GestoModella::rimetti, {}, 1, 20).points[4], c + QPointF(3, 0));
}

} // namespace
} // namespace griglia_modella_test
} // namespace veldc::canvas
