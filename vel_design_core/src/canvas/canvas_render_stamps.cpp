#include "vel_design_core/src/canvas/canvas_render_stamps.h"

#include "vel_design_core/src/barra_del_polso.h"
#include "vel_design_core/src/canvas/ago_come_gpu.h"
#include "vel_design_core/src/canvas/ago_punta_invecchiata.h"
#include "vel_design_core/src/canvas/design_canvas_painter.h"
#include "vel_design_core/src/canvas/canvas_stroke_math.h"
#include "vel_design_core/src/canvas/elements/blur_mask_filter.h"
#include "vel_design_core/src/canvas/stamp_compositor.h"
#include "vel_design_core/src/stamp_brush_grain.h"
#include "vel_design_core/src/wet_mix.h"

#include <algorithm>
#include <cmath>

namespace veldc::canvas {

namespace {

constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

QPainter::CompositionMode compositionOf(StampBlendMode mode)
{
    switch (mode) {
    case StampBlendMode::srcOver: return QPainter::CompositionMode_SourceOver;
    case StampBlendMode::multiply: return QPainter::CompositionMode_Multiply;
    case StampBlendMode::screen: return QPainter::CompositionMode_Screen;
    case StampBlendMode::overlay: return QPainter::CompositionMode_Overlay;
    case StampBlendMode::plus: return QPainter::CompositionMode_Plus;
    case StampBlendMode::darken: return QPainter::CompositionMode_Darken;
    case StampBlendMode::lighten: return QPainter::CompositionMode_Lighten;
    }
    return QPainter::CompositionMode_SourceOver;
}

QColor lerpColor(const QColor& a, const QColor& b, double t)
{
    const auto mix = [t](float x, float y) { return static_cast<float>(std::clamp(x + (y - x) * t, 0.0, 1.0)); };
    return QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()), mix(a.blueF(), b.blueF()),
                            mix(a.alphaF(), b.alphaF()));
}

double distance(const QPointF& a, const QPointF& b)
{
    return std::hypot(b.x() - a.x(), b.y() - a.y());
}

bool isDiscrete(const DrawStroke& stroke)
{
    return isDiscreteNeedleTipBrushId(stroke.brushId);
}

bool startsWith(const std::optional<QString>& id, const char* prefix)
{
    return id && id->startsWith(QLatin1String(prefix));
}

// For a brush's own id: no optional copy of the string per stamp.
bool startsWith(const QString& id, const char* prefix)
{
    return id.startsWith(QLatin1String(prefix));
}

// The tip turned by `rotation` into the square of half side `half` centred on `at`.
void drawTurnedTip(QPainter& p, const QImage& tip, const QPointF& at, double rotation, double half,
                   const QColor& color, double opacity, bool rasterBake, const StampPaint& paint)
{
    // The common stamp straight into the pixels; anything else through QPainter.
    if (paint.antiAlias && paint.smoothFilter && paint.compositionMode == QPainter::CompositionMode_SourceOver
        && StampCompositor::drawTurnedTip(p, tip, at, rotation, half, color, opacity))
        return;
    p.save();
    p.translate(at);
    if (rotation != 0)
        p.rotate(rotation * kRadToDeg);
    drawTintedStampImageRect(p, QRectF(-half, -half, 2 * half, 2 * half), tip, color, rasterBake, opacity,
                             QRectF(tip.rect()), paint);
    p.restore();
}

} // namespace

PenRoundLinerStampDynamics::Result PenRoundLinerStampDynamics::evaluate(double pressure, double gap, double width)
{
    const double r = std::clamp(gap / (0.34 * width), 0.12, 3.4);
    const double e = std::clamp((r - 1.18) / 1.4, 0.0, 1.0);
    double opacity = 1;
    double base = 1;
    if (r <= 0.52) {
        base = 1 + 0.1 * (1 - std::clamp(r / 0.52, 0.0, 1.0));
    } else if (r <= 1.18) {
        opacity = 1 - 0.26 * (r - 0.52) / 0.66;
        base = 1 - 0.14 * (r - 0.52) / 0.66;
    } else {
        opacity = std::clamp(0.74 - 0.3 * e, 0.4, 0.74);
        base = std::clamp(0.86 - 0.2 * e, 0.64, 0.86);
    }
    return {opacity, (0.44 * std::clamp(pressure, 0.0, 1.0) + 0.76) * base};
}

