// Canvas sizes, device tiers and memory budgets.

#include "vel_design_core/src/canvas_memory_budget.h"

#include <gtest/gtest.h>

namespace canvas_memory_budget_test {

using namespace veldc;

TEST(CanvasMemoryBudget, CanvasAndExportSizes)
{
    EXPECT_EQ(pxPerCmForDocWidth(0, 210), 40);
    EXPECT_EQ(pxPerCmForDocWidth(2100, 0), 40);
    EXPECT_EQ((A4CanvasMetrics{2100, 210}).pxPerCm(), 100);

    const QSizeF a4 = computeCanvasSizeForDocMm(QSizeF(1000, 1000), 210, 297);
    EXPECT_NEAR(a4.width(), 707.07, 0.01);
    EXPECT_EQ(a4.height(), 1000);
    EXPECT_EQ(computeCanvasSizeForDocMm(QSizeF(0, 0), 210, 297), QSizeF(210, 297));
    EXPECT_EQ(computeCanvasSizeForDocMm(QSizeF(0, 0), 0, 20000), QSizeF(1, 9999));

    EXPECT_EQ(computeExportSizeForDocMm(2400, 210, 297), QSizeF(1697, 2400));
    EXPECT_EQ(computeExportSizeForDocMm(2400, 100, 100), QSizeF(2400, 2400));
    EXPECT_EQ(risolviClasseDispositivo(QSizeF(300, 600)), CanvasFormFactor::esteso);
}

TEST(CanvasMemoryBudget, ExportPolicy)
{
    struct Case {
        double scale;
        DeviceExportTier tier;
        int expected;
    };
    const std::vector<Case> cases = {{0, DeviceExportTier::phone, 2400},
                                     {5, DeviceExportTier::phone, 7200},
                                     {3, DeviceExportTier::premium, 8192},
                                     {1.5, DeviceExportTier::tablet, 4200}};
    for (const Case& c : cases)
        EXPECT_EQ(DeviceExportPolicy::exportLongSidePixels(c.scale, c.tier), c.expected) << c.scale;
    EXPECT_EQ(DeviceExportPolicy::maxLayersForTier(DeviceExportTier::premium), 48);
}

TEST(CanvasMemoryBudget, SheetPixels)
{
    const PixelDelFoglio big = pixelDelFoglio(300, 1000, 1000);
    EXPECT_EQ(big.largo, 8192);
    EXPECT_EQ(big.alto, 8192);
    EXPECT_TRUE(big.ridotto);
    const PixelDelFoglio zero = pixelDelFoglio(300, 0, 210);
    EXPECT_EQ(zero.alto, 1);
    EXPECT_EQ(zero.largo, 2480);
    EXPECT_FALSE(zero.ridotto);
    EXPECT_EQ(latoLungoPx(300, 297, 210), 3508);
}

TEST(CanvasMemoryBudget, LayersPossible)
{
    const qint64 full = CanvasMemoryBudget::forTier(DeviceExportTier::phone).limitBytes;
    EXPECT_EQ(livelliPossibili(2400, 1697, full, DeviceExportTier::phone), 14);
    EXPECT_EQ(livelliPossibili(4800, 3394, full, DeviceExportTier::phone), 4);
    EXPECT_EQ(livelliPossibili(10, 10, full, DeviceExportTier::phone), 42);
    // Half the tier's budget halves the count (within the limits).
    EXPECT_EQ(livelliPossibili(2400, 1697, full / 2, DeviceExportTier::phone), 7);
}

TEST(CanvasMemoryBudget, ImageDecodeAndBudgets)
{
    const auto wide = DeviceImageBudgetPolicy::decodeTarget(3000, 4000, DeviceExportTier::phone);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->width, 2400);
    const auto tall = DeviceImageBudgetPolicy::decodeTarget(3000, 2000, DeviceExportTier::phone);
    ASSERT_TRUE(tall);
    EXPECT_EQ(tall->height, 2400);
    EXPECT_FALSE(DeviceImageBudgetPolicy::decodeTarget(1000, 2000, DeviceExportTier::phone));
    EXPECT_FALSE(DeviceImageBudgetPolicy::decodeTarget(0, 9000, DeviceExportTier::phone));

    EXPECT_FALSE(DeviceImageBudgetPolicy::fitsBudget(12, 1, 1, DeviceExportTier::phone, 0));
    EXPECT_TRUE(DeviceImageBudgetPolicy::fitsBudget(11, 1, 1, DeviceExportTier::phone, 0));
    // 160 MB on phone: 4096 × 4096 × 4 is 64 MB.
    EXPECT_TRUE(DeviceImageBudgetPolicy::fitsBudget(0, 4096, 4096, DeviceExportTier::phone, 96));
    EXPECT_FALSE(DeviceImageBudgetPolicy::fitsBudget(0, 4096, 4096, DeviceExportTier::phone, 96.5));
    EXPECT_TRUE(DeviceImageBudgetPolicy::fitsUnifiedBudget(0, std::nullopt, std::nullopt, 4096, 4096,
                                                           DeviceExportTier::phone, 192, 0));
    EXPECT_FALSE(DeviceImageBudgetPolicy::fitsUnifiedBudget(0, std::nullopt, std::nullopt, 4096, 4096,
                                                            DeviceExportTier::phone, 193, 0));
    EXPECT_TRUE(DeviceImageBudgetPolicy::fitsUnifiedBudget(0, 1, 1, 4096, 4096, DeviceExportTier::phone, 250, 0));
}

TEST(CanvasMemoryBudget, BudgetRecordsAndTexts)
{
    const CanvasMemoryBudget tablet = CanvasMemoryBudget::forTier(DeviceExportTier::tablet);
    EXPECT_EQ(tablet.evictionTargetBytes(), 570'425'344);
    EXPECT_EQ(tablet.toString(), "budget(tablet, 640MB)");

    CanvasMemoryFootprint f{1048576, 2097152, 0, 0, 524288};
    EXPECT_EQ(f.totalBytes(), 3670016);
    EXPECT_EQ(f.toString(), "cpu=1.0MB gpu=2.5MB");
    EXPECT_EQ(f.copyWith(0).totalBytes(), 2621440);
    EXPECT_FALSE(tablet.isOverLimit(f));
    EXPECT_TRUE(tablet.isOverLimit(CanvasMemoryFootprint{tablet.limitBytes + 1, 0, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(tablet.pressure(CanvasMemoryFootprint{tablet.limitBytes / 2, 0, 0, 0, 0}), 0.5);
    EXPECT_EQ((CanvasMemoryBudget{DeviceExportTier::phone, 0}).pressure(f), 0);

    CanvasMemoryLadderRun run{{CanvasMemoryEvictionStep::rasterCaches, CanvasMemoryEvictionStep::importRefusal},
                              3 * 1048576, 1048576, 2 * 1048576};
    EXPECT_TRUE(run.refusesImports());
    EXPECT_EQ(run.toString(), "ladder(rasterCaches>importRefusal, freed=2.0MB, under=true)");
    run.bytesAfter = 4 * 1048576;
    EXPECT_EQ(run.toString(), "ladder(rasterCaches>importRefusal, freed=0.0MB, under=false)");

    EXPECT_EQ((GpuBatchResult{3, 10, 9}).toString(), "gpuBatch(calls:3, applied:9/10)");
    EXPECT_EQ((MemoriaDelMotore{1, 2, 3, 4, 5}).totale(), 15);
}

} // namespace canvas_memory_budget_test
