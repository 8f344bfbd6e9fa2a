// Hit tests of image handles, images, strokes and the symmetry's handles.
#include "vel_design_core/src/canvas/gestures/canvas_gesture_handler.h"

#include "vel_design_core/src/canvas/canvas_transform_math.h"

#include "canvas_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace veldc::canvas {
namespace canvas_gesture_handler_test {
namespace {

ImageElementPtr image(const QString& id, QRectF r, double rotation = 0, bool locked = false)
{
    ImageElement::Options options;
    options.id = id;
    options.rotation = rotation;
    options.locked = locked;
    return std::make_shared<ImageElement>(r.topLeft(), r.size(), QImage(), options);
}

DesignLayerPtr layerWith(const QString& id, std::vector<ImageElementPtr> images, std::vector<DrawStrokePtr> strokes = {},
                         bool visible = true)
{
    DesignLayer::Options options;
    options.id = id;
    options.images = std::move(images);
    options.strokes = std::move(strokes);
    options.visible = visible;
    return std::make_shared<DesignLayer>(id, options);
}

DrawStrokePtr line(std::vector<QPointF> points, double width)
{
    std::vector<StrokePoint> pts;
    for (const QPointF& p : points)
        {
        StrokePoint sp;
        sp.position = p;
        pts.push_back(sp);
    }
    return std::make_shared<DrawStroke>(QColor(Qt::black), std::move(pts), width);
}

TEST(CanvasGestures, HandleHits)
{
    // A 100 × 60 image centred on (50, 30); local point q maps to (50 + q.x, 30 + q.y).
    const auto img = image("a", QRectF(0, 0, 100, 60));
    struct Case {
        const char* name;
        QPointF local;
        double scale;
        std::optional<HandleType> expected;
    };
    const double d = 10 / std::sqrt(2.0);
    const std::vector<Case> cases = {
        {"13 above the top middle is the rotation handle", {0, -43}, 1, HandleType::rotate},
        {"10 inside a corner on the diagonal", {-50 + d, -30 + d}, 1, HandleType::topLeft},
        {"10 outside a corner on the diagonal", {-50 - d, -30 - d}, 1, HandleType::topLeft},
        {"12 inside below the top middle is the body", {0, -18}, 1, HandleType::body},
        {"5 above the top middle", {0, -35}, 1, HandleType::topCenter},
        {"bottom right corner", {50, 30}, 1, HandleType::bottomRight},
        {"just outside the right middle", {60, 0}, 1, HandleType::middleRight},
        {"far away", {200, 200}, 1, std::nullopt},
        {"scale 2: corner radius 5.5 inside", {-50 + 5, -30 + 2}, 2, HandleType::topLeft},
        {"scale 2: 6 inside a corner is the body", {-50 + 6, -30 + 0.5}, 2, HandleType::body},
        {"scale 2: rotation handle 20 above the top", {0, -50}, 2, HandleType::rotate},
        {"scale 0 counts as 1", {0, -43}, 0, HandleType::rotate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hitTestHandle(*img, QPointF(50, 30) + c.local, MisureManiglie(c.scale)), c.expected);
    }
}

TEST(CanvasGestures, HandlesFollowTheImageRotation)
{
    // Turned a quarter clockwise, the local top edge faces the canvas's right.
    const auto img = image("a", QRectF(0, 0, 100, 60), std::numbers::pi / 2);
    EXPECT_EQ(hitTestHandle(*img, QPointF(50 + 70, 30), MisureManiglie(1)), HandleType::rotate);
    EXPECT_EQ(hitTestHandle(*img, QPointF(50, 30), MisureManiglie(1)), HandleType::body);
}

TEST(CanvasGestures, ImageUnderThePoint)
{
    const auto bottom = image("bottom", QRectF(0, 0, 50, 50));
    const auto top = image("top", QRectF(20, 20, 50, 50));
    const auto locked = image("locked", QRectF(100, 100, 20, 20), 0, true);
    const auto hidden = image("hidden", QRectF(200, 0, 20, 20));
    const auto turned = image("turned", QRectF(300, 0, 100, 10), std::numbers::pi / 2);
    const std::vector<DesignLayerPtr> layers = {layerWith("L0", {bottom, locked}), layerWith("L1", {top, turned}),
                                                layerWith("L2", {hidden}, {}, false)};
    struct Case {
        const char* name;
        QPointF point;
        std::optional<QSet<QString>> only;
        ImageElementPtr expected;
    };
    const std::vector<Case> cases = {
        {"overlap: the upper layer wins", {30, 30}, std::nullopt, top},
        {"only the lower one", {10, 10}, std::nullopt, bottom},
        {"restricted to the lower layer", {30, 30}, QSet<QString>{"L0"}, bottom},
        {"empty restriction hits nothing", {30, 30}, QSet<QString>{}, nullptr},
        {"locked is never hit", {110, 110}, std::nullopt, nullptr},
        {"invisible layer is never hit", {210, 10}, std::nullopt, nullptr},
        {"turned image hit where it now lies", {350, 40}, std::nullopt, turned},
        {"turned image missed where it was", {310, 5}, std::nullopt, nullptr},
        {"right edge is outside", {50, 10}, std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hitTestImage(layers, c.point, c.only), c.expected);
    }
}

TEST(CanvasGestures, StrokeNearThePoint)
{
    const auto thin = line({{0, 0}, {100, 0}}, 5);      // tolerance 10
    const auto thick = line({{0, 50}, {100, 50}}, 20);  // tolerance 20
    const auto dot = line({{200, 200}}, 1);              // tolerance 10
    const auto empty = line({}, 50);
    const auto upper = line({{0, 0}, {100, 0}}, 5);
    const std::vector<DesignLayerPtr> layers = {layerWith("L0", {}, {thin, thick, dot, empty}),
                                                layerWith("L1", {}, {upper}), layerWith("L2", {}, {line({{0, 0}}, 90)}, false)};
    struct Case {
        const char* name;
        QPointF point;
        DrawStrokePtr stroke;
        int layer;
        int index;
    };
    const std::vector<Case> cases = {
        {"overlap: the topmost layer's stroke", {50, 5}, upper, 1, 0},
        {"thick stroke within 20", {50, 69}, thick, 0, 1},
        {"thick stroke beyond 20", {50, 71}, nullptr, -1, -1},
        {"single point within 10", {206, 208}, dot, 0, 2},
        {"single point beyond 10", {208, 208}, nullptr, -1, -1},
        {"past the end of a segment", {115, 0}, nullptr, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hit = hitTestStroke(layers, c.point);
        if (!c.stroke) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->stroke, c.stroke);
        EXPECT_EQ(hit->layerIndex, c.layer);
        EXPECT_EQ(hit->strokeIndex, c.index);
    }
}

TEST(CanvasGestures, SymmetryHandles)
{
    const QPointF c(100, 100);
    struct Case {
        const char* name;
        QPointF point;
        double angle;
        double scale;
        std::optional<SymmetryHandleType> expected;
    };
    const std::vector<Case> cases = {
        {"inside the centre", {110, 100}, 0, 1, SymmetryHandleType::center},
        {"exactly 20 away is not the centre", {100, 120}, 0, 1, std::nullopt},
        {"on the rotation handle", {184, 100}, 0, 1, SymmetryHandleType::rotate},
        {"within sqrt(1.5) × 20 of it", {184, 124}, 0, 1, SymmetryHandleType::rotate},
        {"beyond it", {184, 125}, 0, 1, std::nullopt},
        {"the handle follows the angle", {100, 184}, std::numbers::pi / 2, 1, SymmetryHandleType::rotate},
        {"scale 2 halves the distances", {142, 100}, 0, 2, SymmetryHandleType::rotate},
        {"scale 0 counts as 1", {184, 100}, 0, 0, SymmetryHandleType::rotate},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(hitTestSymmetryHandle(c, k.point, k.angle, k.scale), k.expected);
    }
    EXPECT_EQ(symmetryHandleTypeText(SymmetryHandleType::rotate), QStringLiteral("SymmetryHandleType.rotate"));
}

TEST(CanvasGestures, SegmentDistance)
{
    EXPECT_DOUBLE_EQ(distanceSqToSegment({5, 3}, {0, 0}, {10, 0}), 9);
    EXPECT_DOUBLE_EQ(distanceSqToSegment({-3, 4}, {0, 0}, {10, 0}), 25);
    EXPECT_DOUBLE_EQ(distanceSqToSegment({3, 4}, {0, 0}, {0.0001, 0}), 25) << "a point-like segment measures to its start";
}

} // namespace
} // namespace canvas_gesture_handler_test
} // namespace veldc::canvas
