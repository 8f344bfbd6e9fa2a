#include "vel_design_core/src/anteprima_sfumatura_painter.h"

#include <QLinearGradient>
#include <QLineF>
#include <QRadialGradient>

#include <algorithm>

namespace veldc {

AnteprimaSfumaturaPainter::AnteprimaSfumaturaPainter(QPointF start, QPointF end, QRgb startColor, QRgb endColor,
                                                     bool radial, ToScreen toScreen, std::optional<QPainterPath> clip)
    : m_start(start), m_end(end), m_startColor(startColor), m_endColor(endColor), m_radial(radial),
      m_toScreen(std::move(toScreen)), m_clip(std::move(clip))
{
}

void AnteprimaSfumaturaPainter::paint(QPainter& painter, QSizeF size) const
{
    const QPointF a = m_toScreen ? m_toScreen(m_start) : m_start;
    const QPointF b = m_toScreen ? m_toScreen(m_end) : m_end;
    const QColor first = QColor::fromRgba(m_startColor);
    const QColor second = QColor::fromRgba(m_endColor);
    const double length = QLineF(a, b).length();

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_clip)
        painter.setClipPath(*m_clip);
    const QRectF area(QPointF(0, 0), size);
    if (m_radial) {
        QRadialGradient gradient(a, std::max(length, 1.0));
        gradient.setColorAt(0, first);
        gradient.setColorAt(1, second);
        painter.fillRect(area, gradient);
    } else {
        QLinearGradient gradient(a, b);
        gradient.setColorAt(0, first);
        gradient.setColorAt(1, second);
        painter.fillRect(area, gradient);
    }
    painter.restore();

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor guide = QColor::fromRgba(kGuideColor);
    painter.setPen(QPen(guide, 2));
    if (length > 0) {
        const QPointF unit = (b - a) / length;
        // A stop far off screen must not cost millions of dashes.
        constexpr int kMaxDashes = 100'000;
        int dashes = 0;
        for (double e = 0; e < length && dashes < kMaxDashes; e += 16, ++dashes)
            painter.drawLine(a + unit * e, a + unit * std::min(e + 8, length));
    }
    for (const auto& [centre, colour] : {std::pair{a, first}, std::pair{b, second}}) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(centre, 11.0, 11.0);
        QColor opaque = colour;
        opaque.setAlpha(255);
        painter.setBrush(opaque);
        painter.drawEllipse(centre, 8.0, 8.0);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(guide, 2));
        painter.drawEllipse(centre, 11.0, 11.0);
    }
    painter.restore();
}

} // namespace veldc
