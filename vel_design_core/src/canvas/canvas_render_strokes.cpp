// The routing of drawn strokes, committed and live vector strokes, measure quotes and plain
// bucket fills.
#include "vel_design_core/src/canvas/canvas_render_strokes.h"

#include "vel_design_core/src/canvas/design_canvas_painter.h"
#include "vel_design_core/src/canvas/canvas_render_stamps.h"
#include "vel_design_core/src/canvas/canvas_stroke_math.h"
#include "vel_design_core/src/canvas/misura.h"
#include "vel_design_core/src/canvas/secchiello_tratto.h"
#include "vel_design_core/src/canvas/sfumino_come_gpu.h"
#include "vel_design_core/src/stamp_render_policy.h"

#include <QLineF>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace veldc::canvas {

namespace {

QPointF mid(const QPointF& a, const QPointF& b)
{
    return (a + b) / 2;
}

QPen linePen(const QColor& color, double width)
{
    QPen pen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setMiterLimit(2.8);
    return pen;
}

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
    return color;
}

bool isActive(const DesignCanvasPainter& painter, const DrawStroke& stroke)
{
    return painter.inputs().activeStroke.get() == &stroke;
}

StampBrushPtr stampBrushFor(const DesignCanvasPainter& painter, const DrawStroke& stroke)
{
    if (isDiscreteNeedleTipBrushId(stroke.brushId)) {
        return stampBrushForBake(stroke.brushId, painter.inputs().rasterBakeUsesRealStamps
                                                     ? QStringLiteral("raster_bake")
                                                     : QStringLiteral("live_paint"));
    }
    if (!stroke.brushId)
        return nullptr;
    return BrushRegistry::instance().byId(stroke.brushId);
}

} // namespace

QPainterPath strokeSegmentPath(const std::vector<StrokePoint>& points, std::size_t k, double smoothing)
{
    const QPointF a = points[k].position;
    const QPointF b = points[k + 1].position;
    QPainterPath path;
    if (smoothing > 0.001) {
        path.moveTo(k == 0 ? a : mid(points[k - 1].position, a));
        path.quadTo(a, mid(a, b));
    } else {
        path.moveTo(a);
        path.lineTo(b);
    }
    return path;
}

void CanvasRenderStrokes::drawStroke(const DesignCanvasPainter& painter, Canvas& canvas, const DrawStroke& stroke,
                                     bool live)
{
    if (stroke.points.empty())
        return;
    const bool liveOrActive = live || isActive(painter, stroke);
    if (stroke.isEraser) {
        if (!liveOrActive)
            drawEraserStroke(painter, canvas, stroke);
        return;
    }
    if (isSecchielloStroke(stroke)) {
        if (!liveOrActive)
            drawSecchielloStroke(canvas, stroke);
        return;
    }
    if (isSfuminoStroke(stroke))
        return;
    const QColor color = strokeEffectiveColor(stroke);
    if (stroke.isMeasureQuote) {
        if (painter.inputs().excludeMeasureContent)
            return;
        if (stroke.points.size() >= 2) {
            drawMeasureQuoteStroke(canvas, stroke, color);
            return;
        }
    }
    if (StampBrushPtr brush = stampBrushFor(painter, stroke); brush && !brush->tipImage.isNull()) {
        CanvasRenderStamps::drawStampStroke(painter, canvas, stroke, *brush);
        return;
    }
    if (stroke.points.size() == 1) {
        const StrokePoint& p = stroke.points.front();
        const double r = stroke.pressureWidth ? 0.28 + 0.52 * StudioPressureCurve::apply(p.pressure) : 0.5;
        const double radius = stroke.width * r * stroke.widthScale;
        QPainter& qp = canvas.painter();
        qp.save();
        qp.setRenderHint(QPainter::Antialiasing);
        qp.setPen(Qt::NoPen);
        qp.setBrush(color);
        qp.drawEllipse(p.position, radius, radius);
        qp.restore();
        return;
    }
    drawVectorStroke(painter, canvas, stroke, live, std::clamp(stroke.smoothness, 0.0, 1.0));
}

