// Layer rectangles, content bounds and oriented boxes.

#include "vel_design_core/src/layer_geometry.h"
#include "vel_design_core/src/scatola_orientata.h"

#include <gtest/gtest.h>

#include <numbers>

namespace layer_geometry_test {

using namespace veldc;

namespace {

const QSizeF kCanvas(1000, 1000);

DrawStrokePtr stroke(std::vector<QPointF> points, double width, bool softEraser = false, bool quote = false)
{
    std::vector<StrokePoint> pts;
    for (const QPointF& p : points)
        pts.push_back(StrokePoint{p, 1, 0, 0, {}, {}});
    DrawStroke::Options o;
    o.softEraser = softEraser;
    o.isMeasureQuote = quote;
    return std::make_shared<DrawStroke>(QColor(Qt::black), std::move(pts), width, o);
}

DesignLayer layerWith(std::vector<DrawStrokePtr> strokes)
{
    DesignLayer::Options o;
    o.strokes = std::move(strokes);
    return DesignLayer(QStringLiteral("l"), o);
}

class LayerGeometryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixed text box: 100 × 20 at the text's position.
        setTextBoxMeasure([](const TextElement& t, const QSizeF&) { return QRectF(t.position, QSizeF(100, 20)); });
    }
    void TearDown() override { setTextBoxMeasure({}); }
};

} // namespace

TEST_F(LayerGeometryTest, LayerRectOfOnePoint)
{
    EXPECT_EQ(computeDesignLayerRect(layerWith({stroke({{100, 100}}, 4)}), kCanvas), QRectF(QPointF(76, 76), QPointF(124, 124)));
}

TEST_F(LayerGeometryTest, LayerRectWholeCanvasCases)
{
    const QRectF whole(QPointF(0, 0), kCanvas);
    EXPECT_EQ(computeDesignLayerRect(layerWith({}), kCanvas), whole);
    DesignLayer measures = layerWith({stroke({{100, 100}}, 4)});
    measures.layerKind = DesignLayerKind::measures;
    EXPECT_EQ(computeDesignLayerRect(measures, kCanvas), whole);
    // Content thinner than 2: an image of width 1.
    DesignLayer thin = layerWith({});
    thin.images.push_back(std::make_shared<ImageElement>(QPointF(10, 10), QSizeF(1, 50), QImage()));
    EXPECT_EQ(computeDesignLayerRect(thin, kCanvas), whole);
    EXPECT_EQ(computeDesignOverlayRect(kCanvas, nullptr, {}, {}), whole);
}

TEST_F(LayerGeometryTest, EdgeContentIsClamped)
{
    const QRectF r = computeDesignLayerRect(layerWith({stroke({{2, 2}, {995, 998}}, 4)}), kCanvas);
    EXPECT_EQ(r, QRectF(QPointF(0, 0), kCanvas));
    const QRectF partial = computeDesignLayerRect(layerWith({stroke({{2, 500}, {50, 520}}, 4)}), kCanvas);
    EXPECT_EQ(partial.left(), 0);
    EXPECT_EQ(partial.right(), 50 + 12 + 12);
}

