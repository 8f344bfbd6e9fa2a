// Bake scale, caps, the blank-bake guard, machine stroke thinning and text fingerprints.

#include "vel_design_core/src/layer_raster_bake.h"

#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>

namespace layer_raster_bake_test {

using namespace veldc;

namespace {

DrawStrokePtr strokeOf(std::size_t points, std::optional<QString> brush)
{
    std::vector<StrokePoint> pts;
    for (std::size_t i = 0; i < points; ++i)
        pts.push_back(StrokePoint{QPointF(static_cast<double>(i), 0), 1, 0, 0, {}, {}});
    DrawStroke::Options o;
    o.brushId = std::move(brush);
    return std::make_shared<DrawStroke>(QColor(Qt::black), std::move(pts), 2.0, o);
}

} // namespace

TEST(LayerRasterBake, ScaleAndCaps)
{
    EXPECT_DOUBLE_EQ(LayerRasterBakeMetrics::bakeScale(1.0), 1.75);
    EXPECT_DOUBLE_EQ(LayerRasterBakeMetrics::bakeScale(2.0), 2.0);
    EXPECT_DOUBLE_EQ(LayerRasterBakeMetrics::bakeScale(3.0, 3), 3.25);

    EXPECT_EQ(LayerRasterBakeMetrics::pixelSizeForLogical(QSizeF(5000, 2500), 2), QSize(6144, 3072));
    EXPECT_EQ(LayerRasterBakeMetrics::pixelSizeForLogical(QSizeF(0.5, 100), 3), QSize(0, 0));

    struct Case {
        QSizeF size;
        bool area;
        bool side;
    };
    const std::vector<Case> cases = {{{4096, 4096}, true, true}, {{4096, 4097}, false, true}, {{6145, 10}, true, false},
                                     {{0.5, 10}, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(LayerRasterBakeMetrics::bakeAreaWithinCap(c.size, 1), c.area) << c.size.width();
        EXPECT_EQ(LayerRasterBakeMetrics::bakeSideWithinCap(c.size, 1), c.side) << c.size.width();
        EXPECT_EQ(LayerRasterBakeMetrics::bakeWithinCap(c.size, 1), c.area && c.side) << c.size.width();
    }
}

TEST(LayerRasterBake, Stride)
{
    EXPECT_EQ(LayerRasterBakeGuard::strideForPixels(4096 * 3072, 4096, 3072), 11);
    EXPECT_EQ(LayerRasterBakeGuard::strideForPixels(1024 * 1024, 1024, 1024), 1);
    EXPECT_EQ(LayerRasterBakeGuard::strideForPixels(5'000'000, 1000, 0), 1);
}

TEST(LayerRasterBake, CommitGuard)
{
    QImage blank(64, 64, QImage::Format_RGBA8888_Premultiplied);
    blank.fill(Qt::transparent);
    QImage inked = blank.copy();
    inked.setPixelColor(10, 10, QColor(0, 0, 0, 10));
    QImage faint = blank.copy();
    faint.setPixelColor(10, 10, QColor(0, 0, 0, 9));

    DesignLayer vector(QStringLiteral("v"));
    vector.strokes.push_back(strokeOf(3, QStringLiteral("stamp.inker")));
    DesignLayer stamped(QStringLiteral("s"));
    stamped.strokes.push_back(strokeOf(3, QStringLiteral("pen.tip.rl3")));
    DesignLayer machine(QStringLiteral("m"));
    machine.machineStrokes.push_back(std::make_shared<MachineStroke>(std::vector<MachineDot>{}, QColor(Qt::black)));

    EXPECT_FALSE(LayerRasterBakeGuard::layerHasStampInk(vector));
    EXPECT_TRUE(LayerRasterBakeGuard::layerHasStampInk(stamped));
    EXPECT_TRUE(LayerRasterBakeGuard::layerHasStampInk(machine));

    EXPECT_TRUE(QCoro::waitFor(LayerRasterBakeGuard::shouldCommitBake(blank, vector)));
    EXPECT_FALSE(QCoro::waitFor(LayerRasterBakeGuard::shouldCommitBake(blank, stamped)));
    EXPECT_FALSE(QCoro::waitFor(LayerRasterBakeGuard::shouldCommitBake(faint, stamped)));
    EXPECT_TRUE(QCoro::waitFor(LayerRasterBakeGuard::shouldCommitBake(inked, stamped)));
    EXPECT_FALSE(LayerRasterBakeGuard::imageHasVisibleInk(QImage()));
}

TEST(LayerRasterBake, Decimation)
{
    const auto ten = strokeOf(10, std::nullopt)->points;
    const auto four = MachineStrokeCompact::decimatePoints(ten, 4);
    ASSERT_EQ(four.size(), 4u);
    const std::vector<double> xs = {four[0].position.x(), four[1].position.x(), four[2].position.x(), four[3].position.x()};
    EXPECT_EQ(xs, (std::vector<double>{0, 3, 6, 9}));
    const auto one = MachineStrokeCompact::decimatePoints(ten, 1);
    ASSERT_EQ(one.size(), 2u);
    EXPECT_EQ(one[1].position.x(), 9);
    EXPECT_EQ(MachineStrokeCompact::decimatePoints(ten, 20).size(), 10u);

    const auto exact = strokeOf(5600, QStringLiteral("machine.tip.rl3"));
    const auto over = strokeOf(5601, QStringLiteral("machine.tip.rl3"));
    const auto pen = strokeOf(6000, QStringLiteral("pen.tip.rl3"));
    const auto baked = MachineStrokeCompact::strokesForBake({exact, over, pen});
    EXPECT_EQ(baked[0], exact);
    EXPECT_EQ(baked[1]->points.size(), 5600u);
    EXPECT_EQ(baked[1]->seed, over->seed);
    EXPECT_EQ(baked[2], pen);
    EXPECT_EQ(MachineStrokeCompact::compactStroke(pen)->points.size(), 6000u);
    EXPECT_EQ(MachineStrokeCompact::compactStroke(strokeOf(7300, std::nullopt))->points.size(), 7200u);
}

TEST(LayerRasterBake, TextFingerprint)
{
    const auto text = std::make_shared<TextElement>(QPointF(1, 2), QStringLiteral("a"), QColor(Qt::black), 16,
                                                    QStringLiteral("Inter"), 0, TextElementMode::normal, 120,
                                                    TextAlignment::start);
    const std::vector<TextElementPtr> texts = {text};
    const int base = bakedTextsFingerprint(texts, 1);
    EXPECT_EQ(bakedTextsFingerprint(texts, 1), base);
    EXPECT_LT(base, 1 << 29);
    EXPECT_EQ(bakedTextsFingerprint(texts, 0), bakedTextsFingerprint({}, 5));

    const std::vector<std::function<void(TextElement&)>> edits = {
        [](TextElement& t) { t.color = Qt::red; },
        [](TextElement& t) { t.fontFamily = QStringLiteral("Serif"); },
        [](TextElement& t) { t.wrapWidth = 100; },
        [](TextElement& t) { t.linePoints.push_back(QPointF(1, 1)); },
        [](TextElement& t) { t.outlineColor = Qt::blue; },
        [](TextElement& t) { t.position.rx() += 1; },
    };
    for (std::size_t i = 0; i < edits.size(); ++i) {
        TextElement copy = *text;
        edits[i](copy);
        EXPECT_NE(bakedTextsFingerprint({std::make_shared<TextElement>(copy)}, 1), base) << i;
    }
}

} // namespace layer_raster_bake_test
