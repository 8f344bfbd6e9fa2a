// The software canvas painter at the size of a real sheet.
#include "dab_rate_bench.h"

#include "vel_design_core/src/canvas/design_canvas_painter.h"
#include "vel_design_core/src/canvas/canvas_stroke_drawers.h"

#include "vel_design_core/src/brush_tips.h"
#include "vel_design_core/src/seeded_random.h"
#include "vel_design_core/src/stamp_brush.h"
#include "vel_design_core/src/wet_mix.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace veldc;
using namespace veldc::canvas;

namespace {

constexpr int kLayers = 28;
constexpr int kStrokes = 5000;
const QSize kSheet(1200, 900);

LayerList makeSheet()
{
    SeededRandom random(20240611);
    LayerList layers;
    for (int l = 0; l < kLayers; ++l) {
        DesignLayer::Options o;
        o.id = QStringLiteral("layer%1").arg(l);
        o.opacity = l % 7 == 3 ? 0.6 : 1.0;
        const int count = kStrokes / kLayers + (l < kStrokes % kLayers ? 1 : 0);
        for (int s = 0; s < count; ++s) {
            std::vector<StrokePoint> points;
            QPointF at(random.nextDouble() * kSheet.width(), random.nextDouble() * kSheet.height());
            const int n = 8 + static_cast<int>(random.nextInt(16));
            for (int i = 0; i < n; ++i) {
                StrokePoint p;
                p.position = at;
                p.pressure = 0.3 + 0.7 * random.nextDouble();
                points.push_back(p);
                at += QPointF(random.nextDouble() * 12 - 6, random.nextDouble() * 12 - 6);
            }
            DrawStroke::Options so;
            so.pressureWidth = s % 2 == 0;
            so.seed = s;
            so.isEraser = s % 97 == 50;
            o.strokes.push_back(std::make_shared<DrawStroke>(
                QColor::fromHsv(static_cast<int>(random.nextInt(360)), 180, 160), std::move(points),
                1.5 + random.nextDouble() * 8, so));
        }
        layers.push_back(std::make_shared<DesignLayer>(o.id.value(), o));
    }
    return layers;
}

QImage paintSheet(const LayerList& layers, DesignCanvasInputs in)
{
    QImage image = newCanvasImage(kSheet);
    DesignCanvasPainter painter(0, QColor(250, 248, 244), layers, 37.8, std::move(in));
    Canvas canvas(image);
    painter.paint(canvas, QSizeF(kSheet));
    return image;
}

std::shared_ptr<const CanvasElementDrawers> drawers()
{
    static const auto d = std::make_shared<const CanvasElementDrawers>(withStrokeDrawers());
    return d;
}

void BM_SheetUncached(benchmark::State& state)
{
    const LayerList layers = makeSheet();
    DesignCanvasInputs in;
    in.drawers = drawers();
    in.isLightBackground = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(paintSheet(layers, in));
    state.counters["strokes"] = kStrokes;
}

void BM_SheetCached(benchmark::State& state)
{
    const LayerList layers = makeSheet();
    // Each layer baked once, as the editor keeps them.
    auto bitmaps = std::make_shared<QHash<QString, QImage>>();
    auto cursors = std::make_shared<QHash<QString, BakeCursor>>();
    for (int i = 0; i < kLayers; ++i) {
        const DesignLayer& layer = *layers[static_cast<std::size_t>(i)];
        DesignCanvasInputs bake;
        bake.drawers = drawers();
        bake.skipBackgroundFill = true;
        bake.flatStampLayerPaint = true;
        bake.rasterBakeUsesRealStamps = true;
        auto copy = std::make_shared<DesignLayer>(layer.copyStructure());
        copy->opacity = 1;
        QImage image = newCanvasImage(kSheet);
        {
            DesignCanvasPainter painter(0, Qt::transparent, {copy}, 37.8, bake);
            Canvas canvas(image);
            painter.paint(canvas, QSizeF(kSheet));
        }
        bitmaps->insert(layer.id, image);
        cursors->insert(layer.id, BakeCursor{0, static_cast<int>(layer.strokes.size()), 0});
    }
    DesignCanvasInputs in;
    in.drawers = drawers();
    in.isLightBackground = true;
    in.layerRasterCache = bitmaps;
    in.layerRasterBakeCursor = cursors;
    for (auto _ : state)
        benchmark::DoNotOptimize(paintSheet(layers, in));
    state.counters["strokes"] = kStrokes;
}

void BM_StampStroke2000GrainWet(benchmark::State& state)
{
    auto brush = std::make_shared<StampBrush>();
    brush->id = QStringLiteral("bench.stamp.grain");
    brush->tipImage = BrushTips::softCircle(64, 0.5);
    brush->spacing = 0.15;
    brush->grainEnabled = true;
    brush->grainDepth = 0.6;
    brush->scatter = 0.1;
    brush->angleJitter = 0.3;
    BrushRegistry::instance().registerBrush(brush);
    // 20 wide at 15 % spacing: a step of 3, so a path of 6,000 carries 2,000 stamps.
    std::vector<StrokePoint> points;
    for (int i = 0; i <= 600; ++i) {
        StrokePoint p;
        const double t = i * 10.0;
        const int row = static_cast<int>(t / 1000);
        const double x = row % 2 == 0 ? std::fmod(t, 1000) : 1000 - std::fmod(t, 1000);
        p.position = QPointF(100 + x, 100 + row * 120);
        p.pressure = 0.8;
        points.push_back(p);
    }
    DrawStroke::Options o;
    o.brushId = brush->id;
    o.wetMix = 0.5;
    o.seed = 5;
    auto stroke = std::make_shared<DrawStroke>(QColor(180, 40, 60), std::move(points), 20, o);
    DesignLayer::Options lo;
    lo.id = QStringLiteral("stamps");
    lo.strokes = {stroke};
    const LayerList layers{std::make_shared<DesignLayer>(QStringLiteral("stamps"), lo)};
    QByteArray rgba(kSheet.width() * kSheet.height() * 4, char(128));
    const auto sampler = std::make_shared<const CanvasWetMixSampler>(kSheet.width(), kSheet.height(), rgba);
    for (auto _ : state) {
        DesignCanvasInputs in;
        in.drawers = drawers();
        in.wetMixSampler = sampler;
        in.wetStrokeFlow = std::make_shared<WetStrokeFlowBuffer>();
        benchmark::DoNotOptimize(paintSheet(layers, in));
    }
    state.counters["stamps"] = 2000;
}

} // namespace

BENCHMARK(BM_SheetUncached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SheetCached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StampStroke2000GrainWet)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    velbench::DabRateReporter report;
    benchmark::RunSpecifiedBenchmarks(&report);
    benchmark::Shutdown();
    return 0;
}