void CanvasRenderStrokes::drawVectorStroke(const DesignCanvasPainter& painter, Canvas& canvas,
                                           const DrawStroke& stroke, bool live, double smoothing)
{
    const QColor color = strokeEffectiveColor(stroke);
    if (live || isActive(painter, stroke)) {
        drawActiveVectorStrokeLivePath(canvas, stroke, color, smoothing);
        return;
    }
    const std::vector<StrokePoint>& pts = stroke.points;
    const std::size_t n = pts.size();
    if (n < 2)
        return;
    double total = 0;
    std::vector<double> lengths(n - 1);
    for (std::size_t k = 0; k + 1 < n; ++k) {
        lengths[k] = QLineF(pts[k].position, pts[k + 1].position).length();
        total += lengths[k];
    }
    QPainter& qp = canvas.painter();
    qp.save();
    qp.setRenderHint(QPainter::Antialiasing);
    if (total < 1e-6) {
        const double w0 = stroke.pressureWidth
                              ? stroke.width * (0.32 + 0.68 * StudioPressureCurve::apply(pts[0].pressure))
                              : stroke.width;
        const double radius = w0 * stroke.widthScale / 2;
        qp.setPen(Qt::NoPen);
        qp.setBrush(color);
        qp.drawEllipse(pts[0].position, radius, radius);
        qp.restore();
        return;
    }
    qp.setBrush(Qt::NoBrush);
    double before = 0;
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const StrokePoint& a = pts[k];
        const StrokePoint& b = pts[k + 1];
        const double t = (before + lengths[k] / 2) / total;
        before += lengths[k];
        const double taper = stroke.pressureWidth ? taperFactor(t, 0.1, 0.14) : 1.0;
        const double width = vectorSegmentStrokeWidth(stroke.pressureWidth, stroke.width, (a.pressure + b.pressure) / 2,
                                                      taper, (a.tilt + b.tilt) / 2, stroke.widthScale);
        double opacity = color.alphaF();
        if (stroke.penSpeedOpacity)
            opacity = speedFadedOpacity(opacity, lengths[k]);
        opacity = std::clamp(opacity * (0.94 + 0.06 * vectorGrainNoise(a.position)), 0.05, 1.0);
        qp.setPen(linePen(withAlpha(color, opacity), width));
        if (smoothing > 0.001)
            qp.drawPath(strokeSegmentPath(pts, k, smoothing));
        else
            qp.drawLine(a.position, b.position);
    }
    qp.restore();
}

void CanvasRenderStrokes::drawActiveVectorStrokeLivePath(Canvas& canvas, const DrawStroke& stroke,
                                                         const QColor& color, double smoothing)
{
    const std::vector<StrokePoint>& pts = stroke.points;
    if (pts.size() < 2)
        return;
    double alpha = color.alphaF();
    if (stroke.penSpeedOpacity)
        alpha = speedFadedOpacity(alpha, QLineF(pts[pts.size() - 2].position, pts.back().position).length());
    QPainter& qp = canvas.painter();
    qp.save();
    qp.setRenderHint(QPainter::Antialiasing);
    qp.setBrush(Qt::NoBrush);
    qp.setPen(linePen(withAlpha(color, alpha), vectorLiveStrokeWidth(stroke)));
    qp.drawPath(smoothPath(pts, smoothing));
    qp.restore();
}

std::vector<QPointF> CanvasRenderStrokes::measureQuotePolyline(const DrawStroke& stroke)
{
    const std::vector<StrokePoint>& pts = stroke.points;
    if (pts.size() == 2)
        return {pts[0].position, pts[1].position};
    std::vector<QPointF> out;
    if (pts.empty())
        return out;
    // Sampled every 2 units along each contour of the flattened smoothed path.
    const QPainterPath path = smoothPath(pts, 0.55);
    for (const QPolygonF& contour : path.toSubpathPolygons()) {
        if (contour.isEmpty())
            continue;
        double next = 0;
        double walked = 0;
        for (int i = 0; i + 1 < contour.size(); ++i) {
            const QPointF a = contour[i];
            const QPointF b = contour[i + 1];
            const double len = QLineF(a, b).length();
            while (next <= walked + len + 1e-9) {
                const double f = len > 0 ? std::clamp((next - walked) / len, 0.0, 1.0) : 0.0;
                out.push_back(a + (b - a) * f);
                next += 2;
            }
            walked += len;
        }
        if (contour.size() == 1)
            out.push_back(contour[0]);
    }
    out.push_back(pts.back().position);
    return out;
}

void CanvasRenderStrokes::drawMeasureQuoteStroke(Canvas& canvas, const DrawStroke& stroke, const QColor& color)
{
    disegnaMisura(canvas.painter(), measureQuotePolyline(stroke), color, stroke.etichettaMisura,
                  stroke.width * stroke.widthScale);
}

void CanvasRenderStrokes::drawSecchielloStroke(Canvas& canvas, const DrawStroke& stroke,
                                               QPainter::CompositionMode blend)
{
    const QPainterPath path = pathDelSecchiello(stroke);
    const QRectF bounds = path.boundingRect();
    if (!(bounds.width() > 0) || !(bounds.height() > 0))
        return;
    QColor color = stroke.color.toRgb();
    const double alpha = color.alphaF() * stroke.opacityScale;
    color.setAlphaF(static_cast<float>(std::isnan(alpha) ? 0.0 : std::clamp(alpha, 0.0, 1.0)));
    QPainter& qp = canvas.painter();
    qp.save();
    qp.setRenderHint(QPainter::Antialiasing);
    qp.setCompositionMode(blend);
    qp.fillPath(path, color);
    qp.restore();
}

} // namespace veldc::canvas
