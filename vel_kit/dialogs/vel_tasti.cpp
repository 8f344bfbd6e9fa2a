#include "vel_kit/dialogs/vel_tasti.h"

#include "platform/ui/modal_layer.h"
#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vel_kit/widgets/vel_spinner.h"

#include <QEvent>
#include <QPainter>

namespace vl {

QRgb velColoreTastoPopup(const QWidget* context, std::optional<QRgb> colour)
{
    if (colour && *colour == kVelRossoDialogo)
        return kVelRossoDialogo;
    return velAccent(context);
}

VelTastoPopup::VelTastoPopup(const QString& label, Tipo tipo, std::optional<QRgb> colour, int minWidth,
                             const QString& key, QWidget* parent)
    : QAbstractButton(parent)
    , m_tipo(tipo)
    , m_colour(colour)
    , m_minWidth(minWidth)
    , m_spinner(new VelSpinnerClock(this))
    , m_theme(new VelThemeLink(this, [this] {
        updateGeometry();
        update();
    }))
{
    setText(label);
    setAccessibleName(label);
    if (!key.isEmpty())
        setObjectName(key);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void VelTastoPopup::setBusy(bool busy)
{
    m_busy = busy;
    m_spinner->setRunning(busy);
    update();
}

void VelTastoPopup::setColour(std::optional<QRgb> colour)
{
    m_colour = colour;
    update();
}

bool VelTastoPopup::nuovo() const
{
    return m_theme->theme()->data().nuovo();
}

QFont VelTastoPopup::labelFont() const
{
    return m_theme->theme()->font(nuovo() ? 15 : 14, QFont::DemiBold);
}

QRgb VelTastoPopup::fillColour() const
{
    if (m_tipo == Tipo::testo)
        return 0;
    QColor fill = QColor::fromRgba(m_colour.value_or(velAccent(this)));
    if (!isEnabled())
        fill.setAlphaF(0.38f);
    return fill.rgba();
}

QRgb VelTastoPopup::contentColour() const
{
    QColor colour;
    if (m_tipo == Tipo::pieno)
        colour = QColor::fromRgba(velOnColor(this, m_colour.value_or(velAccent(this))));
    else
        colour = QColor::fromRgba(nuovo() ? velTextSecondary(this) : velAccent(this));
    if (!isEnabled())
        colour.setAlphaF(m_tipo == Tipo::pieno ? 0.8f : 0.38f);
    return colour.rgba();
}

QSize VelTastoPopup::sizeHint() const
{
    const int padding = m_tipo == Tipo::pieno ? (nuovo() ? 22 : 16) : 14;
    const int width = VelTheme::textWidth(labelFont(), text()) + 2 * padding;
    return {std::max(width, m_minWidth), 40};
}

QSize VelTastoPopup::minimumSizeHint() const
{
    return {std::min(sizeHint().width(), 64), 40};
}

void VelTastoPopup::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QAbstractButton::changeEvent(event);
}

void VelTastoPopup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = nuovo() ? box.height() / 2 : 10;
    const QColor fill = QColor::fromRgba(fillColour());
    if (fill.alpha() > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(isDown() ? fill.darker(110) : fill);
        painter.drawRoundedRect(box, radius, radius);
    } else if (isDown() || underMouse()) {
        QColor hover = QColor::fromRgba(contentColour());
        hover.setAlphaF(isDown() ? 0.14f : 0.07f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(hover);
        painter.drawRoundedRect(box, radius, radius);
    }
    if (hasFocus()) {
        QColor ring = QColor::fromRgba(velAccent(this));
        ring.setAlphaF(0.5f);
        painter.setPen(QPen(ring, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    }
    const QColor content = QColor::fromRgba(contentColour());
    if (m_busy) {
        const QRectF spin(width() / 2.0 - 9, height() / 2.0 - 9, 18, 18);
        paintVelSpinner(painter, spin, content, 2, m_spinner->angle());
        return;
    }
    painter.setPen(content);
    painter.setFont(labelFont());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

VelTastoChiudi::VelTastoChiudi(const QString& key, QWidget* parent)
    : QAbstractButton(parent)
    , m_theme(new VelThemeLink(this, [this] { update(); }))
{
    setObjectName(key);
    const QString label = S::current().t(QStringLiteral("common.close"));
    setToolTip(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(30, 30);
    connect(this, &QAbstractButton::clicked, this, [this]() {
        if (auto* layer = velplat::ModalLayer::of(this))
            layer->attemptClose();
    });
}

QSize VelTastoChiudi::sizeHint() const
{
    return {30, 30};
}

void VelTastoChiudi::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = QColor::fromRgba(velSurfaceVariant(this));
    if (isDown())
        fill = fill.darker(108);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    const QPixmap cross = velIcon(VelIcone::close, QColor::fromRgba(velTextSecondary(this)), 20);
    painter.drawPixmap(5, 5, cross);
}

} // namespace vl

#include "moc_vel_tasti.cpp"
