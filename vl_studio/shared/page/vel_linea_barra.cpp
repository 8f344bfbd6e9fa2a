#include "vl_studio/shared/page/vel_linea_barra.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_palette.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/shared/motion/vel_movimento.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <chrono>

namespace vl {

namespace {

constexpr std::chrono::milliseconds kColoreDurata{120};
constexpr double kLineaW = 4;
constexpr double kLineaH = 36;

class LineaAccessibile : public QAccessibleWidget {
public:
    explicit LineaAccessibile(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Slider)
    {
    }
};

QAccessibleInterface* fabbricaAccessibile(const QString& className, QObject* object)
{
    if (className == QLatin1String("vl::VelLineaBarra") && object && object->isWidgetType())
        return new LineaAccessibile(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

VelLineaBarra::VelLineaBarra(const QString& chiave, QWidget* parent)
    : QWidget(parent)
    , m_animation(new QVariantAnimation(this))
    , m_theme(new VelThemeLink(this, [this] { update(); }))
{
    static const bool registered = [] {
        QAccessible::installFactory(fabbricaAccessibile);
        return true;
    }();
    Q_UNUSED(registered);
    setObjectName(chiave);
    setAccessibleName(S::current().t(QStringLiteral("nav.resize_sidebar")));
    setCursor(Qt::SplitHCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setFixedWidth(kLarghezza);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_mix = v.toDouble();
        update();
    });
}

QRgb VelLineaBarra::lineColor() const
{
    const VelThemeData& theme = velThemeOf(this);
    return lerpRgb(velBorder(theme), velTextPrimary(theme), m_mix);
}

void VelLineaBarra::highlightChanged()
{
    const double target = isHighlighted() ? 1.0 : 0.0;
    const auto duration = VelMovimento::per(this, kColoreDurata);
    m_animation->stop();
    if (duration.count() <= 0 || !isVisible()) {
        m_mix = target;
        update();
        return;
    }
    m_animation->setStartValue(m_mix);
    m_animation->setEndValue(target);
    m_animation->setDuration(static_cast<int>(duration.count()));
    m_animation->start();
}

void VelLineaBarra::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(lineColor()));
    const QRectF line((width() - kLineaW) / 2.0, (height() - kLineaH) / 2.0, kLineaW, kLineaH);
    painter.drawRoundedRect(line, kLineaW / 2, kLineaW / 2);
}

void VelLineaBarra::enterEvent(QEnterEvent*)
{
    m_hovered = true;
    highlightChanged();
}

void VelLineaBarra::leaveEvent(QEvent*)
{
    m_hovered = false;
    highlightChanged();
}

void VelLineaBarra::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    m_dragging = true;
    m_lastX = event->globalPosition().x();
    highlightChanged();
}

void VelLineaBarra::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return;
    const double x = event->globalPosition().x();
    const double delta = x - m_lastX;
    m_lastX = x;
    if (delta != 0)
        Q_EMIT dragged(delta);
}

void VelLineaBarra::mouseReleaseEvent(QMouseEvent*)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    highlightChanged();
}

void VelLineaBarra::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT resetRequested();
}

void VelLineaBarra::keyPressEvent(QKeyEvent* event)
{
    // Presses and auto-repeats move the edge; every other key travels on.
    if (event->key() == Qt::Key_Right) {
        Q_EMIT dragged(kPassoTasto);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Left) {
        Q_EMIT dragged(-kPassoTasto);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void VelLineaBarra::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    highlightChanged();
}

void VelLineaBarra::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    highlightChanged();
}

} // namespace vl

#include "moc_vel_linea_barra.cpp"
