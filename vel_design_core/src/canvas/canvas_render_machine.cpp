// Machine strokes: needle impacts drawn as blurred ovals — a pale haze under blow-out dots,
// then for every dot a soft halo, a sharper core and, on larger dots, a thin rim.
#include "vel_design_core/src/canvas/canvas_render_strokes.h"

#include "vel_design_core/src/canvas/design_canvas_painter.h"

#include <QPen>

#include <algorithm>
#include <cmath>

namespace veldc::canvas {

namespace {

QColor lerpRgb(const QColor& a, QRgb b, double t)
{
    const auto mix = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(mix(a.red(), qRed(b)), mix(a.green(), qGreen(b)), mix(a.blue(), qBlue(b)), mix(a.alpha(), qAlpha(b)));
}

QColor atAlpha(QColor color, double alpha)
{
    color.setAlphaF(static_cast<float>(std::isnan(alpha) ? 0.0 : std::clamp(alpha, 0.0, 1.0)));
    return color;
}

void blurredDisc(Canvas& canvas, const QPointF& centre, double radius, const QColor& color,
                 const BlurMaskFilterPtr& blur)
{
    const QRectF bounds(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    drawWithBlurMask(canvas, bounds, blur, QPainter::CompositionMode_SourceOver, [&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(centre, radius, radius);
    });
}

// The ink greyed by speed: up to 48 % less saturated at 640 or more.
QColor speedTint(const QColor& ink, double speed)
{
    const QColor hsl = ink.toHsl();
    const double s = hsl.hslSaturationF();
    if (!(s > 0))
        return ink.toRgb();
    const double factor = 1 - 0.48 * std::clamp(speed / 640, 0.0, 1.0);
    return QColor::fromHslF(hsl.hslHueF(), static_cast<float>(std::clamp(s * factor, 0.0, 1.0)), hsl.lightnessF())
        .toRgb();
}

} // namespace

BlurFilterCache& CanvasRenderStrokes::haloFilterCache()
{
    static BlurFilterCache cache(0.3, 12, 256);
    return cache;
}

BlurFilterCache& CanvasRenderStrokes::coreFilterCache()
{
    static BlurFilterCache cache(0.1, 3, 256);
    return cache;
}

BlurMaskFilterPtr CanvasRenderStrokes::haloFilter(double sigma)
{
    return haloFilterCache().filter(sigma);
}

BlurMaskFilterPtr CanvasRenderStrokes::coreFilter(double sigma)
{
    return coreFilterCache().filter(sigma);
}

void CanvasRenderStrokes::drawMachineStroke(const DesignCanvasPainter& /*painter*/, Canvas& canvas,
                                            const MachineStroke& stroke)
{
    if (stroke.dots.empty())
        return;
    static const BlurMaskFilterPtr haze = std::make_shared<const BlurMaskFilter>(BlurMaskFilter{5.5});
    static const BlurMaskFilterPtr outerHaze = std::make_shared<const BlurMaskFilter>(BlurMaskFilter{10});
    const QColor ink = stroke.color.toRgb();

    for (const MachineDot& dot : stroke.dots) {
        if (dot.blowout)
            blurredDisc(canvas, dot.position, dot.radius * 5.5,
                        atAlpha(lerpRgb(ink, 0xFF7A8BAD, 0.55), std::clamp(dot.opacity * 0.24, 0.0, 0.55)), haze);
    }
    for (const MachineDot& dot : stroke.dots) {
        if (dot.blowout)
            blurredDisc(canvas, dot.position, dot.radius * 9,
                        atAlpha(lerpRgb(ink, 0xFF9095B8, 0.7), std::clamp(dot.opacity * 0.1, 0.0, 0.35)), outerHaze);
    }

    for (const MachineDot& dot : stroke.dots) {
        const double k = std::clamp(dot.stretch, 0.5, 2.0);
        const double rx = dot.radius * k;
        const double ry = dot.radius / k;
        const double u = std::max(rx, ry);
        const double w = (dot.speed > 0 && dot.speed < 140) ? 1.22 : (dot.speed >= 380 ? 0.82 : 1.0);
        const double haloAlpha = std::clamp(dot.opacity * 0.3 * w, 0.0, 0.55);
        const double c = std::clamp(dot.opacity * w, 0.0, 1.0);
        const double rimAlpha = std::clamp(c * 0.55, 0.0, 0.7);
        const QColor tint = speedTint(ink, dot.speed);

        const bool turned = dot.angle != 0 && std::abs(k - 1) > 0.04;
        canvas.save();
        QPainter& p = canvas.painter();
        QPointF centre = dot.position;
        if (turned) {
            p.translate(dot.position);
            p.rotate(dot.angle * 180 / M_PI);
            centre = QPointF(0, 0);
        }
        const auto oval = [&](double sx, double sy) {
            return QRectF(centre.x() - sx, centre.y() - sy, 2 * sx, 2 * sy);
        };
        const QRectF haloRect = oval(1.2 * rx, 1.2 * ry);
        drawWithBlurMask(canvas, haloRect, haloFilter(0.55 * u), QPainter::CompositionMode_SourceOver,
                         [&](QPainter& qp) {
                             qp.setRenderHint(QPainter::Antialiasing);
                             qp.setPen(Qt::NoPen);
                             qp.setBrush(atAlpha(tint, haloAlpha));
                             qp.drawEllipse(haloRect);
                         });
        const QRectF coreRect = oval(rx, ry);
        drawWithBlurMask(canvas, coreRect, coreFilter(0.12 * u), QPainter::CompositionMode_SourceOver,
                         [&](QPainter& qp) {
                             qp.setRenderHint(QPainter::Antialiasing);
                             qp.setPen(Qt::NoPen);
                             qp.setBrush(atAlpha(tint, c));
                             qp.drawEllipse(coreRect);
                         });
        if (u > 1.2) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(atAlpha(tint, rimAlpha), 0.6));
            p.drawEllipse(coreRect);
        }
        canvas.restore();
    }
}

} // namespace veldc::canvas
