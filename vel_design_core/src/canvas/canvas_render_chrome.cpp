// The editor's chrome: marquee, selection contour, handles, centimetre labels, rotation
// read-out, quick-shape preview, symmetry guides and the light grid.
#include "vel_design_core/src/canvas/design_canvas_painter.h"

#include "vel_design_core/src/canvas/gestures/canvas_gesture_handler.h"
#include "vel_design_core/src/canvas/misure_maniglie.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace veldc::canvas {

namespace {

constexpr QRgb kAccent = 0xFF0A84FF;
constexpr QRgb kMarqueeDark = 0xFF2E2E3A;
constexpr QRgb kLight = 0xFFBBBBCC;
constexpr QRgb kContourDark = 0xFF3A3A4A;
constexpr QRgb kMesh = 0xFF7C5CFC;
constexpr QRgb kQuickShape = 0xFF12121A;

QColor withAlpha(QRgb rgb, double alpha)
{
    QColor c = QColor::fromRgba(rgb);
    c.setAlphaF(static_cast<float>(alpha));
    return c;
}

QPen strokePen(const QColor& color, double width, Qt::PenCapStyle cap = Qt::FlatCap)
{
    QPen pen(color, width);
    pen.setCapStyle(cap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

double positiveOrOne(double scale)
{
    return scale > 0 ? scale : 1;
}

void disc(QPainter& p, const QPointF& at, double radius, const QColor& color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(at, radius, radius);
}

void ring(QPainter& p, const QPointF& at, double radius, const QColor& color, double width)
{
    p.setPen(strokePen(color, width));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(at, radius, radius);
}

// A one-line label laid out at `pixelSize` × `scale` (font sizes below a pixel stay sharp
// because the text is drawn at the base size and scaled).
struct Label {
    QString text;
    QFont font;
    double scale;
    double width;
    double height; // line height 1.2

    Label(QString t, int basePixelSize, double s)
        : text(std::move(t))
        , font(QStringLiteral("Inter"))
        , scale(s)
    {
        font.setPixelSize(basePixelSize);
        font.setWeight(QFont::DemiBold);
        const QFontMetricsF metrics(font);
        width = metrics.horizontalAdvance(text) * scale;
        height = basePixelSize * 1.2 * scale;
    }

    void draw(QPainter& p, const QPointF& topLeft, const QColor& color) const
    {
        p.save();
        p.translate(topLeft);
        p.scale(scale, scale);
        p.setFont(font);
        p.setPen(color);
        p.drawText(QRectF(0, 0, width / scale, height / scale), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   text);
        p.restore();
    }
};

struct LabelColors {
    QColor text;
    QColor fill;
    QColor border;
};

LabelColors labelColors(bool light)
{
    if (light)
        return {QColor::fromRgba(0xFF111827), QColor::fromRgba(0xE6FFFFFF), QColor::fromRgba(0xFF9CA3AF)};
    return {QColor::fromRgba(0xFFE8EAED), QColor::fromRgba(0xEE2A2A32), QColor::fromRgba(0xFF6B7280)};
}

void drawBox(QPainter& p, const QRectF& box, double radius, const LabelColors& colors, double borderWidth)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colors.fill);
    p.drawRoundedRect(box, radius, radius);
    p.setPen(strokePen(colors.border, borderWidth));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box, radius, radius);
}

void drawMarquee(QPainter& p, const QRectF& r)
{
    const QPen dark = strokePen(QColor::fromRgba(kMarqueeDark), 1.4);
    const QPen light = strokePen(QColor::fromRgba(kLight), 1.4);
    const auto dashLine = [&](const QPointF& a, const QPointF& b) {
        const QLineF edge(a, b);
        const double length = edge.length();
        if (length < 0.5)
            return;
        bool darkTurn = true;
        for (double d = 0; d < length; d = std::min(d + 7, length)) {
            p.setPen(darkTurn ? dark : light);
            p.drawLine(edge.pointAt(d / length), edge.pointAt(std::min(d + 3.85, length) / length));
            darkTurn = !darkTurn;
        }
    };
    dashLine(r.topLeft(), r.topRight());
    dashLine(r.topRight(), r.bottomRight());
    dashLine(r.bottomRight(), r.bottomLeft());
    dashLine(r.bottomLeft(), r.topLeft());
}