void CanvasRenderStamps::drawStampStroke(const DesignCanvasPainter& painter, Canvas& canvas, const DrawStroke& stroke,
                                         const StampBrush& brush)
{
    if (usaAgoComeGpu(stroke.brushId)) {
        drawNeedleStrokeLikeGpu(painter, canvas, stroke, brush);
        return;
    }
    const std::vector<StrokePoint>& pts = stroke.points;
    if (pts.empty())
        return;
    const QColor color = strokeEffectiveColor(stroke);
    const double wet = std::isnan(stroke.wetMix) ? 0.0 : std::clamp(stroke.wetMix, 0.0, 1.0);
    const QColor fallback = painter.inputs().wetMixFallbackColor.value_or(painter.backgroundColor());
    const bool discrete = isDiscrete(stroke);
    const std::size_t n = pts.size();

    const auto directionAt = [&](std::size_t i) {
        if (n < 2)
            return 0.0;
        const QPointF d = i == 0 ? pts[1].position - pts[0].position : pts[i].position - pts[i - 1].position;
        return std::atan2(d.y(), d.x());
    };
    std::vector<double> lengths(n > 0 ? n - 1 : 0);
    double total = 0;
    for (std::size_t k = 0; k + 1 < n; ++k) {
        lengths[k] = distance(pts[k].position, pts[k + 1].position);
        total += lengths[k];
    }
    const double w = stroke.width * stroke.widthScale;
    // Below a width of 0.35 / 3 the floor wins: stamps never come closer than 0.35.
    const double step = std::max(0.35, std::min(std::max(brush.spacing * w, 0.35), 3 * w));
    SeededRandom random(stroke.seed & 0x7fffffff);
    StampPaint paint;
    paint.antiAlias = true;
    paint.compositionMode = compositionOf(brush.blendMode);

    const auto stampOf = [&](std::size_t i) {
        StampAt s;
        s.position = pts[i].position;
        s.direction = directionAt(i);
        s.pressure = StudioPressureCurve::apply(pts[i].pressure);
        s.tilt = pts[i].tilt;
        s.barAngle = pts[i].azimuth;
        return s;
    };
    const auto paintOne = [&](const StampAt& s) {
        paintStampAt(painter, color, brush, canvas, s, paint, random, fallback, wet, w);
    };

    if (n == 1 || (discrete && total < 0.001)) {
        StampAt s = stampOf(0);
        if (!discrete) {
            s.barAngle = 0;
            s.taper = taperFactor(0.5, brush.taperIn, brush.taperOut);
        }
        paintOne(s);
        return;
    }
    if (!discrete) {
        if (total < 0.001)
            return;
        double next = 0;
        double start = 0;
        for (std::size_t j = 1; j < n; ++j) {
            const double lj = lengths[j - 1];
            const StrokePoint& a = pts[j - 1];
            const StrokePoint& b = pts[j];
            const double da = directionAt(j - 1);
            const double db = directionAt(j);
            while (next <= start + lj + 0.000001 && next <= total + 0.000001) {
                const double f = lj <= 0.000001 ? 0.0 : std::clamp(next - start, 0.0, lj) / lj;
                StampAt s;
                s.position = a.position + (b.position - a.position) * f;
                s.pressure = StudioPressureCurve::apply(a.pressure + (b.pressure - a.pressure) * f);
                s.tilt = a.tilt + (b.tilt - a.tilt) * f;
                s.direction = da + (db - da) * f;
                s.taper = taperFactor(std::clamp(next / total, 0.0, 1.0), brush.taperIn, brush.taperOut);
                s.barAngle = 0;
                paintOne(s);
                next += step;
            }
            start += lj;
        }
        return;
    }
    // Discrete tips: one stamp per point; a closed loop skips its repeated last point.
    std::size_t count = n;
    if (n >= 3 && distance(pts.front().position, pts.back().position) < 1.2)
        count = n - 1;
    const bool penTip = startsWith(stroke.brushId, "pen.tip.");
    for (std::size_t j = 0; j < count; ++j) {
        StampAt s = stampOf(j);
        const double taper = count == 1 ? taperFactor(0.5, brush.taperIn, brush.taperOut)
                                        : taperFactor(static_cast<double>(j) / (count - 1), brush.taperIn,
                                                      brush.taperOut);
        s.taper = penTip ? 0.75 + 0.25 * taper : taper;
        s.opacityTaperOverride = taper;
        s.stampGapPx = count == 1 ? 0.0 : distance(pts[j].position, pts[j == 0 ? 1 : j - 1].position);
        paintOne(s);
    }
}