TEST_F(LayerGeometryTest, StrokeInflationRules)
{
    struct Case {
        DrawStrokePtr s;
        QRectF expected;
    };
    const std::vector<Case> cases = {
        {stroke({{100, 100}, {200, 100}}, 4, false, true), QRectF(QPointF(76, 76), QPointF(224, 124))},
        {stroke({{100, 100}, {200, 100}}, 4), QRectF(QPointF(88, 88), QPointF(212, 112))},
        {stroke({{100, 100}}, 10, true), QRectF(QPointF(70, 70), QPointF(130, 130))},
        {stroke({{100, 100}}, 10, false), QRectF(QPointF(82, 82), QPointF(118, 118))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(layerContentBoundsUnion(layerWith({c.s}), kCanvas, true), c.expected);
}

TEST_F(LayerGeometryTest, StartIndicesAndLiveStrokes)
{
    DesignLayer layer = layerWith({stroke({{100, 100}}, 4), stroke({{500, 500}}, 4)});
    LayerRectOptions options;
    options.strokeStart = 1;
    EXPECT_EQ(computeDesignLayerRect(layer, kCanvas, options), QRectF(QPointF(476, 476), QPointF(524, 524)));
    options.strokeStart = 2;
    const MachineStroke live({MachineDot{QPointF(300, 300), 2, 1, false, 1, 0, 0}}, QColor(Qt::black));
    options.liveMachineStroke = &live;
    // 4 × 2 + 8 = 16, padded by 12.
    EXPECT_EQ(computeDesignLayerRect(layer, kCanvas, options), QRectF(QPointF(272, 272), QPointF(328, 328)));
}

TEST_F(LayerGeometryTest, ManyLayerUnion)
{
    DesignLayer hidden = layerWith({stroke({{10, 10}}, 4)});
    hidden.visible = false;
    DesignLayer visible = layerWith({stroke({{100, 100}}, 4)});
    const TextElement text(QPointF(300, 300), QStringLiteral("t"), QColor(Qt::black), 16, QStringLiteral("Inter"), 0,
                           TextElementMode::normal, 120, TextAlignment::start);
    visible.texts.push_back(std::make_shared<TextElement>(text));
    const std::vector<DesignLayerPtr> layers = {std::make_shared<DesignLayer>(hidden), std::make_shared<DesignLayer>(visible)};
    EXPECT_EQ(layerContentBoundsUnion(layers, kCanvas, 0), QRectF(QPointF(88, 88), QPointF(400, 320)));
    EXPECT_EQ(layerContentBoundsUnion(layers, kCanvas, 2), QRectF(QPointF(86, 86), QPointF(402, 322)));

    const std::vector<DesignLayerPtr> outside = {std::make_shared<DesignLayer>(layerWith({stroke({{5000, 5000}}, 4)}))};
    EXPECT_FALSE(layerContentBoundsUnion(outside, kCanvas, 0));
    EXPECT_TRUE(layerContentBoundsUnion(outside, kCanvas, 0, false));
}

TEST_F(LayerGeometryTest, RotatedTextUsesTurnedBox)
{
    TextElement text(QPointF(0, 0), QStringLiteral("t"), QColor(Qt::black), 16, QStringLiteral("Inter"), 0,
                     TextElementMode::normal, 120, TextAlignment::start);
    text.rotation = std::numbers::pi / 2;
    const QRectF r = textBoundsOnCanvas(text, kCanvas);
    EXPECT_NEAR(r.width(), 20, 1e-9);
    EXPECT_NEAR(r.height(), 100, 1e-9);
    EXPECT_NEAR(r.center().x(), 50, 1e-9);
}

TEST(ScatolaOrientata, BoxesAndRotation)
{
    const auto box = ScatolaOrientata::attornoAlCentro(QRectF(10, 10, 20, 10), std::numbers::pi / 2);
    const auto corners = box.angoli();
    EXPECT_NEAR(corners[0].x(), 25, 1e-9);
    EXPECT_NEAR(corners[0].y(), 5, 1e-9);
    EXPECT_NEAR(box.aabb().width(), 10, 1e-9);
    EXPECT_TRUE(box.contiene(QPointF(20, 15)));
    EXPECT_FALSE(box.contiene(QPointF(12, 12)));

    const auto straight = ScatolaOrientata::attornoAlCentro(QRectF(0, 0, 10, 10), 0);
    EXPECT_TRUE(straight.contiene(QPointF(0, 0)));
    EXPECT_FALSE(straight.contiene(QPointF(10, 5)));
    EXPECT_FALSE(ScatolaOrientata::attornoAlCentro(QRectF(0, 0, 0, 10), 0).contiene(QPointF(0, 5)));

    EXPECT_EQ(ruotaAttorno(QPointF(3, 4), QPointF(1, 1), 0), QPointF(3, 4));
    const QPointF turned = ruotaAttorno(QPointF(2, 1), QPointF(1, 1), std::numbers::pi / 2);
    EXPECT_NEAR(turned.x(), 1, 1e-9);
    EXPECT_NEAR(turned.y(), 2, 1e-9);
}

} // namespace layer_geometry_test
