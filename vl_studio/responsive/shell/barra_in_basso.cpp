#include "vl_studio/responsive/shell/barra_in_basso.h"

#include "vl_studio/responsive/shell/voci_navigazione.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"

#include <QHBoxLayout>
#include <QPainter>

namespace vl {

namespace {

constexpr int kIcona = 24;

QFont fontEtichetta(const QWidget* w, bool selected)
{
    return VelTheme::of(w)->font(11, selected ? QFont::DemiBold : QFont::Normal);
}

} // namespace

void paintIconaConNumero(QPainter& p, QWidget* context, const QPointF& topLeft, const QString& icon,
                         const QColor& colour, int count)
{
    p.drawPixmap(topLeft, velIcon(icon, colour, kIcona));
    if (count < 1)
        return;
    const QString text = testoContoBreve(count);
    const QFont font = VelTheme::of(context)->font(9, QFont::DemiBold);
    const QFontMetricsF metrics(font);
    const QRectF badge(topLeft.x() + 21, topLeft.y() - 5, VelTheme::textWidth(font, text) + 8, metrics.height() * 1.2 / 1.15 + 2);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(velBorder(context)));
    p.drawRoundedRect(badge, 10, 10);
    p.setFont(font);
    p.setPen(QColor::fromRgba(velTextPrimary(context)));
    p.drawText(badge, Qt::AlignCenter, text);
    p.restore();
}

VoceBarraInBasso::VoceBarraInBasso(const QString& key, const QString& icon, const QString& iconaPiena, QWidget* parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_iconaPiena(iconaPiena)
    , m_theme(new VelThemeLink(this, [this] {
        updateGeometry();
        update();
    }))
{
    setObjectName(QStringLiteral("barra_in_basso_") + key);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void VoceBarraInBasso::setLabel(const QString& label, const QString& tooltip)
{
    m_label = label;
    setAccessibleName(label);
    setToolTip(tooltip);
    updateGeometry();
    update();
}

void VoceBarraInBasso::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    setCheckable(true);
    setChecked(selected);
    update();
}

void VoceBarraInBasso::setCount(int count)
{
    if (count == m_count)
        return;
    m_count = count;
    setAccessibleDescription(count > 0 ? testoContoBreve(count) : QString());
    update();
}

QSize VoceBarraInBasso::sizeHint() const
{
    const QFontMetrics metrics(fontEtichetta(this, true));
    return {std::max(56, VelTheme::textWidth(fontEtichetta(this, true), m_label) + 8), 8 + kIcona + 4 + metrics.height() + 8};
}

void VoceBarraInBasso::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = QColor::fromRgba(m_selected ? velTextPrimary(this) : velTextSecondary(this));
    const QFont font = fontEtichetta(this, m_selected);
    const QFontMetricsF metrics(font);
    const double total = kIcona + 4 + metrics.height();
    const double top = (height() - total) / 2;
    paintIconaConNumero(p, this, QPointF(width() / 2.0 - kIcona / 2.0, top), m_selected ? m_iconaPiena : m_icon, colour, m_count);
    // One line without wrapping, scaled down to fit the width.
    QFont fitted = font;
    const double textWidth = VelTheme::textWidth(font, m_label);
    if (textWidth > width() - 4 && textWidth > 0)
        fitted.setPixelSize(std::max(6, int(font.pixelSize() * (width() - 4) / textWidth)));
    p.setFont(fitted);
    p.setPen(colour);
    p.drawText(QRectF(0, top + kIcona + 4, width(), metrics.height()), Qt::AlignHCenter | Qt::AlignTop, m_label);
    if (hasFocus()) {
        p.setPen(QPen(QColor::fromRgba(velAccent(this)), 1.5));
        p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 10, 10);
    }
}

BarraInBasso::BarraInBasso(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("barra_in_basso"));
    new VelThemeLink(this, [this] { update(); });
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(0);
    const QList<PostoInBasso>& posti = postiInBasso();
    for (int i = 0; i < posti.size(); ++i) {
        auto* voce = new VoceBarraInBasso(posti[i].key, posti[i].icon, posti[i].iconaPiena, this);
        connect(voce, &QAbstractButton::clicked, this, [this, i] { Q_EMIT toccata(i); });
        row->addWidget(voce);
        m_voci << voce;
    }
    aggiorna(-1, {});
}

void BarraInBasso::aggiorna(int current, const QList<int>& counts)
{
    const QList<PostoInBasso>& posti = postiInBasso();
    const S testi = S::current();
    for (int i = 0; i < m_voci.size(); ++i) {
        m_voci[i]->setLabel(testi.t(etichettaPosto(posti[i])), testi.t(labelI18nKey(posti[i].key)));
        m_voci[i]->setSelected(i == current);
        m_voci[i]->setCount(counts.value(i));
    }
}

void BarraInBasso::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(velSurface(this)));
    p.fillRect(QRect(0, 0, width(), 1), QColor::fromRgba(velBorder(this)));
}

} // namespace vl

#include "moc_barra_in_basso.cpp"
