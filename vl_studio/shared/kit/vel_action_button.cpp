#include "vl_studio/shared/kit/vel_action_button.h"

#include "vel_kit/theme/vel_aspetto_nuovo.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vel_kit/widgets/vel_spinner.h"

#include <QGuiApplication>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QTimer>

namespace vl {

namespace {

constexpr int kIconOnlySize = 18;
constexpr int kIconOnlyPadding = 8;
constexpr double kRadius = 10;
constexpr double kTint = 0.08;

} // namespace

VelActionButton::VelActionButton(const QString& label, const QString& icon, QWidget* parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_longPress(new QTimer(this))
    , m_spinner(new VelSpinnerClock(this))
    , m_theme(new VelThemeLink(this, [this] { themeChanged(); }))
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    m_longPress->setSingleShot(true);
    connect(m_longPress, &QTimer::timeout, this, [this] {
        if (!isDown())
            return;
        m_longPressFired = true;
        Q_EMIT longPressed();
    });
    setLabel(label);
}

void VelActionButton::setLabel(const QString& label)
{
    setText(label);
    setAccessibleName(label);
    setToolTip(m_iconOnly ? label : QString());
    updateGeometry();
    update();
}

void VelActionButton::setIconName(const QString& icon)
{
    m_icon = icon;
    updateGeometry();
    update();
}

void VelActionButton::setColor(std::optional<QRgb> colour)
{
    m_color = colour;
    update();
}

void VelActionButton::setIconOnly(bool iconOnly)
{
    m_iconOnly = iconOnly;
    setLabel(text());
}

void VelActionButton::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    m_spinner->setRunning(m_busy && isVisible());
    updateGeometry();
    update();
}

QRgb VelActionButton::buttonColor() const
{
    return m_color.value_or(velTextSecondary(this));
}

bool VelActionButton::hasLeading() const
{
    return m_busy || !m_icon.isEmpty();
}

VelActionButton::Metrics VelActionButton::metrics() const
{
    const VelTheme* theme = m_theme->theme();
    if (VelAspetto::of(theme->data()).nuovo)
        return Metrics{14, 9, 16, 6, theme->font(13, QFont::DemiBold), true};
    return Metrics{10, 7, 16, 6, theme->font(12, QFont::Medium), false};
}

QSize VelActionButton::sizeHint() const
{
    if (m_iconOnly) {
        const int side = kIconOnlySize + 2 * kIconOnlyPadding;
        return {side, side};
    }
    const Metrics m = metrics();
    const QFontMetrics fm(m.font);
    int width = 2 * m.paddingH + VelTheme::textWidth(m.font, text());
    if (hasLeading())
        width += m.iconSize + m.gap;
    const int height = 2 * m.paddingV + std::max(fm.height(), hasLeading() ? m.iconSize : 0);
    return {width, height};
}

QSize VelActionButton::minimumSizeHint() const
{
    if (m_iconOnly)
        return sizeHint();
    const Metrics m = metrics();
    const QFontMetrics fm(m.font);
    int width = 2 * m.paddingH + fm.horizontalAdvance(QStringLiteral("…"));
    if (hasLeading())
        width += m.iconSize + m.gap;
    return {width, sizeHint().height()};
}

void VelActionButton::paintEvent(QPaintEvent*)
{
    const VelThemeData& theme = m_theme->theme()->data();
    const QColor colour = QColor::fromRgba(buttonColor());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    const double tint = kTint + (isDown() ? 0.08 : underMouse() ? 0.04 : 0.0);

    if (m_iconOnly) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(withOpacity(colour.rgba(), tint)));
        painter.drawRoundedRect(box, kRadius, kRadius);
        const QRectF icon(box.center() - QPointF(kIconOnlySize / 2.0, kIconOnlySize / 2.0),
                          QSizeF(kIconOnlySize, kIconOnlySize));
        if (m_busy)
            paintVelSpinner(painter, icon, colour, 2, m_spinner->angle());
        else
            painter.drawPixmap(icon.topLeft(), velIcon(m_icon, colour, kIconOnlySize));
    } else {
        const Metrics m = metrics();
        painter.setPen(Qt::NoPen);
        if (m.pill) {
            QColor fill = QColor::fromRgba(velSurfaceVariant(theme));
            if (isDown() || underMouse())
                fill = QColor::fromRgba(lerpRgb(fill.rgba(), colour.rgba(), isDown() ? 0.12 : 0.06));
            painter.setBrush(fill);
            painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        } else {
            painter.setBrush(QColor::fromRgba(withOpacity(colour.rgba(), tint)));
            painter.drawRoundedRect(box, kRadius, kRadius);
        }
        double x = m.paddingH;
        if (hasLeading()) {
            const QRectF icon(x, (height() - m.iconSize) / 2.0, m.iconSize, m.iconSize);
            if (m_busy)
                paintVelSpinner(painter, icon, colour, 2, m_spinner->angle());
            else
                painter.drawPixmap(icon.topLeft(), velIcon(m_icon, colour, m.iconSize));
            x += m.iconSize + m.gap;
        }
        painter.setFont(m.font);
        painter.setPen(colour);
        const QRectF textBox(x, 0, width() - x - m.paddingH, height());
        const QString shown = QFontMetrics(m.font).elidedText(text(), Qt::ElideRight, static_cast<int>(textBox.width()));
        painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
    }
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor::fromRgba(withOpacity(velAccent(theme), 0.6)), 1.5));
        const double r = (!m_iconOnly && metrics().pill) ? box.height() / 2 : kRadius;
        painter.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), r, r);
    }
}

void VelActionButton::mousePressEvent(QMouseEvent* event)
{
    m_longPressFired = false;
    QAbstractButton::mousePressEvent(event);
    if (isDown() && isSignalConnected(QMetaMethod::fromSignal(&VelActionButton::longPressed)))
        m_longPress->start(QGuiApplication::styleHints()->mousePressAndHoldInterval());
}

void VelActionButton::mouseReleaseEvent(QMouseEvent* event)
{
    m_longPress->stop();
    if (m_longPressFired) {
        m_longPressFired = false;
        setDown(false);
        event->accept();
        return;
    }
    QAbstractButton::mouseReleaseEvent(event);
}

void VelActionButton::showEvent(QShowEvent* event)
{
    m_spinner->setRunning(m_busy);
    QAbstractButton::showEvent(event);
}

void VelActionButton::hideEvent(QHideEvent* event)
{
    m_spinner->setRunning(false);
    QAbstractButton::hideEvent(event);
}

void VelActionButton::themeChanged()
{
    updateGeometry();
    update();
}

} // namespace vl

#include "moc_vel_action_button.cpp"