void drawContour(Canvas& canvas, const std::vector<QPointF>& points, double phase, const QSizeF& size)
{
    const std::size_t n = points.size();
    const bool closed = n >= 4 && points.back() == points.front();
    QPainter& p = canvas.painter();
    if (closed) {
        QPainterPath path(points.front());
        for (std::size_t i = 1; i < n; ++i)
            path.lineTo(points[i]);
        path.closeSubpath();
        path.setFillRule(Qt::WindingFill);
        canvas.saveLayer(QRectF(QPointF(0, 0), size));
        QPainter& lp = canvas.painter();
        lp.fillRect(QRectF(QPointF(0, 0), size), QColor::fromRgba(0x55000000));
        lp.save();
        lp.setCompositionMode(QPainter::CompositionMode_Clear);
        lp.fillPath(path, Qt::black);
        lp.restore();
        canvas.restore();
    }

    constexpr double kDark = 7;
    constexpr double kPeriod = 11;
    const QPen dark = strokePen(QColor::fromRgba(kContourDark), closed ? 2.2 : 2.0, Qt::RoundCap);
    const QPen light = strokePen(QColor::fromRgba(kLight), closed ? 2.2 : 2.0, Qt::RoundCap);
    double offset = closed ? std::fmod(phase * 22, kPeriod) : 0;
    if (offset < 0 || std::isnan(offset))
        offset = 0;
    for (std::size_t i = 1; i < n; ++i) {
        const QLineF segment(points[i - 1], points[i]);
        const double length = segment.length();
        if (length < 0.5)
            continue;
        double t = 0;
        while (t < length) {
            const bool inDark = offset < kDark;
            const double remaining = (inDark ? kDark : kPeriod) - offset;
            const double piece = std::min(remaining, length - t);
            p.setPen(inDark ? dark : light);
            p.drawLine(segment.pointAt(t / length), segment.pointAt((t + piece) / length));
            t += piece;
            offset = std::fmod(offset + piece, kPeriod);
        }
    }

    disc(p, points.front(), 5, QColor::fromRgba(kContourDark));
    ring(p, points.front(), 5, withAlpha(0xFFFFFFFF, 0.65), 1.5);
    if (n >= 3 && QLineF(points.back(), points.front()).length() < 28)
        disc(p, points.front(), 9, withAlpha(kAccent, 0.45));
}

void drawMeshGrid(QPainter& p, const QRectF& r)
{
    p.setPen(strokePen(withAlpha(kMesh, 0.35), 0.6));
    for (double x = r.left(); x <= r.right(); x += 28)
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
    for (double y = r.top(); y <= r.bottom(); y += 28)
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
}

// Outline and handles of a selection rectangle, turned about its centre.
void drawHandles(QPainter& p, const QRectF& r, double rotation, double outlineWidth, const MisureManiglie& sizes,
                 bool meshGrid)
{
    const QColor accent = QColor::fromRgba(kAccent);
    p.save();
    if (rotation != 0) {
        p.translate(r.center());
        p.rotate(rotation * 180 / std::numbers::pi);
        p.translate(-r.center());
    }
    p.setPen(strokePen(accent, outlineWidth));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    const auto handle = [&](const QPointF& at, double radius) {
        disc(p, at, radius, Qt::white);
        ring(p, at, radius, accent, 1.35);
    };
    for (const QPointF& corner : {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()})
        handle(corner, sizes.angolo());
    const QPointF top((r.left() + r.right()) / 2, r.top());
    for (const QPointF& middle : {top, QPointF(top.x(), r.bottom()), QPointF(r.left(), r.center().y()),
                                  QPointF(r.right(), r.center().y())})
        handle(middle, sizes.bordo());
    const QPointF knob = top - QPointF(0, sizes.distanzaRuota());
    p.setPen(strokePen(accent, outlineWidth));
    p.drawLine(top, knob);
    handle(knob, sizes.ruota());
    if (meshGrid)
        drawMeshGrid(p, r);
    p.restore();
}

