// Erasers: hard, soft (blurred edge), partial and stamp erasers, and the eraser's cursor.
// Erasing removes paint the current layer already holds under the stroke.
#include "vel_design_core/src/canvas/canvas_render_strokes.h"

#include "vel_design_core/src/canvas/design_canvas_painter.h"
#include "vel_design_core/src/canvas/canvas_stroke_math.h"
#include "vel_design_core/src/stamp_brush.h"

#include <QPen>

#include <algorithm>
#include <cmath>

namespace veldc::canvas {

namespace {

double clampOr(double v, double lo, double hi, double fallback)
{
    return std::isnan(v) ? fallback : std::clamp(v, lo, hi);
}

double maxRadius(const DrawStroke& stroke, double radius)
{
    if (!stroke.pressureWidth)
        return radius;
    double p = 0;
    for (const StrokePoint& point : stroke.points)
        p = std::max(p, eraserPressureScale(stroke, point.pressure));
    return radius * p;
}

QRectF pointsBounds(const std::vector<StrokePoint>& points, double grow)
{
    // Not QRectF::united: it drops the empty rectangles single points make.
    double left = points.front().position.x();
    double top = points.front().position.y();
    double right = left;
    double bottom = top;
    for (const StrokePoint& p : points) {
        left = std::min(left, p.position.x());
        right = std::max(right, p.position.x());
        top = std::min(top, p.position.y());
        bottom = std::max(bottom, p.position.y());
    }
    return QRectF(QPointF(left - grow, top - grow), QPointF(right + grow, bottom + grow));
}

} // namespace

double eraserRadius(const DrawStroke& stroke)
{
    return clampOr(stroke.width * stroke.widthScale, 0.5, 240, 0.5);
}

double eraserStrength(const DrawStroke& stroke)
{
    return clampOr(stroke.opacityScale, 0.02, 1, 0.02);
}

double eraserPressureScale(const DrawStroke& stroke, double pressure)
{
    return stroke.pressureWidth ? 0.55 + 0.45 * clampOr(pressure, 0, 1, 0) : 1.0;
}

BlurFilterCache& CanvasRenderStrokes::softEraserFilterCache()
{
    // Sigma 0.6..40 in tenths: 395 keys at most.
    static BlurFilterCache cache(0.6, 40, 400);
    return cache;
}

BlurMaskFilterPtr CanvasRenderStrokes::softEraserFilter(double radius)
{
    const double sigma = std::clamp(radius * 0.35, 0.6, 40.0);
    return softEraserFilterCache().filter(sigma);
}

EraserPaint CanvasRenderStrokes::eraserPaint(const DrawStroke& stroke, double radius)
{
    EraserPaint paint;
    const double strength = eraserStrength(stroke);
    if (!stroke.softEraser && strength >= 0.999) {
        paint.mode = QPainter::CompositionMode_Clear;
        paint.color = QColor(255, 255, 255);
    } else {
        paint.mode = QPainter::CompositionMode_DestinationOut;
        paint.color = QColor(255, 255, 255);
        paint.color.setAlphaF(static_cast<float>(strength));
    }
    if (stroke.softEraser)
        paint.blur = softEraserFilter(radius);
    return paint;
}

void CanvasRenderStrokes::drawEraserStroke(const DesignCanvasPainter& /*painter*/, Canvas& canvas,
                                           const DrawStroke& stroke)
{
    if (stroke.points.empty() || drawEraserStampStroke(canvas, stroke))
        return;
    const double radius = eraserRadius(stroke);
    const EraserPaint paint = eraserPaint(stroke, radius);
    const std::vector<StrokePoint>& pts = stroke.points;
    const QRectF bounds = pointsBounds(pts, maxRadius(stroke, radius) + 1);
    if (pts.size() == 1) {
        const double r = radius * eraserPressureScale(stroke, pts[0].pressure);
        drawWithBlurMask(canvas, bounds, paint.blur, paint.mode, [&](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(paint.color);
            p.drawEllipse(pts[0].position, r, r);
        });
        return;
    }
    const double smoothing = std::clamp(stroke.smoothness, 0.0, 1.0);
    drawWithBlurMask(canvas, bounds, paint.blur, paint.mode, [&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::NoBrush);
        QPen pen(paint.color, 2 * radius, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        if (!stroke.pressureWidth) {
            p.setPen(pen);
            p.drawPath(smoothPath(pts, smoothing));
            return;
        }
        // Each segment by itself: the overlaps at the round caps are erased twice.
        for (std::size_t k = 0; k + 1 < pts.size(); ++k) {
            pen.setWidthF(2 * radius * eraserPressureScale(stroke, (pts[k].pressure + pts[k + 1].pressure) / 2));
            p.setPen(pen);
            p.drawPath(strokeSegmentPath(pts, k, smoothing));
        }
    });
}

bool CanvasRenderStrokes::drawEraserStampStroke(Canvas& canvas, const DrawStroke& stroke)
{
    if (!stroke.isEraser || stroke.points.empty() || !stroke.brushId || stroke.brushId->isEmpty()
        || *stroke.brushId == QStringLiteral("vector.classic"))
        return false;
    const StampBrushPtr brush = BrushRegistry::instance().byId(stroke.brushId);
    if (!brush || brush->tipImage.isNull())
        return false;
    const double radius = eraserRadius(stroke);
    const double d = 2 * radius;
    const QImage& tip = brush->tipImage;
    const double strength = eraserStrength(stroke);
    QColor white(255, 255, 255);
    white.setAlphaF(static_cast<float>(strength));
    // The tip's alpha times the strength, white: what destination-out takes away.
    QImage stamp(tip.size(), QImage::Format_ARGB32_Premultiplied);
    stamp.fill(Qt::transparent);
    {
        QPainter sp(&stamp);
        sp.drawImage(0, 0, tip);
        sp.setCompositionMode(QPainter::CompositionMode_SourceIn);
        sp.fillRect(stamp.rect(), white);
    }
    const BlurMaskFilterPtr blur = stroke.softEraser ? softEraserFilter(radius) : nullptr;
    const std::vector<StrokePoint>& pts = stroke.points;
    const auto stampAt = [&](QPainter& p, const QPointF& at, double pressure) {
        const double side = d * eraserPressureScale(stroke, pressure);
        p.drawImage(QRectF(at.x() - side / 2, at.y() - side / 2, side, side), stamp);
    };
    drawWithBlurMask(canvas, pointsBounds(pts, d), blur, QPainter::CompositionMode_DestinationOut,
                     [&](QPainter& p) {
                         p.setRenderHint(QPainter::SmoothPixmapTransform, true);
                         if (blur)
                             p.setCompositionMode(QPainter::CompositionMode_SourceOver);
                         if (pts.size() == 1) {
                             stampAt(p, pts[0].position, pts[0].pressure);
                             return;
                         }
                         double spacing = brush->spacing > 0 ? brush->spacing : 0.12;
                         spacing = std::clamp(spacing, 0.05, 1.0);
                         const double step = std::max(d * spacing, 0.75);
                         for (std::size_t k = 0; k + 1 < pts.size(); ++k) {
                             const StrokePoint& a = pts[k];
                             const StrokePoint& b = pts[k + 1];
                             const double len = std::hypot(b.position.x() - a.position.x(),
                                                           b.position.y() - a.position.y());
                             const int m = std::max(static_cast<int>(std::ceil(len / step)), 1);
                             for (int j = k == 0 ? 0 : 1; j <= m; ++j) {
                                 const double u = static_cast<double>(j) / m;
                                 stampAt(p, a.position + (b.position - a.position) * u,
                                         a.pressure + (b.pressure - a.pressure) * u);
                             }
                         }
                     });
    return true;
}

void CanvasRenderStrokes::drawEraserCursor(const DesignCanvasPainter& /*painter*/, Canvas& canvas,
                                           const DrawStroke& stroke)
{
    if (stroke.points.empty())
        return;
    const double radius = eraserRadius(stroke);
    const QPointF at = stroke.points.back().position;
    QPainter& p = canvas.painter();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    QColor blue = QColor::fromRgba(0xFF0A84FF);
    blue.setAlphaF(0.9f);
    p.setPen(QPen(blue, 1.4));
    p.drawEllipse(at, radius, radius);
    QColor white(255, 255, 255);
    white.setAlphaF(0.82f);
    p.setPen(QPen(white, 0.9));
    p.drawEllipse(at, radius, radius);
    p.restore();
}

} // namespace veldc::canvas
