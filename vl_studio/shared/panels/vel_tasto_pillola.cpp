#include "vl_studio/shared/panels/vel_tasto_pillola.h"

#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vel_kit/widgets/vel_spinner.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace vl {

namespace {

constexpr int kPaddingH = 18;
constexpr int kPaddingV = 4;
constexpr int kIconGap = 8;

} // namespace

VelTastoPillola::VelTastoPillola(Tipo tipo, const QString& label, const QString& key, QWidget* parent)
    : QAbstractButton(parent)
    , m_tipo(tipo)
    , m_spinner(new VelSpinnerClock(this))
    , m_theme(new VelThemeLink(this, [this] {
        updateGeometry();
        update();
    }))
{
    setLabel(label);
    if (!key.isEmpty())
        setObjectName(key);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void VelTastoPillola::setLabel(const QString& label)
{
    setText(label);
    setAccessibleName(label);
    updateGeometry();
    update();
}

void VelTastoPillola::setIcona(const QString& name, int size)
{
    m_icon = name;
    m_iconSize = size;
    updateGeometry();
    update();
}

void VelTastoPillola::setMinimo(QSize minimum)
{
    m_minimo = minimum;
    updateGeometry();
}

void VelTastoPillola::setRaggio(std::optional<double> radius)
{
    m_raggio = radius;
    update();
}

void VelTastoPillola::setColori(std::optional<QRgb> fill, std::optional<QRgb> content)
{
    m_fill = fill;
    m_content = content;
    update();
}

void VelTastoPillola::setTesto(double size, int weight)
{
    m_textSize = size;
    m_textWeight = weight;
    updateGeometry();
    update();
}

void VelTastoPillola::setBusy(bool busy, int ring)
{
    m_busy = busy;
    m_ring = ring;
    m_spinner->setRunning(busy);
    update();
}

QFont VelTastoPillola::labelFont() const
{
    return m_theme->theme()->font(m_textSize, m_textWeight);
}

QRgb VelTastoPillola::fillColour() const
{
    if (m_tipo != Tipo::pieno)
        return 0;
    QColor fill = QColor::fromRgba(m_fill.value_or(velAccent(this)));
    if (!isEnabled())
        fill.setAlphaF(fill.alphaF() * 0.38f);
    return fill.rgba();
}

QRgb VelTastoPillola::contentColour() const
{
    QColor colour;
    switch (m_tipo) {
    case Tipo::pieno:
        colour = QColor::fromRgba(m_content.value_or(velOnColor(this, m_fill.value_or(velAccent(this)))));
        break;
    case Tipo::testo:
        colour = QColor::fromRgba(m_content.value_or(velTextSecondary(this)));
        break;
    case Tipo::contorno:
        colour = QColor::fromRgba(m_content.value_or(velTextPrimary(this)));
        break;
    }
    if (!isEnabled())
        colour.setAlphaF(colour.alphaF() * (m_tipo == Tipo::pieno ? 0.8f : 0.38f));
    return colour.rgba();
}

QSize VelTastoPillola::sizeHint() const
{
    const QFont font = labelFont();
    int content = VelTheme::textWidth(font, text());
    if (!m_icon.isEmpty())
        content += m_iconSize + (text().isEmpty() ? 0 : kIconGap);
    const int height = std::max({m_minimo.height(), QFontMetrics(font).height() + 2 * kPaddingV, m_iconSize + 2 * kPaddingV});
    return {std::max(m_minimo.width(), content + 2 * kPaddingH), height};
}

QSize VelTastoPillola::minimumSizeHint() const
{
    // A filled button may shrink when space is short; its label then ends in an ellipsis.
    const QSize hint = sizeHint();
    return {std::min(hint.width(), 64), hint.height()};
}

void VelTastoPillola::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QAbstractButton::changeEvent(event);
}

void VelTastoPillola::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = m_raggio.value_or(box.height() / 2);
    const QColor content = QColor::fromRgba(contentColour());
    const QColor fill = QColor::fromRgba(fillColour());
    painter.setPen(Qt::NoPen);
    if (fill.alpha() > 0) {
        painter.setBrush(isDown() ? fill.darker(110) : fill);
        painter.drawRoundedRect(box, radius, radius);
    } else if (isDown() || underMouse()) {
        QColor hover = content;
        hover.setAlphaF(isDown() ? 0.14f : 0.07f);
        painter.setBrush(hover);
        painter.drawRoundedRect(box, radius, radius);
    }
    if (m_tipo == Tipo::contorno) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor::fromRgba(velBorder(this)), 1));
        painter.drawRoundedRect(box, radius, radius);
    }
    if (hasFocus()) {
        QColor ring = QColor::fromRgba(velAccent(this));
        ring.setAlphaF(0.5f);
        painter.setPen(QPen(ring, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), std::max(0.0, radius - 1), std::max(0.0, radius - 1));
    }
    if (m_busy) {
        const QRectF spin(width() / 2.0 - m_ring / 2.0, height() / 2.0 - m_ring / 2.0, m_ring, m_ring);
        paintVelSpinner(painter, spin, content, 2, m_spinner->angle());
        return;
    }
    const QFont font = labelFont();
    const int available = width() - 2 * kPaddingH - (m_icon.isEmpty() ? 0 : m_iconSize + kIconGap);
    const QString label = QFontMetrics(font).elidedText(text(), Qt::ElideRight, std::max(0, available));
    const int textWidth = text().isEmpty() ? 0 : VelTheme::textWidth(font, label);
    int total = textWidth;
    if (!m_icon.isEmpty())
        total += m_iconSize + (text().isEmpty() ? 0 : kIconGap);
    int x = (width() - total) / 2;
    if (!m_icon.isEmpty()) {
        painter.drawPixmap(x, (height() - m_iconSize) / 2, velIcon(m_icon, content, m_iconSize));
        x += m_iconSize + kIconGap;
    }
    painter.setPen(content);
    painter.setFont(font);
    painter.drawText(QRect(x, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, label);
}

} // namespace vl

#include "moc_vel_tasto_pillola.cpp"
