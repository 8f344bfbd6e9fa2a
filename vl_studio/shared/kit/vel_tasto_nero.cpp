#include "vl_studio/shared/kit/vel_tasto_nero.h"

#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace vl {

namespace {

constexpr int kIconaNero = 16;
constexpr int kSoloIconaNero = 18;
constexpr int kGap = 8;
constexpr double kRaggioNero = 10;
constexpr double kFontSize = 13;

} // namespace

VelTastoNero::VelTastoNero(const QString& label, const QString& icon, bool iconOnly, const QString& key,
                           QWidget* parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_iconOnly(iconOnly)
    , m_theme(new VelThemeLink(this, [this] {
        updateGeometry();
        update();
    }))
{
    setText(label);
    setAccessibleName(label);
    if (m_iconOnly)
        setToolTip(label);
    if (!key.isEmpty())
        setObjectName(key);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

bool VelTastoNero::nuovo() const
{
    return m_theme->theme()->data().nuovo();
}

int VelTastoNero::minimumSide() const
{
    return nuovo() ? 34 : 32;
}

int VelTastoNero::paddingH() const
{
    if (m_iconOnly)
        return 0;
    return nuovo() ? 14 : 12;
}

QRgb VelTastoNero::backgroundColor() const
{
    const VelThemeData& theme = m_theme->theme()->data();
    return isEnabled() ? velAccent(theme) : theme.filledButton.disabledBackground;
}

QRgb VelTastoNero::foregroundColor() const
{
    const VelThemeData& theme = m_theme->theme()->data();
    return isEnabled() ? velOnAccent(theme) : theme.filledButton.disabledForeground;
}

QSize VelTastoNero::sizeHint() const
{
    const int side = minimumSide();
    if (m_iconOnly)
        return {std::max(side, kSoloIconaNero), side};
    const QFont font = m_theme->theme()->font(kFontSize, QFont::DemiBold);
    const QFontMetrics fm(font);
    int width = 2 * paddingH() + VelTheme::textWidth(font, text());
    if (!m_icon.isEmpty())
        width += kIconaNero + kGap;
    return {std::max(side, width), std::max(side, fm.height() + 8)};
}

QSize VelTastoNero::minimumSizeHint() const
{
    return sizeHint();
}

void VelTastoNero::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    const double radius = nuovo() ? box.height() / 2 : kRaggioNero;
    QColor fill = QColor::fromRgba(backgroundColor());
    const QColor ink = QColor::fromRgba(foregroundColor());
    if (isEnabled() && (isDown() || underMouse()))
        fill = QColor::fromRgba(lerpRgb(fill.rgba(), ink.rgba(), isDown() ? 0.16 : 0.08));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, radius, radius);
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor::fromRgba(withOpacity(ink.rgba(), 0.7)), 1.5));
        painter.drawRoundedRect(box.adjusted(2, 2, -2, -2), std::max(0.0, radius - 2), std::max(0.0, radius - 2));
    }

    if (m_iconOnly) {
        const QPointF topLeft = box.center() - QPointF(kSoloIconaNero / 2.0, kSoloIconaNero / 2.0);
        painter.drawPixmap(topLeft, velIcon(m_icon, ink, kSoloIconaNero));
        return;
    }
    const QFont font = m_theme->theme()->font(kFontSize, QFont::DemiBold);
    const QFontMetrics fm(font);
    const int iconPart = m_icon.isEmpty() ? 0 : kIconaNero + kGap;
    const int available = width() - 2 * paddingH() - iconPart;
    const QString shown = fm.elidedText(text(), Qt::ElideRight, std::max(0, available));
    // Content centred as a group, like the label of any button.
    const int shownWidth = VelTheme::textWidth(font, shown);
    double x = (width() - iconPart - shownWidth) / 2.0;
    if (!m_icon.isEmpty()) {
        painter.drawPixmap(QPointF(x, (height() - kIconaNero) / 2.0), velIcon(m_icon, ink, kIconaNero));
        x += iconPart;
    }
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QRectF(x, 0, shownWidth, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     shown);
}

void VelTastoNero::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QAbstractButton::changeEvent(event);
}

} // namespace vl

#include "moc_vel_tasto_nero.cpp"
