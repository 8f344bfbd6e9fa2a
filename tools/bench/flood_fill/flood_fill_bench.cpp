// Flood fill of the magic wand on a 4096 x 4096 image.
#include "vel_design_core/src/design_raster_tools.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr int kSide = 4096;

// Left half grey with a faint gradient (within the colour tolerance), right half blue: the
// fill from the left covers 8,388,608 pixels.
QByteArray halfAndHalf()
{
    QByteArray bytes(static_cast<qsizetype>(kSide) * kSide * 4, Qt::Uninitialized);
    auto* p = reinterpret_cast<std::uint8_t*>(bytes.data());
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            std::uint8_t* px = p + 4 * (static_cast<qsizetype>(y) * kSide + x);
            const bool left = x < kSide / 2;
            const auto shade = static_cast<std::uint8_t>(120 + (x * 20) / kSide);
            px[0] = left ? shade : 20;
            px[1] = left ? shade : 20;
            px[2] = left ? shade : 220;
            px[3] = 255;
        }
    }
    return bytes;
}

void BM_FloodFillHalfImage(benchmark::State& state)
{
    const QByteArray bytes = halfAndHalf();
    std::int64_t filled = 0;
    for (auto _ : state) {
        const std::optional<QByteArray> mask = veldc::floodFillMask(bytes, kSide, kSide, 10, 10);
        benchmark::DoNotOptimize(mask);
        filled = mask ? mask->count('\x01') : -1;
    }
    state.counters["filled_px"] = static_cast<double>(filled);
    state.SetItemsProcessed(state.iterations() * filled);
}
BENCHMARK(BM_FloodFillHalfImage)->Unit(benchmark::kMillisecond);

void BM_FloodFillUniformHitsStepCap(benchmark::State& state)
{
    const QByteArray bytes(static_cast<qsizetype>(kSide) * kSide * 4, '\x80');
    for (auto _ : state) {
        const std::optional<QByteArray> mask = veldc::floodFillMask(bytes, kSide, kSide, kSide / 2, kSide / 2);
        benchmark::DoNotOptimize(mask);
        if (mask)
            state.SkipWithError("a uniform 4096 x 4096 image must exceed the step cap");
    }
    state.SetItemsProcessed(state.iterations() * veldc::kFloodFillMaxSteps);
}
BENCHMARK(BM_FloodFillUniformHitsStepCap)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
