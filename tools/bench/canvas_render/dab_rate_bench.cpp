// Dab rate against libmypaint: the same round dabs (8, 32 and 128 px across, hardness 0.5 and
// 1, one dab every tenth of the diameter along a serpentine stroke) painted by our stamp
// stroke onto a 1200 x 900 canvas and by mypaint_surface_draw_dab onto a fixed tiled surface
// of that size. libmypaint is only called through its public C API.
#include "dab_rate_bench.h"

#include "vel_design_core/src/canvas/canvas_stroke_drawers.h"
#include "vel_design_core/src/canvas/design_canvas_painter.h"
#include "vel_design_core/src/stamp_brush.h"

extern "C" {
#include <mypaint-fixed-tiled-surface.h>
#include <mypaint-surface.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace veldc;
using namespace veldc::canvas;

namespace velbench {

namespace {

constexpr int kDabs = 2000;
constexpr double kSpacing = 0.1;
constexpr int kSurfaceWidth = 1200;
constexpr int kSurfaceHeight = 900;
constexpr int kColor[3] = {180, 40, 60};
constexpr const char* kOurs = "BM_DabsOurs";
constexpr const char* kMypaint = "BM_DabsLibmypaint";

// The stroke's input points: rows 1000 px long, 10 px apart along the row, turning at the
// ends, each row 30 px below the last and back to the top after 24 rows, long enough for
// kDabs dabs of `diameter`.
std::vector<QPointF> serpentine(int diameter)
{
    const double length = kDabs * kSpacing * diameter;
    std::vector<QPointF> points;
    for (int i = 0; i * 10.0 <= length + 10; ++i) {
        const double t = i * 10.0;
        const int row = static_cast<int>(t / 1000);
        const double x = row % 2 == 0 ? std::fmod(t, 1000) : 1000 - std::fmod(t, 1000);
        points.emplace_back(100 + x, 100 + (row % 24) * 30);
    }
    return points;
}

// Where the dabs fall: every kSpacing x diameter of arc length along `points`, as the stamp
// stroke lays them, the first kDabs of them.
std::vector<QPointF> dabCentres(const std::vector<QPointF>& points, int diameter)
{
    const double step = kSpacing * diameter;
    std::vector<QPointF> centres;
    double next = 0;
    double start = 0;
    for (std::size_t j = 1; j < points.size() && centres.size() < kDabs; ++j) {
        const QPointF d = points[j] - points[j - 1];
        const double lj = std::hypot(d.x(), d.y());
        while (next <= start + lj && centres.size() < kDabs) {
            centres.push_back(points[j - 1] + d * ((next - start) / lj));
            next += step;
        }
        start += lj;
    }
    return centres;
}

// A white tip `diameter` px across whose alpha follows the round dab of `hardness`: opaque at
// the centre, falling linearly in the squared radius to `hardness` at r^2 = hardness and to
// nothing at the rim (4 x 4 samples a pixel, so the hard edge is smoothed too).
QImage roundTip(int diameter, double hardness)
{
    QImage tip(diameter, diameter, QImage::Format_ARGB32_Premultiplied);
    const double radius = diameter / 2.0;
    for (int y = 0; y < diameter; ++y) {
        auto* line = reinterpret_cast<QRgb*>(tip.scanLine(y));
        for (int x = 0; x < diameter; ++x) {
            double sum = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const double dx = (x + (sx + 0.5) / 4 - radius) / radius;
                    const double dy = (y + (sy + 0.5) / 4 - radius) / radius;
                    const double rr = dx * dx + dy * dy;
                    if (rr > 1)
                        continue;
                    sum += rr <= hardness ? 1 - rr * (1 / hardness - 1) : hardness / (1 - hardness) * (1 - rr);
                }
            const int a = std::clamp(static_cast<int>(std::lround(sum / 16 * 255)), 0, 255);
            line[x] = qRgba(a, a, a, a);
        }
    }
    return tip;
}

void setDabCounters(benchmark::State& state)
{
    state.counters["dabs/s"] = benchmark::Counter(double(state.iterations()) * kDabs, benchmark::Counter::kIsRate);
    state.SetItemsProcessed(state.iterations() * kDabs);
}

void BM_DabsOurs(benchmark::State& state)
{
    const int diameter = static_cast<int>(state.range(0));
    const double hardness = state.range(1) / 100.0;
    auto brush = std::make_shared<StampBrush>();
    brush->id = QStringLiteral("bench.dab.%1.%2").arg(diameter).arg(state.range(1));
    brush->tipImage = roundTip(diameter, hardness);
    brush->spacing = kSpacing;
    BrushRegistry::instance().registerBrush(brush);

    std::vector<StrokePoint> points;
    for (const QPointF& at : serpentine(diameter)) {
        StrokePoint p;
        p.position = at;
        p.pressure = 1;
        points.push_back(p);
    }
    // Cut where the kDabs-th dab falls, so the stroke lays exactly kDabs.
    const std::vector<QPointF> centres = dabCentres(serpentine(diameter), diameter);
    if (centres.size() != kDabs) {
        state.SkipWithError("the path is too short");
        return;
    }
    const double lastArc = (kDabs - 1) * kSpacing * diameter;
    double arc = 0;
    std::size_t keep = 1;
    while (keep < points.size() && arc < lastArc) {
        arc += std::hypot(points[keep].position.x() - points[keep - 1].position.x(),
                          points[keep].position.y() - points[keep - 1].position.y());
        ++keep;
    }
    points.resize(keep);
    points.back().position = centres.back();

    DrawStroke::Options o;
    o.brushId = brush->id;
    o.seed = 5;
    auto stroke = std::make_shared<DrawStroke>(QColor(kColor[0], kColor[1], kColor[2]), std::move(points),
                                               diameter, o);
    DesignLayer::Options lo;
    lo.id = QStringLiteral("dabs");
    lo.strokes = {stroke};
    const LayerList layers{std::make_shared<DesignLayer>(QStringLiteral("dabs"), lo)};
    // As a committed stroke is baked: straight onto the layer's bitmap, no sheet background.
    DesignCanvasInputs in;
    in.drawers = std::make_shared<const CanvasElementDrawers>(withStrokeDrawers());
    in.skipBackgroundFill = true;
    in.flatStampLayerPaint = true;
    in.rasterBakeUsesRealStamps = true;
    QImage image = newCanvasImage(QSize(kSurfaceWidth, kSurfaceHeight));
    for (auto _ : state) {
        DesignCanvasPainter painter(0, Qt::transparent, layers, 37.8, in);
        Canvas canvas(image);
        painter.paint(canvas, QSizeF(kSurfaceWidth, kSurfaceHeight));
    }
    benchmark::DoNotOptimize(image.constBits());
    setDabCounters(state);
}

void BM_DabsLibmypaint(benchmark::State& state)
{
    const int diameter = static_cast<int>(state.range(0));
    const float hardness = static_cast<float>(state.range(1) / 100.0);
    const std::vector<QPointF> centres = dabCentres(serpentine(diameter), diameter);
    if (centres.size() != kDabs) {
        state.SkipWithError("the path is too short");
        return;
    }
    MyPaintFixedTiledSurface* fixed = mypaint_fixed_tiled_surface_new(kSurfaceWidth, kSurfaceHeight);
    MyPaintSurface* surface = mypaint_fixed_tiled_surface_interface(fixed);
    // One atomic block per stroke: libmypaint queues the dabs and renders them tile by tile
    // when the block ends, its most favourable use.
    for (auto _ : state) {
        mypaint_surface_begin_atomic(surface);
        for (const QPointF& c : centres)
            mypaint_surface_draw_dab(surface, static_cast<float>(c.x()), static_cast<float>(c.y()),
                                     static_cast<float>(diameter / 2.0), kColor[0] / 255.0f, kColor[1] / 255.0f,
                                     kColor[2] / 255.0f, 1.0f, hardness, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f);
        MyPaintRectangle roi;
        mypaint_surface_end_atomic(surface, &roi);
    }
    mypaint_surface_unref(surface);
    setDabCounters(state);
}

void dabArgs(benchmark::internal::Benchmark* b)
{
    for (int size : {8, 32, 128})
        for (int hardness : {50, 100})
            b->Args({size, hardness});
    b->ArgNames({"size", "hardness%"});
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_DabsOurs)->Apply(dabArgs);
BENCHMARK(BM_DabsLibmypaint)->Apply(dabArgs);

void DabRateReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        if (run.run_type != Run::RT_Iteration && run.aggregate_name != "median")
            continue;
        const auto rate = run.counters.find("dabs/s");
        int size = 0;
        int hardness = 0;
        if (rate == run.counters.end()
            || std::sscanf(run.run_name.args.c_str(), "size:%d/hardness%%:%d", &size, &hardness) != 2)
            continue;
        if (run.run_name.function_name == kOurs)
            m_ours[{size, hardness}] = rate->second.value;
        else if (run.run_name.function_name == kMypaint)
            m_mypaint[{size, hardness}] = rate->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
}

void DabRateReporter::Finalize()
{
    ConsoleReporter::Finalize();
    if (m_ours.empty() && m_mypaint.empty())
        return;
    std::printf("\n%5s %9s %14s %18s %16s\n", "size", "hardness", "ours dabs/s", "libmypaint dabs/s",
                "ours/libmypaint");
    for (const auto& [key, ours] : m_ours) {
        const auto other = m_mypaint.find(key);
        if (other == m_mypaint.end() || other->second <= 0) {
            std::printf("%5d %9.2f %14.0f %18s %16s\n", key.first, key.second / 100.0, ours, "-", "-");
            continue;
        }
        std::printf("%5d %9.2f %14.0f %18.0f %15.2fx\n", key.first, key.second / 100.0, ours, other->second,
                    ours / other->second);
    }
}

} // namespace velbench