bool CanvasRenderStamps::paintStampAt(const DesignCanvasPainter& painter, const QColor& baseColor,
                                      const StampBrush& brush, Canvas& canvas, const StampAt& stamp,
                                      StampPaint& paint, SeededRandom& random, const QColor& fallback, double wetMix,
                                      double width)
{
    const double p = std::clamp(stamp.pressure, 0.0, 1.0);
    const double s = brush.sizeJitter > 0 ? 1 + (2 * random.nextDouble() - 1) * brush.sizeJitter : 1.0;
    double size = (1 - brush.pressureToSize + brush.pressureToSize * p) * width * s * (0.5 * stamp.taper + 0.5);
    double o = 1;
    if (startsWith(brush.id, "pen.tip.")) {
        const PenRoundLinerStampDynamics::Result dyn = PenRoundLinerStampDynamics::evaluate(p, stamp.stampGapPx, width);
        o = dyn.opacity;
        size *= dyn.size;
    }
    size = std::max(size, std::max(0.32 * width, 0.45));
    paint.smoothFilter = true; // medium or high quality both filter smoothly

    const bool machine = startsWith(brush.id, "machine.");
    double scatter = brush.scatter * width;
    if (machine)
        scatter *= 0.93 * p * p + 0.07;
    QPointF at = stamp.position;
    if (scatter > 0) {
        const double dx = (2 * random.nextDouble() - 1) * scatter;
        const double dy = (2 * random.nextDouble() - 1) * scatter;
        at += QPointF(dx, dy);
    }
    double rotation = brush.followDirection ? stamp.direction : 0.0;
    if (brush.tiltToAngle > 0)
        rotation += stamp.tilt * brush.tiltToAngle;
    if (brush.angleJitter > 0)
        rotation += (2 * random.nextDouble() - 1) * brush.angleJitter;

    double pressureOpacity = 1;
    if (machine) {
        const double f = std::clamp(0.93 * std::pow(p, 1.42) + 0.07, 0.05, 1.0);
        pressureOpacity = brush.pressureToOpacity > 0 ? f * (1 - brush.pressureToOpacity + brush.pressureToOpacity * p)
                                                      : f;
    } else if (brush.pressureToOpacity > 0) {
        pressureOpacity = 1 - brush.pressureToOpacity + brush.pressureToOpacity * p;
    }
    const double g = StampBrushGrain::grainOpacityMultiplier(brush, at);

    QColor color = baseColor;
    const DesignCanvasInputs& in = painter.inputs();
    if (wetMix > 0.000001) {
        std::optional<QColor> under;
        if (in.wetMixSampler)
            under = in.wetMixSampler->sampleStraight(at);
        if (!under && in.wetStrokeFlow)
            under = in.wetStrokeFlow->sampleNear(at);
        color = lerpColor(color, under.value_or(fallback), wetMix * 0.92);
    }
    const double a = std::clamp(color.alphaF() * brush.flow * pressureOpacity
                                    * stamp.opacityTaperOverride.value_or(stamp.taper) * g * o,
                                0.0, 1.0);
    if (!(a >= 0.01))
        return false;

    const QImage& tip = brush.tipImage;
    const bool rasterBake = in.rasterBakeUsesRealStamps;
    if (machine && p > 0.52) {
        const double k = std::clamp((p - 0.52) / 0.48, 0.0, 1.0);
        const double x = 0.38 * k;
        const QColor halo = lerpColor(color, QColor(122, 139, 173), std::clamp(x + 0.28, 0.0, 0.65));
        const double sn = std::sin(stamp.barAngle - stamp.direction);
        const double side = std::abs(stamp.barAngle) <= 0.05 ? 0.0 : (sn > 0 ? 1.0 : (sn < 0 ? -1.0 : 0.0));
        const QPointF centre = at + QPointF(-std::sin(stamp.direction), std::cos(stamp.direction)) * width
                                        * (0.06 + x) * side;
        const double h = (0.13 * k * (0.5 * std::clamp(stamp.tilt, 0.0, 1.0) + 0.5) + 0.022) * brush.flow
                         * stamp.taper * g;
        StampPaint haloPaint;
        haloPaint.smoothFilter = true;
        const auto haloAt = [&](const QPointF& c, double half, double sigma, double opacity) {
            const double reach = half * 1.4143;
            drawWithBlurMask(canvas, QRectF(c.x() - reach, c.y() - reach, 2 * reach, 2 * reach),
                             std::make_shared<const BlurMaskFilter>(BlurMaskFilter{sigma}),
                             QPainter::CompositionMode_SourceOver, [&](QPainter& qp) {
                                 drawTurnedTip(qp, tip, c, rotation, half, halo, opacity, rasterBake, haloPaint);
                             });
        };
        haloAt(centre, (0.22 * k + 1) * size / 2, 5.8 * k + 2.2, h);
        if (std::abs(stamp.barAngle) <= 0.05 && p > 0.62)
            haloAt(at, (0.1 * k + 1) * size / 2, 3.5 * k + 1.6, 0.45 * h);
    }
    drawTurnedTip(canvas.painter(), tip, at, rotation, size / 2, color, a, rasterBake, paint);

    if (wetMix > 0.000001 && in.wetStrokeFlow && a >= 0.02) {
        QColor laid = color;
        laid.setAlphaF(static_cast<float>(a));
        in.wetStrokeFlow->record(at, laid);
    }
    return true;
}

