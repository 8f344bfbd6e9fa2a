#include "vel_design_core/src/canvas/canvas_render_sfumino.h"

#include "vel_design_core/src/canvas/design_canvas_painter.h"
#include "vel_design_core/src/canvas/canvas_render_strokes.h"
#include "vel_design_core/src/canvas/secchiello_tratto.h"
#include "vel_design_core/src/canvas/sfumino_come_gpu.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace veldc::canvas {

namespace {

std::array<double, 4> colourOf(const QColor& c)
{
    const QColor rgb = c.toRgb();
    return {rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF()};
}

} // namespace

bool CanvasRenderSfumino::sfuminoPerIlPainter()
{
    return false;
}

bool CanvasRenderSfumino::strokeRangeInFila(const DesignLayer& layer, int start, int end)
{
    const int count = static_cast<int>(layer.strokes.size());
    const int e = std::clamp(end, 0, count);
    const int s = std::clamp(start, 0, e);
    for (int i = s; i < e; ++i) {
        const DrawStroke& stroke = *layer.strokes[static_cast<std::size_t>(i)];
        if (isSfuminoStroke(stroke) || ricoloraDelSecchiello(stroke))
            return true;
    }
    return false;
}

std::vector<DrawStrokePtr> CanvasRenderSfumino::trattiInFila(const DesignLayer& layer, int start, int end)
{
    const int count = static_cast<int>(layer.strokes.size());
    const int s = std::clamp(start, 0, count);
    const int e = std::clamp(end, s, count);
    return {layer.strokes.begin() + s, layer.strokes.begin() + e};
}

bool CanvasRenderSfumino::drawStrokesInFila(const DesignCanvasPainter& painter, Canvas& canvas,
                                            const std::vector<DrawStrokePtr>& strokes, const QSizeF& size)
{
    if (!sfuminoPerIlPainter()
        && std::any_of(strokes.begin(), strokes.end(), [](const DrawStrokePtr& s) { return isSfuminoStroke(*s); }))
        return false;
    QPainter& qp = canvas.painter();
    const QTransform m = qp.combinedTransform();
    const double det = m.determinant();
    if (!m.isInvertible() || !std::isfinite(det) || std::abs(det) < 1e-9)
        return false;

    QRectF area = m.mapRect(QRectF(QPointF(0, 0), size));
    QRectF clip(0, 0, qp.device()->width(), qp.device()->height());
    if (qp.hasClipping())
        clip = clip.intersected(m.mapRect(qp.clipBoundingRect()));
    area = area.intersected(clip);
    if (!(area.left() < area.right()) || !(area.top() < area.bottom()) || !std::isfinite(area.width())
        || !std::isfinite(area.height()))
        return false;
    const int left = static_cast<int>(std::floor(area.left()));
    const int top = static_cast<int>(std::floor(area.top()));
    const int w = static_cast<int>(std::ceil(area.right())) - left;
    const int h = static_cast<int>(std::ceil(area.bottom())) - top;
    if (w < 1 || w > 8192 || h < 1 || h > 8192)
        return false;
    const QTransform t = m * QTransform::fromTranslate(-left, -top);

    QImage image; // null: nothing painted yet
    std::vector<DrawStrokePtr> pending;
    const DrawStroke* active = painter.inputs().activeStroke.get();
    // Each laid batch makes a new image over the previous one.
    const auto posa = [&] {
        if (pending.empty())
            return;
        QImage next = image.isNull() ? newCanvasImage(QSize(w, h)) : image;
        {
            Canvas off(next);
            off.painter().setTransform(t);
            for (const DrawStrokePtr& stroke : pending) {
                if (isSecchielloStroke(*stroke)) {
                    if (stroke.get() != active)
                        CanvasRenderStrokes::drawSecchielloStroke(off, *stroke,
                                                                  QPainter::CompositionMode_DestinationOver);
                } else {
                    painter.drawStroke(off, *stroke);
                }
            }
        }
        image = std::move(next);
        pending.clear();
    };

    for (const DrawStrokePtr& stroke : strokes) {
        const std::optional<Ricolora> record =
            isSecchielloStroke(*stroke) ? ricoloraDelSecchiello(*stroke) : std::nullopt;
        if (record) {
            posa();
            if (image.isNull() || stroke.get() == active)
                continue;
            QPainterPath path = t.map(pathDelSecchiello(*stroke));
            path.setFillRule(Qt::OddEvenFill);
            QImage next = image.copy();
            {
                QPainter rp(&next);
                ricoloraSuTela(rp, image, path, *record, colourOf(stroke->color));
            }
            image = std::move(next);
        } else if (isSfuminoStroke(*stroke)) {
            // Reached only with a smudge program; nothing beneath means nothing to smudge.
            posa();
        } else {
            pending.push_back(stroke);
        }
    }
    posa();
    if (image.isNull())
        return true;
    qp.save();
    qp.resetTransform();
    qp.drawImage(QPoint(left, top), image);
    qp.restore();
    return true;
}

} // namespace veldc::canvas
