// Reviewed pictures of the stroke drawing: tapered vector strokes, erasers over a stroke, a
// machine stroke, a grained wet stamp stroke and bucket fills.
// VEL_UPDATE_GOLDEN=1 writes the expected images instead of comparing.
#include "stroke_test_support.h"

#include "vel_design_core/src/brush_tips.h"
#include "vel_design_core/src/canvas/ricolora.h"
#include "vel_design_core/src/canvas/secchiello_tratto.h"
#include "vel_design_core/src/stamp_brush.h"
#include "vel_design_core/src/wet_mix.h"

#include <cmath>
#include <functional>

namespace veldc::canvas {
namespace canvas_stroke_golden_test {
namespace {

using testing::layer;
using testing::makeStroke;
using testing::P;

const QColor kPaper(250, 248, 244);

std::vector<P> wave(double x0, double y0, double length, double amplitude, int n, bool pressure)
{
    std::vector<P> points;
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n;
        points.push_back({x0 + t * length, y0 + amplitude * std::sin(t * 2 * M_PI),
                          pressure ? 0.3 + 0.7 * std::sin(t * M_PI) : 1.0, 0});
    }
    return points;
}

QImage vectorTaper()
{
    DrawStroke::Options taper;
    taper.pressureWidth = true;
    DrawStroke::Options plain;
    plain.penSpeedOpacity = false;
    DrawStroke::Options faint;
    faint.pressureWidth = true;
    faint.opacityScale = 0.5;
    faint.smoothness = 0;
    const LayerList layers{layer("a", {makeStroke(wave(10, 25, 180, 12, 24, true), QColor(30, 30, 36), 10, taper),
                                       makeStroke(wave(10, 60, 180, -10, 12, false), QColor(200, 60, 40), 5, plain),
                                       makeStroke(wave(10, 92, 180, 8, 30, true), QColor(40, 90, 220), 14, faint),
                                       makeStroke({{30, 112}}, QColor(20, 140, 80), 12)})};
    return testing::paintWithStrokes(layers, {200, 124}, {}, kPaper);
}

QImage eraserOverStroke()
{
    DrawStroke::Options plain;
    plain.penSpeedOpacity = false;
    plain.smoothness = 0;
    const auto eraser = [](std::vector<P> points, double width, double strength, bool soft) {
        DrawStroke::Options o;
        o.isEraser = true;
        o.opacityScale = strength;
        o.softEraser = soft;
        return makeStroke(points, Qt::black, width, o);
    };
    const LayerList layers{layer(
        "a", {makeStroke({{15, 50}, {185, 50}}, QColor(30, 60, 150), 60, plain),
              eraser({{40, 10}, {40, 90}}, 8, 1, false), eraser({{100, 10}, {100, 90}}, 10, 1, true),
              eraser({{160, 10}, {160, 90}}, 8, 0.5, false)})};
    return testing::paintWithStrokes(layers, {200, 100}, {}, kPaper);
}

QImage machineStroke()
{
    std::vector<MachineDot> dots;
    for (int i = 0; i < 40; ++i) {
        MachineDot d;
        d.position = QPointF(15 + i * 4.2, 40 + 14 * std::sin(i * 0.25));
        d.radius = 1.6 + (i % 5) * 0.35;
        d.opacity = 0.85;
        d.blowout = i % 13 == 6;
        d.stretch = 1 + (i % 3) * 0.3;
        d.angle = i * 0.2;
        d.speed = i < 20 ? 90 : 500;
        dots.push_back(d);
    }
    DesignLayer::Options o;
    o.machineStrokes = {std::make_shared<MachineStroke>(dots, QColor(25, 25, 45))};
    return testing::paintWithStrokes({layer("a", {}, o)}, {200, 80}, {}, kPaper);
}

QImage stampGrainWet()
{
    auto brush = std::make_shared<StampBrush>();
    brush->id = QStringLiteral("golden.stamp.grain");
    brush->tipImage = BrushTips::softCircle(48, 0.5);
    brush->spacing = 0.15;
    brush->flow = 0.8;
    brush->taperIn = 0.15;
    brush->taperOut = 0.2;
    brush->grainEnabled = true;
    brush->grainDepth = 0.7;
    brush->grainScale = 1.5;
    BrushRegistry::instance().registerBrush(brush);
    // A wet snapshot that is blue on the left and yellow on the right.
    const int w = 200;
    const int h = 80;
    QByteArray rgba(w * h * 4, '\0');
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* px = reinterpret_cast<uchar*>(rgba.data()) + (y * w + x) * 4;
            const bool left = x < w / 2;
            px[0] = left ? 30 : 240;
            px[1] = left ? 80 : 200;
            px[2] = left ? 220 : 30;
            px[3] = 255;
        }
    DesignCanvasInputs in;
    in.wetMixSampler = std::make_shared<const CanvasWetMixSampler>(w, h, rgba);
    in.wetStrokeFlow = std::make_shared<WetStrokeFlowBuffer>();
    DrawStroke::Options o;
    o.brushId = brush->id;
    o.wetMix = 0.6;
    o.seed = 99;
    DrawStroke::Options dry = o;
    dry.wetMix = 0;
    const LayerList layers{layer("a", {makeStroke(wave(15, 28, 170, 10, 8, true), QColor(200, 30, 40), 22, dry),
                                       makeStroke(wave(15, 58, 170, -8, 8, true), QColor(200, 30, 40), 22, o)})};
    return testing::paintWithStrokes(layers, {w, h}, in, kPaper);
}

QImage bucketFill()
{
    const auto square = [](double x, double y, double side) {
        return std::vector<QPointF>{{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
    };
    const auto fill = [](std::vector<std::vector<QPointF>> outlines, QColor color,
                         std::optional<Ricolora> record = std::nullopt) {
        DrawStroke::Options o;
        o.brushId = kSecchielloBrushId;
        return std::make_shared<DrawStroke>(color, puntiDelSecchiello(outlines, record), 2, o);
    };
    DrawStroke::Options line;
    line.penSpeedOpacity = false;
    line.smoothness = 0;
    const LayerList layers{
        layer("ring", {makeStroke({{10, 10}, {90, 10}, {90, 90}, {10, 90}, {10, 10}}, QColor(20, 20, 20), 3, line),
                       fill({square(10, 10, 80), square(35, 35, 30)}, QColor(240, 170, 40))}),
        layer("recolour", {fill({square(110, 10, 80)}, Qt::white),
                           makeStroke({{110, 50}, {190, 50}}, QColor(0, 0, 0), 4, line),
                           fill({square(112, 12, 76)}, QColor(60, 150, 230), Ricolora{{255, 255, 255}, {0, 0, 0}})})};
    return testing::paintWithStrokes(layers, {200, 100}, {}, kPaper);
}

struct Golden {
    const char* name;
    std::function<QImage()> paint;
};

void PrintTo(const Golden& golden, std::ostream* os)
{
    *os << golden.name;
}

class StrokeGolden : public ::testing::TestWithParam<Golden> {};

TEST_P(StrokeGolden, MatchesTheReviewedImage)
{
    testing::expectMatchesGolden(GetParam().paint(), QString::fromUtf8(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Pictures, StrokeGolden,
                         ::testing::Values(Golden{"strokes_vector_taper", vectorTaper},
                                           Golden{"strokes_eraser_over_stroke", eraserOverStroke},
                                           Golden{"strokes_machine", machineStroke},
                                           Golden{"strokes_stamp_grain_wet", stampGrainWet},
                                           Golden{"strokes_bucket_fill", bucketFill}),
                         [](const ::testing::TestParamInfo<Golden>& info) { return std::string(info.param.name); });

} // namespace
} // namespace canvas_stroke_golden_test
} // namespace veldc::canvas
