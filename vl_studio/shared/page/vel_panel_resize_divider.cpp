#include "vl_studio/shared/page/vel_panel_resize_divider.h"

#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_palette.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/shared/motion/vel_movimento.h"

#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QVariantAnimation>

namespace vl {

namespace {

constexpr std::chrono::milliseconds kDurata{150};

} // namespace

VelPanelResizeDivider::VelPanelResizeDivider(const QString& suggerimento, QWidget* parent)
    : QWidget(parent)
    , m_suggerimento(suggerimento)
    , m_animation(new QVariantAnimation(this))
    , m_theme(new VelThemeLink(this, [this] { update(); }))
    , m_tooltip(std::chrono::milliseconds(kRitardoSuggerimento), velplat::Debounce::Mode::Postpone,
                [this] {
                    if (m_hovered && !m_suggerimento.isEmpty())
                        QToolTip::showText(QCursor::pos(), m_suggerimento, this);
                })
{
    setObjectName(QStringLiteral("vel_panel_resize_divider"));
    setCursor(Qt::SplitHCursor);
    setAttribute(Qt::WA_Hover);
    setFixedWidth(kLarghezza);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    if (!m_suggerimento.isEmpty())
        setAccessibleName(m_suggerimento);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_mix = v.toDouble();
        update();
    });
}

double VelPanelResizeDivider::lineWidth() const
{
    return 1 + 2 * m_mix;
}

QRgb VelPanelResizeDivider::lineColor() const
{
    const VelThemeData& theme = velThemeOf(this);
    return lerpRgb(velBorder(theme), velBorderLight(theme), m_mix);
}

void VelPanelResizeDivider::setHovered(bool hovered)
{
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    const double target = hovered ? 1.0 : 0.0;
    const auto duration = VelMovimento::per(this, kDurata);
    m_animation->stop();
    if (duration.count() <= 0) {
        m_mix = target;
        update();
    } else {
        m_animation->setStartValue(m_mix);
        m_animation->setEndValue(target);
        m_animation->setDuration(static_cast<int>(duration.count()));
        m_animation->start();
    }
    if (hovered && !m_suggerimento.isEmpty()) {
        m_tooltip.trigger();
    } else {
        m_tooltip.cancel();
        QToolTip::hideText();
    }
}

bool VelPanelResizeDivider::event(QEvent* event)
{
    // The 400 ms timer shows the tooltip; the platform's own delay would come later.
    if (event->type() == QEvent::ToolTip)
        return true;
    return QWidget::event(event);
}

void VelPanelResizeDivider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = lineWidth();
    painter.fillRect(QRectF((width() - w) / 2.0, 0, w, height()), QColor::fromRgba(lineColor()));
}

void VelPanelResizeDivider::enterEvent(QEnterEvent*)
{
    setHovered(true);
}

void VelPanelResizeDivider::leaveEvent(QEvent*)
{
    setHovered(false);
}

void VelPanelResizeDivider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_dragging = true;
    m_lastX = event->globalPosition().x();
}

void VelPanelResizeDivider::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return;
    const double x = event->globalPosition().x();
    const double delta = x - m_lastX;
    m_lastX = x;
    if (delta != 0)
        Q_EMIT dragged(delta);
}

void VelPanelResizeDivider::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = false;
}

} // namespace vl

#include "moc_vel_panel_resize_divider.cpp"
