// Stamp tinting, the wet stroke flow buffer, the layer snapshot sampler and the bake lookup.

#include "vel_design_core/src/stamp_render_policy.h"
#include "vel_design_core/src/wet_mix.h"

#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>

#include <QStringList>

namespace stamp_render_policy_test {

using namespace veldc;

namespace {

QStringList g_logLines;

void captureLog(QtMsgType, const QMessageLogContext&, const QString& message) { g_logLines << message; }

} // namespace

TEST(StampTint, TintReplacesColourAndKeepsTipAlpha)
{
    EXPECT_EQ(resolveStampTintMode(true), StampTintMode::srcIn);
    EXPECT_EQ(resolveStampTintMode(false), StampTintMode::srcIn);
    EXPECT_EQ(stampTintModeName(StampTintMode::srcIn), QStringLiteral("StampTintMode.srcIn"));

    QImage tip(2, 1, QImage::Format_ARGB32_Premultiplied);
    tip.setPixelColor(0, 0, QColor(255, 255, 255, 255));
    tip.setPixelColor(1, 0, QColor(255, 255, 255, 102));
    struct Case {
        double opacity;
        int alpha0; // tip alpha 255 times the opacity
        int alpha1; // tip alpha 102 times the opacity
    };
    for (const Case c : {Case{1, 255, 102}, Case{0.5, 128, 51}, Case{7, 255, 102}, Case{-1, 0, 0}}) {
        const QImage out = tintedStamp(tip, QRectF(0, 0, 2, 1), QColor(200, 40, 10, 17), c.opacity);
        ASSERT_EQ(out.size(), QSize(2, 1));
        EXPECT_NEAR(qAlpha(out.pixel(0, 0)), c.alpha0, 1);
        EXPECT_NEAR(qAlpha(out.pixel(1, 0)), c.alpha1, 1);
        if (c.alpha0 > 0) {
            EXPECT_NEAR(out.pixelColor(0, 0).red(), 200, 2); // the tint's colour, not the tip's
            EXPECT_NEAR(out.pixelColor(0, 0).green(), 40, 2);
        }
    }

    QImage canvas(4, 4, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    EXPECT_TRUE(drawTintedStampImageRect(painter, QRectF(0, 0, 4, 4), tip, QColor(Qt::red), false, 1,
                                         QRectF(0, 0, 1, 1), StampPaint{}));
    painter.end();
    EXPECT_EQ(canvas.pixelColor(2, 2), QColor(255, 0, 0, 255));
}

TEST(WetStrokeFlowBuffer, RecordsOpaqueColoursUpToTheCap)
{
    WetStrokeFlowBuffer buffer;
    buffer.record(QPointF(0, 0), QColor(10, 20, 30, 3));
    EXPECT_EQ(buffer.size(), 0u);
    buffer.record(QPointF(0, 0), QColor(10, 20, 30, 4));
    ASSERT_EQ(buffer.size(), 1u);
    EXPECT_EQ(buffer.samples().front().color.alpha(), 255);
    for (int i = 1; i < 200; ++i)
        buffer.record(QPointF(i, 0), QColor(10, 20, 30));
    EXPECT_EQ(buffer.size(), 128u);
    EXPECT_EQ(buffer.samples().front().point, QPointF(72, 0)); // the newest 128 of 0..199
    buffer.clear();
    EXPECT_FALSE(buffer.sampleNear(QPointF(0, 0)).has_value());
}

TEST(WetStrokeFlowBuffer, WeightedMeanOfNearbySamples)
{
    WetStrokeFlowBuffer buffer;
    buffer.record(QPointF(0, 0), QColor(255, 0, 0));
    buffer.record(QPointF(16, 0), QColor(0, 0, 255));
    // Weights 1 and 1 - 256 / 1024 = 0.75: red 255 / 1.75 = 145.7, blue 191.25 / 1.75 = 109.3.
    const auto mixed = buffer.sampleNear(QPointF(0, 0));
    ASSERT_TRUE(mixed.has_value());
    EXPECT_EQ(*mixed, QColor(146, 0, 109, 255));

    WetStrokeFlowBuffer far;
    far.record(QPointF(32, 0), QColor(255, 0, 0)); // exactly 32 px: weight 0
    EXPECT_FALSE(far.sampleNear(QPointF(0, 0)).has_value());
    far.record(QPointF(100, 0), QColor(255, 0, 0));
    EXPECT_FALSE(far.sampleNear(QPointF(0, 0)).has_value());
}

TEST(CanvasWetMixSampler, SamplesClampToTheEdges)
{
    QImage image(3, 2, QImage::Format_RGBA8888);
    image.fill(Qt::transparent);
    image.setPixelColor(0, 1, QColor(10, 20, 30, 255));
    image.setPixelColor(2, 0, QColor(200, 0, 0, 255));
    const auto sampler = QCoro::waitFor(CanvasWetMixSampler::fromImage(image));
    ASSERT_NE(sampler, nullptr);
    EXPECT_EQ(sampler->width(), 3);
    struct Case {
        QPointF at;
        QColor color;
    };
    const Case cases[] = {{QPointF(-5, 1e9), QColor(10, 20, 30, 255)},
                          {QPointF(2.9, 0.2), QColor(200, 0, 0, 255)},
                          {QPointF(99, -3), QColor(200, 0, 0, 255)},
                          {QPointF(1, 1), QColor(0, 0, 0, 0)}};
    for (const Case& c : cases)
        EXPECT_EQ(sampler->sampleStraight(c.at), c.color);

    // The failure is caught inside a coroutine: an exception escaping QCoro::waitFor never ends
    // its loop.
    const auto failure = []() -> QCoro::Task<QString> {
        try {
            co_await CanvasWetMixSampler::fromImage(QImage());
        } catch (const WetMixSnapshotError& error) {
            co_return QString::fromUtf8(error.what());
        }
        co_return QString();
    };
    EXPECT_EQ(QCoro::waitFor(failure()), QStringLiteral("CanvasWetMixSampler: image.toByteData(rawRgba) failed"));
}

TEST(WetMixLayerSnapshot, SizeAndEmptyLayer)
{
    EXPECT_EQ(WetMixLayerSnapshot::snapshotSize(QSizeF(10000, 50), 1), QSize(8192, 50));
    EXPECT_EQ(WetMixLayerSnapshot::snapshotSize(QSizeF(0.2, 100), 2), QSize(1, 200));
    auto empty = std::make_shared<DesignLayer>(QStringLiteral("vuoto"));
    EXPECT_EQ(QCoro::waitFor(WetMixLayerSnapshot::build(QSizeF(100, 100), empty, std::nullopt, 1, 10)), nullptr);

    QImage bitmap(20, 10, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(QColor(0, 255, 0));
    const auto sampler = QCoro::waitFor(WetMixLayerSnapshot::build(QSizeF(10, 5), empty, bitmap, 2, 10));
    ASSERT_NE(sampler, nullptr);
    EXPECT_EQ(sampler->width(), 20);
    EXPECT_EQ(sampler->sampleStraight(QPointF(5, 5)), QColor(0, 255, 0, 255));
}

TEST(StampBakeDiagnostics, LookupLogsSkippedStrokes)
{
    auto& registry = BrushRegistry::instance();
    auto noTip = std::make_shared<StampBrush>();
    noTip->id = QStringLiteral("test.bake.notip");
    registry.registerBrush(noTip);

    g_logLines.clear();
    const auto previous = qInstallMessageHandler(captureLog);
    EXPECT_EQ(stampBrushForBake(QStringLiteral("test.bake.unknown"), QStringLiteral("raster_bake")), nullptr);
    EXPECT_EQ(stampBrushForBake(std::nullopt, QStringLiteral("live_paint")), nullptr);
    EXPECT_EQ(stampBrushForBake(noTip->id, QStringLiteral("raster_bake")), noTip);
    qInstallMessageHandler(previous);
    registry.removeById(noTip->id);

    ASSERT_EQ(g_logLines.size(), 3);
    EXPECT_TRUE(g_logLines[0].endsWith(QStringLiteral("code=brush_not_registered brushId=test.bake.unknown context=raster_bake")));
    EXPECT_TRUE(g_logLines[1].endsWith(QStringLiteral("code=brush_id_null brushId= context=live_paint")));
    EXPECT_TRUE(g_logLines[2].endsWith(QStringLiteral("code=tip_image_null brushId=test.bake.notip context=raster_bake")));
}

} // namespace stamp_render_policy_test
