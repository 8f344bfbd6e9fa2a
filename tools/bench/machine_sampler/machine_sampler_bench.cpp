// Feeds the machine sampler three seconds of pointer samples at 172 Hz (a wavy stroke at
// hand speeds) with the 49-needle round magnum, as the editor does per stroke; also the same
// stroke condensed into draw-stroke points.

#include "vel_design_core/src/tattoo_machine_sampler.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using veldc::TattooMachineSampler;

constexpr double kRateHz = 172;
constexpr int kSamples = 3 * 172; // three seconds

struct PointerSample {
    QPointF position;
    TattooMachineSampler::Time time;
    double pressure;
};

std::vector<PointerSample> wavyStroke()
{
    std::vector<PointerSample> samples;
    samples.reserve(kSamples);
    for (int i = 0; i < kSamples; ++i) {
        const double t = i / kRateHz;
        // About 250 px/s forward with a slow sideways wave and a varying speed.
        const double x = 250 * t + 30 * std::sin(2.1 * t);
        const double y = 80 * std::sin(1.3 * t) + 10 * std::sin(7 * t);
        samples.push_back({QPointF(x, y), TattooMachineSampler::Time(static_cast<qint64>(t * 1e6)),
                           0.55 + 0.25 * std::sin(0.9 * t)});
    }
    return samples;
}

veldc::TattooMachineSettings magnum49()
{
    veldc::TattooMachineSettings settings;
    settings.preset = veldc::TattooNeedlePreset::rm49;
    settings.voltage = 9;
    return settings;
}

void BM_MachineSamplerStroke(benchmark::State& state)
{
    const auto stroke = wavyStroke();
    const auto settings = magnum49();
    std::vector<veldc::MachineDot> dots;
    dots.reserve(1 << 16);
    std::size_t total = 0;
    for (auto _ : state) {
        TattooMachineSampler sampler;
        sampler.reset(stroke.front().position, stroke.front().time);
        sampler.dipInk();
        dots.clear();
        for (std::size_t i = 1; i < stroke.size(); ++i)
            sampler.sampleTo(stroke[i].position, stroke[i].time, settings, dots, stroke[i].pressure, 0.3, 0.2);
        benchmark::DoNotOptimize(dots.data());
        total += dots.size();
    }
    state.counters["dots_per_stroke"] = static_cast<double>(total) / static_cast<double>(state.iterations());
    state.counters["samples_per_s"] = benchmark::Counter(static_cast<double>(kSamples - 1) * state.iterations(),
                                                         benchmark::Counter::kIsRate);
    state.counters["dots_per_s"] = benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MachineSamplerStroke)->Unit(benchmark::kMillisecond);

void BM_MachineSamplerToDrawStroke(benchmark::State& state)
{
    const auto stroke = wavyStroke();
    const auto settings = magnum49();
    std::vector<veldc::MachineDot> scratch;
    for (auto _ : state) {
        TattooMachineSampler sampler;
        sampler.reset(stroke.front().position, stroke.front().time);
        veldc::DrawStroke draw(QColor(Qt::black), {}, settings.stampBrushWidth());
        for (std::size_t i = 1; i < stroke.size(); ++i) {
            TattooMachineSampler::sampleBundlesToDrawStroke(stroke[i].time, sampler, scratch, settings, draw,
                                                            stroke[i].position, stroke[i].pressure);
        }
        benchmark::DoNotOptimize(draw.points.data());
        state.counters["points_per_stroke"] = static_cast<double>(draw.points.size());
    }
}
BENCHMARK(BM_MachineSamplerToDrawStroke)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
