#include "vel_design_core/src/canvas/misura.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace veldc::canvas {

namespace {

constexpr QRgb kLabelColor = 0xFF44444C;
constexpr QRgb kPillBorder = 0xFFD0D0D6;

double length(const QPointF& v)
{
    return std::hypot(v.x(), v.y());
}

QPen linePen(const QColor& color, double w)
{
    QPen pen(color, w);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void capo(QPainter& p, const QPointF& at, const QPointF& direction, const QColor& color, double w)
{
    const double len = length(direction);
    if (len < 1)
        return;
    const QPointF u(-direction.y() / len, direction.x() / len);
    const double reach = 0.8 * w + 5;
    p.setPen(linePen(color, w));
    p.setBrush(Qt::NoBrush);
    p.drawLine(at - u * reach, at + u * reach);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    const double r = 0.6 * w + 1.2;
    p.drawEllipse(at, r, r);
}

} // namespace

double larghezzaMisura(double width)
{
    if (std::isnan(width))
        return 0.6;
    return std::clamp(width, 0.6, 16.0);
}

QFont fontDellaMisura()
{
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(12);
    font.setWeight(QFont::DemiBold);
    return font;
}

QSizeF misuraDelTesto(const QString& label)
{
    const QFontMetricsF metrics(fontDellaMisura());
    return QSizeF(metrics.horizontalAdvance(label), metrics.height());
}

std::optional<QRectF> pillolaDellaMisura(const std::vector<QPointF>& points, double width, const QSizeF& textSize)
{
    const std::size_t n = points.size();
    if (n < 2)
        return std::nullopt;
    const double w = larghezzaMisura(width);
    const QPointF anchor = n == 2 ? (points.front() + points.back()) / 2 : points[n / 2];
    const QPointF k = points.back() - points.front();
    const double klen = length(k);
    QPointF normal = klen >= 1 ? QPointF(-k.y() / klen, k.x() / klen) : QPointF(0, -1);
    if (normal.y() > 0 || (normal.y() == 0 && normal.x() < 0))
        normal = -normal;
    const double pw = textSize.width() + 14;
    const double ph = textSize.height() + 6;
    const double offset = w + 6 + (std::abs(normal.x()) * pw + std::abs(normal.y()) * ph) / 2;
    const QPointF centre = anchor + normal * offset;
    return QRectF(centre.x() - pw / 2, centre.y() - ph / 2, pw, ph);
}

void disegnaMisura(QPainter& p, const std::vector<QPointF>& points, const QColor& color,
                   const std::optional<QString>& label, double width)
{
    const std::size_t n = points.size();
    if (n < 2)
        return;
    const double w = larghezzaMisura(width);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(linePen(color, w));
    p.setBrush(Qt::NoBrush);
    if (n == 2) {
        p.drawLine(points.front(), points.back());
    } else {
        QPainterPath path(points.front());
        for (std::size_t i = 1; i < n; ++i)
            path.lineTo(points[i]);
        p.drawPath(path);
    }
    capo(p, points[0], points[1] - points[0], color, w);
    capo(p, points[n - 1], points[n - 1] - points[n - 2], color, w);

    if (label && !label->isEmpty()) {
        const QSizeF textSize = misuraDelTesto(*label);
        const QRectF pill = *pillolaDellaMisura(points, width, textSize);
        const double radius = pill.height() / 2;
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(pill, radius, radius);
        p.setPen(QPen(QColor::fromRgba(kPillBorder), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(pill, radius, radius);
        p.setFont(fontDellaMisura());
        p.setPen(QColor::fromRgba(kLabelColor));
        const QPointF c = pill.center();
        p.drawText(QRectF(c.x() - textSize.width() / 2, c.y() - textSize.height() / 2, textSize.width(),
                          textSize.height()),
                   Qt::AlignCenter | Qt::TextSingleLine, *label);
    }
    p.restore();
}

} // namespace veldc::canvas
