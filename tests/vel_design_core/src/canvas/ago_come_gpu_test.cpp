// Needle footprints, bundle geometry, coverage and ageing as the GPU needle program draws them.
#include "vel_design_core/src/canvas/ago_come_gpu.h"
#include "vel_design_core/src/canvas/ago_punta_invecchiata.h"

#include "vel_design_core/src/brush_tips.h"

#include <gtest/gtest.h>

#include <cmath>

namespace veldc::canvas {
namespace ago_come_gpu_test {
namespace {

TEST(ImprontaAgo, RoundLinerDefaultsAndCounts)
{
    const ImprontaAgo none = improntaAgo(std::nullopt, 3);
    EXPECT_EQ(none, (ImprontaAgo{3, 1, 0, 0.24, 0, 0, 7}));
    const ImprontaAgo rl9 = improntaAgo(TattooNeedlePreset::rl9, 10);
    EXPECT_NEAR(rl9.radius, 10 * (0.055 * 9 + 0.62), 1e-12);
    EXPECT_EQ(improntaAgo(TattooNeedlePreset::rl9, 10, 70).needleCount, 64);
    EXPECT_EQ(improntaAgo(TattooNeedlePreset::rl9, 10, 1).needleCount, 3);
    EXPECT_EQ(improntaAgo(TattooNeedlePreset::rs7, 10).centerNeedle, 1);
    EXPECT_EQ(improntaAgo(TattooNeedlePreset::rs7, 10, 8).centerNeedle, 0);
    EXPECT_EQ(improntaAgo(TattooNeedlePreset::rm9, 10).footprint, 2);
    EXPECT_EQ(improntaAgo(TattooNeedlePreset::rm9, 10).edgeFade, 0.72);
    // The cluster families do not depend on the size.
    EXPECT_EQ(improntaAgo(TattooNeedlePreset::mg7, 10).radius, improntaAgo(TattooNeedlePreset::mg7, 40).radius);
}

TEST(ImprontaAgo, TrueSizeBundles)
{
    const ImprontaAgo mg = improntaAgo(TattooNeedlePreset::mg7, 5, std::nullopt, 10.0);
    EXPECT_EQ(mg.footprint, 14);
    EXPECT_NEAR(mg.clusterSpread, 2 / 6.5, 1e-12);
    EXPECT_NEAR(mg.radius, (6.5 / 2) * 10 / 0.865, 1e-9);
    EXPECT_NEAR(anelloRosetta(6), 1, 1e-12);
    EXPECT_NEAR(anelloRosetta(3), 0.5 / std::sin(M_PI / 3), 1e-12);
    EXPECT_NEAR(larghezzaFascioInAghi(NeedleFamily::fl, 5), 5.5, 1e-12);
    EXPECT_EQ(famigliaDaImpronta(13), NeedleFamily::mg);
    EXPECT_EQ(famigliaDaImpronta(20), NeedleFamily::rl);
    EXPECT_EQ(famigliaDaImpronta(11), NeedleFamily::rs);
}

TEST(AlphaImprontaAgo, CoverageOfTheModels)
{
    EXPECT_NEAR(alphaRoundLiner7(0, 0, 0.01), 1, 1e-9);
    EXPECT_EQ(alphaRoundLiner7(3, 3, 0.01), 0);
    const ImprontaAgo rs = improntaAgo(TattooNeedlePreset::rs7, 1);
    EXPECT_GT(alphaImprontaAgo(rs, 0, 0, 0.02), 0.9); // the centre needle
    EXPECT_EQ(alphaImprontaAgo(rs, 0.99, 0.99, 0.02), 0);
    const ImprontaAgo vera = improntaAgo(TattooNeedlePreset::fl5, 1, std::nullopt, 8.0);
    EXPECT_GT(alphaImprontaAgo(vera, 0, 0, 0.02), 0.5);
    EXPECT_LE(alphaImprontaAgo(vera, 0, 0, 0.02), 0.825);
}

TEST(PixelImprontaAgoGpu, WhiteCoverageAndTransparentBlack)
{
    const QByteArray px = pixelImprontaAgoGpu(32, TattooNeedlePreset::rl7);
    ASSERT_EQ(px.size(), 32 * 32 * 4);
    const auto at = [&](int x, int y, int c) { return static_cast<unsigned char>(px[(y * 32 + x) * 4 + c]); };
    EXPECT_EQ(at(0, 0, 0), 0);
    EXPECT_EQ(at(0, 0, 3), 0);
    EXPECT_EQ(at(16, 16, 0), 255);
    EXPECT_GT(at(16, 16, 3), 200);
}

TEST(NeedleAgeing, PigmentTintGrowthAndDirection)
{
    const QColor aged = pigmentoInvecchiato(QColor(255, 0, 0), 10);
    EXPECT_NEAR(aged.alphaF(), 0.78, 0.005);
    EXPECT_NEAR(aged.redF(), 0.571, 0.005);
    EXPECT_NEAR(aged.greenF(), 0.143, 0.005);
    EXPECT_NEAR(aged.blueF(), 0.187, 0.005);
    EXPECT_EQ(pigmentoInvecchiato(QColor(10, 20, 30), 0), QColor(10, 20, 30));
    EXPECT_NEAR(tintaAnniFascio(4, 10, 0.3), std::pow(1 / 2.4, 2), 1e-12);
    EXPECT_EQ(tintaAnniFascio(0, 10, 0.3), 1);
    EXPECT_NEAR(crescitaAnniUv(25, 0.24), 10 * 0.14 * 0.24, 1e-12);
    EXPECT_EQ(crescitaAnniUv(-3, 0.24), 0);
    EXPECT_FALSE(improntaSeguiDirezione(improntaAgo(TattooNeedlePreset::rs7, 1)));
    EXPECT_TRUE(improntaSeguiDirezione(improntaAgo(TattooNeedlePreset::mg7, 1)));
    EXPECT_FALSE(improntaSeguiDirezione(improntaAgo(std::nullopt, 1)));
}

TEST(PuntaAgoInvecchiata, SameImageWhenYoungCachedWhenAged)
{
    const QImage tip = BrushTips::softCircle(48, 0.2);
    EXPECT_EQ(puntaAgoInvecchiata(tip, 0.002, 1).cacheKey(), tip.cacheKey());
    const QImage a = puntaAgoInvecchiata(tip, 0.3, 0.5);
    const QImage b = puntaAgoInvecchiata(tip, 0.3, 0.5);
    EXPECT_EQ(a.cacheKey(), b.cacheKey());
    EXPECT_EQ(a.size(), tip.size());
    // Faded by the tint and spread: the centre is lighter, an edge pixel heavier.
    EXPECT_LT(qAlpha(a.pixel(24, 24)), qAlpha(tip.pixel(24, 24)));
    EXPECT_LE(agedTipCache().size(), kAgedTipCacheCapacity);
}

TEST(PunteAMisuraVera, DrawsEveryNeedleOnceAndCaches)
{
    const QImage a = punteAMisuraVera(NeedleFamily::fl, 5);
    EXPECT_EQ(a.size(), QSize(192, 192));
    EXPECT_EQ(a.cacheKey(), punteAMisuraVera(NeedleFamily::fl, 5).cacheKey());
    // A flat row runs down the image's middle column.
    EXPECT_GT(qAlpha(a.pixel(96, 96)), 200);
    EXPECT_EQ(qAlpha(a.pixel(10, 96)), 0);
    for (int n = 3; n < 200; ++n)
        punteAMisuraVera(NeedleFamily::mg, n);
    EXPECT_LE(trueSizeTipCache().size(), kTrueSizeTipCacheCapacity);
}

TEST(NeedleBrushIds, PresetAndRoute)
{
    EXPECT_TRUE(usaAgoComeGpu(QStringLiteral("pen.tip.rl7")));
    EXPECT_TRUE(usaAgoComeGpu(QStringLiteral("machine.tip.mg9")));
    EXPECT_FALSE(usaAgoComeGpu(QStringLiteral("needle.rl7")));
    EXPECT_FALSE(usaAgoComeGpu(std::nullopt));
    EXPECT_EQ(presetAgoDaBrushId(QStringLiteral("pen.tip.rl7")), TattooNeedlePreset::rl7);
    EXPECT_FALSE(presetAgoDaBrushId(QStringLiteral("pen.tip.zz")));
}

} // namespace
} // namespace ago_come_gpu_test
} // namespace veldc::canvas
