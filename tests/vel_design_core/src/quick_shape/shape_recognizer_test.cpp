#include "vel_design_core/src/quick_shape/shape_measures.h"
#include "vel_design_core/src/quick_shape/shape_recognizer.h"
#include "vel_design_core/src/quick_shape/shape_samplers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace shape_recognizer_test {

using namespace veldc::forma_rapida;

namespace {

constexpr double kPi = std::numbers::pi;

std::vector<QPointF> squareTurnedBy(double degrees)
{
    const double a = degrees * kPi / 180;
    std::vector<QPointF> out;
    for (const QPointF& p : {QPointF(0, 0), QPointF(10, 0), QPointF(10, 10), QPointF(0, 10)})
        out.emplace_back(p.x() * std::cos(a) - p.y() * std::sin(a), p.x() * std::sin(a) + p.y() * std::cos(a));
    return out;
}

bool near(QPointF a, QPointF b, double tolerance = 1e-9)
{
    return std::abs(a.x() - b.x()) < tolerance && std::abs(a.y() - b.y()) < tolerance;
}

QuickShapeGeometry shape(QuickShapeKind kind, std::vector<QPointF> points, bool closed = false)
{
    return QuickShapeGeometry{kind, std::move(points), 2.5, closed};
}

} // namespace

TEST(ShapeRecognizer, PolygonArea)
{
    EXPECT_EQ(ShapeRecognizer::polygonArea(squareTurnedBy(0)), 100);
    std::vector<QPointF> reversed = squareTurnedBy(0);
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(ShapeRecognizer::polygonArea(reversed), 100);
    EXPECT_EQ(ShapeRecognizer::polygonArea({{0, 0}, {1, 1}, {2, 2}}), 0);
}

TEST(ShapeRecognizer, RightTriangleFillsHalfItsRectangle)
{
    const std::vector<QPointF> triangle{{0, 0}, {10, 0}, {0, 10}};
    const std::optional<RotatedRectFit> fit = ShapeRecognizer::fitRotatedRect(triangle, 0.5);
    ASSERT_TRUE(fit);
    EXPECT_DOUBLE_EQ(fit->area, 100);
    // The axis-aligned candidate comes first and the 45 degree one is no smaller.
    EXPECT_TRUE(near(fit->corners[0], {0, 0}));
    EXPECT_TRUE(near(fit->corners[2], {10, 10}));
    EXPECT_FALSE(ShapeRecognizer::fitRotatedRect(triangle, 0.6));
}

TEST(ShapeRecognizer, NearlyAxisAlignedEdgesGiveAnAxisAlignedRectangle)
{
    const std::optional<RotatedRectFit> slight = ShapeRecognizer::fitRotatedRect(squareTurnedBy(3), 0.5);
    ASSERT_TRUE(slight);
    EXPECT_NEAR(slight->corners[0].y(), slight->corners[1].y(), 1e-12);
    EXPECT_NEAR(slight->corners[1].x(), slight->corners[2].x(), 1e-12);
    // The 3 degree square's axis-aligned bounds: 10 (cos 3 + sin 3) on each side.
    const double side = 10 * (std::cos(3 * kPi / 180) + std::sin(3 * kPi / 180));
    EXPECT_NEAR(slight->width, side, 1e-9);
    EXPECT_NEAR(slight->height, side, 1e-9);

    const std::vector<QPointF> turned = squareTurnedBy(10);
    const std::optional<RotatedRectFit> fit = ShapeRecognizer::fitRotatedRect(turned, 0.99);
    ASSERT_TRUE(fit);
    EXPECT_NEAR(fit->width, 10, 1e-9);
    EXPECT_NEAR(fit->height, 10, 1e-9);
    EXPECT_NEAR(fit->area, 100, 1e-9);
    for (const QPointF& corner : fit->corners) {
        EXPECT_TRUE(std::any_of(turned.begin(), turned.end(), [&](QPointF p) { return near(p, corner); }))
            << corner.x() << "," << corner.y();
    }
}