const ImageElement* findImage(const LayerList& layers, const QString& id)
{
    for (const DesignLayerPtr& layer : layers) {
        for (const ImageElementPtr& image : layer->images) {
            if (image->id == id)
                return image.get();
        }
    }
    return nullptr;
}

} // namespace

void DesignCanvasPainter::paintForegroundChrome(Canvas& canvas, const QSizeF& size) const
{
    if (m_in.paintOnlyLayerIndex)
        return;
    if (m_in.chromeOverlayOnly && m_in.metalOwnsDocument)
        paintFuoriDallaGpu(canvas, size);

    QPainter& p = canvas.painter();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double s = positiveOrOne(m_in.symmetryViewScale);
    const MisureManiglie sizes(s);
    const LabelColors colors = labelColors(m_in.isLightBackground);

    if (m_in.activeStroke && m_in.activeStroke->isEraser && m_drawers->drawEraserCursor)
        m_drawers->drawEraserCursor(*this, canvas, *m_in.activeStroke);

    if (const auto& shape = m_in.quickShapePreview) {
        std::vector<QPointF> points;
        if (m_in.quickShapePreviewPoints)
            points = *m_in.quickShapePreviewPoints;
        else if (shape->sample)
            points = shape->sample(2.2);
        else
            points = shape->controlPoints;
        if (points.size() >= 2) {
            QPainterPath path(points.front());
            for (std::size_t i = 1; i < points.size(); ++i)
                path.lineTo(points[i]);
            if (shape->closed)
                path.closeSubpath();
            QPen pen = strokePen(withAlpha(kQuickShape, 0.85), shape->strokeWidth, Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
        }
        const double z = std::max(m_in.symmetryViewScale, 0.05);
        for (const QPointF& point : shape->controlPoints) {
            disc(p, point, 12 / z, Qt::white);
            ring(p, point, 12 / z, QColor::fromRgba(kAccent), 3 / z);
        }
    }

    if (m_in.selectionContourPreview && m_in.selectionContourPreview->size() >= 2)
        drawContour(canvas, *m_in.selectionContourPreview, m_in.contourBlinkPhase, size);

    if (m_in.warpPreviewGriglia && m_in.warpPreviewImageId) {
        if (findImage(m_layers, *m_in.warpPreviewImageId) && m_drawers->disegnaManiglieGriglia)
            m_drawers->disegnaManiglieGriglia(canvas, *m_in.warpPreviewGriglia);
        if (m_in.cerchioModella && m_drawers->disegnaCerchioModella)
            m_drawers->disegnaCerchioModella(canvas, *m_in.cerchioModella);
    }

    const auto cmLabel = [&](const QRectF& r, const QSizeF& measured) {
        const double c = m_pxPerCm;
        if (!(c >= 1e-6))
            return;
        const QString text = QStringLiteral("%1 × %2 cm")
                                 .arg(QString::number(measured.width() / c, 'f', 1),
                                      QString::number(measured.height() / c, 'f', 1));
        const Label label(text, 16, 1 / s);
        const QRectF box(r.left(), r.bottom() + 8 / s + 6 / s, label.width + 20 / s, label.height + 12 / s);
        drawBox(p, box, 8 / s, colors, 1 / s);
        label.draw(p, box.topLeft() + QPointF(10 / s, 6 / s), colors.text);
    };

    if (!m_in.hideImageSelectionHandles && m_in.selectedImageId) {
        if (const ImageElement* image = findImage(m_layers, *m_in.selectedImageId)) {
            const bool gridOnIt = m_in.warpPreviewGriglia && m_in.warpPreviewImageId == image->id;
            if (!gridOnIt)
                drawHandles(p, image->rect(), image->rotation, m_in.selectionUniform ? 2.25 : 1.85, sizes,
                            m_in.meshDeformGrid);
            if (!m_in.hideFixedCmLabel)
                cmLabel(image->rect(), image->size);
        }
    }

    if (m_in.selectedLayerBounds) {
        drawHandles(p, *m_in.selectedLayerBounds, m_in.selectedLayerRotation, 1.85, sizes, m_in.meshDeformGrid);
        if (!m_in.hideFixedCmLabel)
            cmLabel(*m_in.selectedLayerBounds, m_in.selectedLayerBounds->size());
    }

    if (m_in.rotationHudLabel && m_in.rotationHudScenePoint) {
        const Label label(*m_in.rotationHudLabel, 12, 1);
        const QPointF at = *m_in.rotationHudScenePoint;
        const QRectF box(at.x() - (label.width + 10) / 2, at.y() - label.height - 14, label.width + 10,
                         label.height + 6);
        drawBox(p, box, 4, colors, 1);
        label.draw(p, box.topLeft() + QPointF(5, 3), colors.text);
    }

    if (m_in.selectionMarquee && m_in.selectionMarquee->width() > 1 && m_in.selectionMarquee->height() > 1)
        drawMarquee(p, *m_in.selectionMarquee);
    p.restore();
}

void DesignCanvasPainter::drawLightGrid(Canvas& canvas, const QSizeF& size) const
{
    QPainter& p = canvas.painter();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(m_in.isLightBackground ? strokePen(QColor::fromRgba(0x26000000), 0.4)
                                    : strokePen(QColor::fromRgba(0x14FFFFFF), 0.35));
    for (double x = 0; x <= size.width(); x += 36)
        p.drawLine(QPointF(x, 0), QPointF(x, size.height()));
    for (double y = 0; y <= size.height(); y += 36)
        p.drawLine(QPointF(0, y), QPointF(size.width(), y));
    p.restore();
}

void DesignCanvasPainter::drawSymmetryGuides(Canvas& canvas, const QSizeF& size) const
{
    QPainter& p = canvas.painter();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double z = std::max(m_in.symmetryViewScale, 0.05);
    p.setClipRect(QRectF(QPointF(0, 0), size), Qt::IntersectClip);
    p.setPen(strokePen(withAlpha(kAccent, 0.55), 1 / z));
    const QPointF centre = m_in.symmetryCenter.value_or(QPointF(size.width() / 2, size.height() / 2));
    const double reach = std::hypot(size.width(), size.height());
    const auto guide = [&](double angle) {
        const QPointF d(std::cos(angle) * reach, std::sin(angle) * reach);
        p.drawLine(centre - d, centre + d);
    };
    const int n = m_in.symmetryAxes;
    if (n < 2) {
        if (m_in.symmetryVertical)
            guide(std::numbers::pi / 2 + m_in.symmetryAngle);
        if (m_in.symmetryHorizontal)
            guide(m_in.symmetryAngle);
    } else {
        for (int i = 0; i < n; ++i)
            guide(i * std::numbers::pi / n + m_in.symmetryAngle);
    }
    p.restore();

    if (!m_in.symmetryEditMode)
        return;
    const double s = positiveOrOne(m_in.symmetryViewScale);
    const QColor accent = QColor::fromRgba(kAccent);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = 84 / s;
    p.setPen(strokePen(accent, 1.5 / s));
    p.setBrush(Qt::NoBrush);
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    // Clockwise on screen: QPainter's angles run counter-clockwise, in 1/16 degree.
    for (int i = 0; i < 36; ++i)
        p.drawArc(circle, -i * 10 * 16, -5 * 16);
    disc(p, centre, 10 / s, accent);
    const QPointF knob = symmetryRotateHandlePosition(centre, m_in.symmetryAngle, s);
    disc(p, knob, 9 / s, Qt::white);
    ring(p, knob, 9 / s, accent, 2.5 / s);
    p.restore();
}

} // namespace veldc::canvas