void CanvasRenderStamps::drawNeedleStrokeLikeGpu(const DesignCanvasPainter& painter, Canvas& canvas,
                                                 const DrawStroke& stroke, const StampBrush& brush)
{
    const std::vector<StrokePoint>& pts = stroke.points;
    if (pts.empty())
        return;
    const std::optional<TattooNeedlePreset> preset = presetAgoDaBrushId(stroke.brushId);
    std::optional<double> needlePx;
    if (stroke.agoPx)
        needlePx = *stroke.agoPx * stroke.widthScale;
    const ImprontaAgo f = improntaAgo(preset, stroke.width * stroke.widthScale, stroke.aghi, needlePx);
    const DesignCanvasInputs& in = painter.inputs();
    const double years = in.anniPelleVivi ? in.anniPelleVivi() : in.anniPelle;

    const QImage tip = f.footprint < 10
                           ? brush.tipImage
                           : punteAMisuraVera(famigliaDaImpronta(f.footprint),
                                              static_cast<int>(std::lround(f.needleCount)));
    const double growth = crescitaAnniUv(years, raggioAgoImpronta(f));
    const QImage aged = puntaAgoInvecchiata(tip, growth, tintaAnniFascio(f.footprint, years, f.clusterSpread));
    const QColor color = pigmentoInvecchiato(stroke.color.toRgb(), years);
    StampPaint paint;
    paint.compositionMode = compositionOf(brush.blendMode);

    const bool turns = improntaSeguiDirezione(f);
    std::optional<std::vector<double>> bars;
    if (turns) {
        std::vector<QPointF> positions;
        positions.reserve(pts.size());
        for (const StrokePoint& p : pts)
            positions.push_back(p.position);
        bars = angoliBarraDelTratto(positions);
    }
    const bool cluster = f.footprint != 0 && f.clusterSpread >= 0.001;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const StrokePoint& point = pts[i];
        const bool sampled = point.machinePressure && point.machineCoverage;
        const double ink = sampled ? std::clamp(*point.machineCoverage, 0.02, 1.0)
                                   : std::clamp(point.pressure, 0.05, 1.0);
        const double sizePressure = sampled ? *point.machinePressure : point.pressure;
        const double a = std::clamp(color.alphaF() * std::clamp(ink, 0.02, 1.0), 0.0, 1.0);
        if (!(a >= 0.004))
            continue;
        const double p = std::clamp(sizePressure, 0.05, 1.0);
        const double k = cluster ? 1.0 : 0.12 * p + 1.42;
        const double radius = std::max(f.radius, 0.0) * (0.45 * p + 0.55) * k * (1 + growth);
        if (!(radius >= 0.05))
            continue;
        double rotation = 0;
        if (turns)
            rotation = bars && i < bars->size() ? (*bars)[i] : point.azimuth;
        drawTurnedTip(canvas.painter(), aged, point.position, rotation, radius, color, a,
                      in.rasterBakeUsesRealStamps, paint);
    }
}

} // namespace veldc::canvas
