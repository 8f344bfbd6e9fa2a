#include "vl_studio/shared/agent_kit/agente_kit_parti.h"

#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"

#include <QPainter>
#include <QPainterPath>

namespace vl {

VelAgentBadge::VelAgentBadge(int side, double radius, VelAgentColore fill, const QString& icon, int iconSize,
                             VelAgentColore iconColour, QWidget* parent)
    : QWidget(parent)
    , m_side(side)
    , m_radius(radius)
    , m_fill(std::move(fill))
    , m_icon(icon)
    , m_iconSize(iconSize)
    , m_iconColour(std::move(iconColour))
    , m_theme(new VelThemeLink(this, [this] { update(); }))
{
    setFixedSize(side, side);
}

QRgb VelAgentBadge::fillColour() const
{
    return m_fill ? m_fill(m_theme->theme()->data()) : 0;
}

QRgb VelAgentBadge::iconColour() const
{
    return m_iconColour ? m_iconColour(m_theme->theme()->data()) : velTextMuted(this);
}

void VelAgentBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRgb fill = fillColour();
    if (qAlpha(fill) > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(fill));
        painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
    }
    const QPixmap pixmap = velIcon(m_icon, QColor::fromRgba(iconColour()), m_iconSize);
    if (!pixmap.isNull()) {
        const QPoint at((width() - m_iconSize) / 2, (height() - m_iconSize) / 2);
        painter.drawPixmap(QRect(at, QSize(m_iconSize, m_iconSize)), pixmap);
    }
}

VelAgentCornice::VelAgentCornice(VelAgentColore fill, VelAgentColore border, double radius, Bordo bordo,
                                 QWidget* parent)
    : QWidget(parent)
    , m_fill(std::move(fill))
    , m_border(std::move(border))
    , m_radius(radius)
    , m_bordo(bordo)
    , m_theme(new VelThemeLink(this, [this] { update(); }))
{
}

QRgb VelAgentCornice::fillColour() const
{
    return m_fill ? m_fill(m_theme->theme()->data()) : 0;
}

QRgb VelAgentCornice::borderColour() const
{
    return m_border ? m_border(m_theme->theme()->data()) : 0;
}

void VelAgentCornice::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRgb fill = fillColour();
    const QRgb border = borderColour();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_bordo == Bordo::tutto) {
        painter.setBrush(qAlpha(fill) > 0 ? QBrush(QColor::fromRgba(fill)) : QBrush(Qt::NoBrush));
        painter.setPen(qAlpha(border) > 0 ? QPen(QColor::fromRgba(border), 1) : QPen(Qt::NoPen));
        painter.drawRoundedRect(box, m_radius, m_radius);
        return;
    }
    if (qAlpha(fill) > 0)
        painter.fillRect(rect(), QColor::fromRgba(fill));
    if (qAlpha(border) > 0) {
        painter.setPen(QPen(QColor::fromRgba(border), 1));
        const double y = m_bordo == Bordo::sopra ? 0.5 : height() - 0.5;
        painter.drawLine(QPointF(0, y), QPointF(width(), y));
    }
}

VelAgentTastoIcona::VelAgentTastoIcona(const QString& icon, int iconSize, VelAgentColore colour,
                                       const QString& tooltip, const QString& key, QWidget* parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_iconSize(iconSize)
    , m_colour(std::move(colour))
    , m_theme(new VelThemeLink(this, [this] { update(); }))
{
    setObjectName(key);
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

QRgb VelAgentTastoIcona::colour() const
{
    return m_colour ? m_colour(m_theme->theme()->data()) : velTextMuted(this);
}

QSize VelAgentTastoIcona::sizeHint() const
{
    // A comfortable press target around the icon.
    return {m_iconSize + 12, m_iconSize + 12};
}

void VelAgentTastoIcona::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRgb base = colour();
    const QRgb shown = isEnabled() ? base : withOpacity(base, 0.38);
    const QPixmap pixmap = velIcon(m_icon, QColor::fromRgba(shown), m_iconSize);
    if (!pixmap.isNull()) {
        const QPoint at((width() - m_iconSize) / 2, (height() - m_iconSize) / 2);
        painter.drawPixmap(QRect(at, QSize(m_iconSize, m_iconSize)), pixmap);
    }
}

VelAgentColore velAgentAccento(double opacity)
{
    return [opacity](const VelThemeData& theme) { return withOpacity(velAccent(theme), opacity); };
}

} // namespace vl

#include "moc_agente_kit_parti.cpp"