TEST(ShapeRecognizer, DegenerateOutlinesNeverFit)
{
    EXPECT_FALSE(ShapeRecognizer::fitRotatedRect({{0, 0}, {5, 5}, {10, 10}, {3, 3}}, 0));
    EXPECT_FALSE(ShapeRecognizer::fitRotatedRect({{0, 0}, {5, 5}}, 0));
}

TEST(ShapeRecognizer, SampleCounts)
{
    struct Case {
        const char* name;
        QuickShapeGeometry geometry;
        double spacing;
        std::size_t count;
    };
    const Case cases[] = {
        {"circle r 10", shape(QuickShapeKind::circle, {{0, 0}, {10, 0}}, true), 1.5, 42},
        {"circle r 1", shape(QuickShapeKind::circle, {{0, 0}, {1, 0}}, true), 1.5, 12},
        {"line of 1", shape(QuickShapeKind::line, {{0, 0}, {1, 0}}), 2.2, 2},
        {"line of 10", shape(QuickShapeKind::line, {{0, 0}, {10, 0}}), 1.5, 8},
        {"line of one point", shape(QuickShapeKind::line, {{3, 3}}), 1.5, 1},
        {"ellipse as a small circle", shape(QuickShapeKind::ellipse, {{0, 0}, {1, 0}, {0, 1}}, true), 1.5, 16},
        {"ellipse as a large circle", shape(QuickShapeKind::ellipse, {{0, 0}, {10, 0}, {0, 10}}, true), 1.5, 42},
        {"closed triangle", shape(QuickShapeKind::triangle, {{0, 0}, {10, 0}, {10, 10}}, true), 100, 6},
        {"open triangle", shape(QuickShapeKind::triangle, {{0, 0}, {10, 0}, {10, 10}}, false), 100, 4},
        {"closed polyline", shape(QuickShapeKind::polyline, {{0, 0}, {10, 0}, {10, 10}}, true), 1, 4},
        {"closed polyline of two", shape(QuickShapeKind::polyline, {{0, 0}, {10, 0}}, true), 1, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShapeRecognizer::sampleStrokePoints(c.geometry, c.spacing).size(), c.count) << c.name;
}

TEST(ShapeRecognizer, SampledShapesLieOnTheirOutline)
{
    const std::vector<QPointF> circle =
        ShapeRecognizer::sampleStrokePoints(shape(QuickShapeKind::circle, {{5, 5}, {5, 15}}, true), 1.5);
    for (const QPointF& p : circle)
        EXPECT_NEAR(std::hypot(p.x() - 5, p.y() - 5), 10, 1e-9);
    EXPECT_TRUE(near(circle.front(), {15, 5}));

    // A closed square repeats each shared corner and ends back at its start.
    const std::vector<QPointF> square = ShapeRecognizer::sampleStrokePoints(
        shape(QuickShapeKind::square, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true), 5);
    ASSERT_EQ(square.size(), 12u);
    EXPECT_EQ(square[2], QPointF(10, 0));
    EXPECT_EQ(square[3], QPointF(10, 0));
    EXPECT_EQ(square.back(), QPointF(0, 0));

    // An ellipse with axes 20 and 5 turned by its axis vectors.
    const std::vector<QPointF> ellipse =
        ShapeRecognizer::sampleStrokePoints(shape(QuickShapeKind::ellipse, {{0, 0}, {20, 0}, {0, 5}}, true), 1);
    for (const QPointF& p : ellipse)
        EXPECT_NEAR(p.x() * p.x() / 400 + p.y() * p.y() / 25, 1, 1e-9);
}

TEST(ShapeSamplers, ArcThroughThreePoints)
{
    const std::vector<QPointF> arc = puntiDellArco({0, 0}, {10, 10}, {20, 0}, 1);
    ASSERT_GE(arc.size(), 9u);
    EXPECT_TRUE(near(arc.front(), {0, 0}));
    EXPECT_TRUE(near(arc.back(), {20, 0}));
    double highest = 0;
    for (const QPointF& p : arc) {
        EXPECT_NEAR(std::hypot(p.x() - 10, p.y()), 10, 1e-9);
        highest = std::max(highest, p.y());
    }
    EXPECT_NEAR(highest, 10, 0.01); // it passes through (10, 10), not below the chord
    EXPECT_EQ(ShapeRecognizer::sampleStrokePoints(shape(QuickShapeKind::arc, {{0, 0}, {10, 10}, {20, 0}}), 1), arc);

    // On one line: the two straight runs, the middle point once.
    const std::vector<QPointF> straight = puntiDellArco({0, 0}, {4, 0}, {10, 0}, 2);
    EXPECT_EQ(straight.front(), QPointF(0, 0));
    EXPECT_EQ(straight.back(), QPointF(10, 0));
    EXPECT_EQ(std::count(straight.begin(), straight.end(), QPointF(4, 0)), 1);
    EXPECT_FALSE(cerchioPerTrePunti({0, 0}, {4, 0}, {10, 0}));
    const std::optional<CerchioPerTrePunti> c = cerchioPerTrePunti({0, 0}, {10, 10}, {20, 0});
    ASSERT_TRUE(c);
    EXPECT_TRUE(near(c->centro, {10, 0}));
    EXPECT_DOUBLE_EQ(c->raggio, 10);
}

TEST(ShapeSamplers, CurvesAndRuns)
{
    EXPECT_EQ(riga({0, 0}, {1, 0}, 3), (std::vector<QPointF>{{0, 0}, {1, 0}}));
    EXPECT_EQ(riga({0, 0}, {10, 0}, 3).size(), 5u);

    const std::vector<QPointF> open = puntiDellaCurva({{0, 0}, {10, 5}, {20, 0}}, false, 100);
    EXPECT_EQ(open.size(), 5u); // two spans of at least 2, plus the last point
    EXPECT_EQ(open.front(), QPointF(0, 0));
    EXPECT_EQ(open.back(), QPointF(20, 0));

    const std::vector<QPointF> closed = puntiDellaCurva({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, 100);
    EXPECT_EQ(closed.size(), 8u);
    EXPECT_EQ(closed.front(), QPointF(0, 0));
    EXPECT_NE(closed.back(), QPointF(0, 0));
    EXPECT_EQ(ShapeRecognizer::sampleStrokePoints(shape(QuickShapeKind::curve, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true), 100),
              closed);

    // Coinciding control points give finite points.
    for (const QPointF& p : puntiDellaCurva({{1, 1}, {1, 1}, {1, 1}, {5, 5}}, false, 1))
        EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()));
    EXPECT_EQ(puntiDellaCurva({{2, 2}}, false, 1), std::vector<QPointF>{QPointF(2, 2)});

    // A spacing far too small for the length is held to a bounded count.
    EXPECT_EQ(riga({0, 0}, {1e6, 0}, 1e-9).size(), static_cast<std::size_t>(kMaxSamplesPerSpan) + 1);
}

TEST(QuickShapeGeometry, CopyWithKeepsTheStrokeWidth)
{
    const QuickShapeGeometry g{QuickShapeKind::rect, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 7, true};
    const QuickShapeGeometry square = g.copyWith(QuickShapeKind::square);
    EXPECT_EQ(square.kind, QuickShapeKind::square);
    EXPECT_EQ(square.strokeWidth, 7);
    EXPECT_EQ(square.controlPoints, g.controlPoints);
    const QuickShapeGeometry open = g.copyWith(std::nullopt, std::vector<QPointF>{{5, 5}}, false);
    EXPECT_EQ(open.kind, QuickShapeKind::rect);
    EXPECT_FALSE(open.closed);
    EXPECT_EQ(open.controlPoints.size(), 1u);
}

} // namespace shape_recognizer_test
