#include "vl_studio/shared/channels/canali_stato.h"

#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QPainter>

namespace vl::canali {

namespace {

constexpr int kTestoDa = CanaliStato::kPunto + CanaliStato::kSpazio;

} // namespace

CanaliStato::CanaliStato(const QString& text, ToniStato tono, QWidget* parent)
    : QWidget(parent)
    , m_tono(tono)
    , m_theme(new VelThemeLink(this, [this] { update(); }))
{
    setObjectName(QStringLiteral("canali_stato"));
    VelTesto::Getter colore = velTextSecondary;
    if (tono == ToniStato::errore)
        colore = velTextPrimary;
    m_testo = new VelTesto(text, {13, 400, 0, 1.4}, colore, this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QRgb CanaliStato::coloreDelPunto() const
{
    switch (m_tono) {
    case ToniStato::ok:
        return kVelVerde;
    case ToniStato::errore:
        return kVelRosso;
    case ToniStato::spento:
        break;
    }
    return velTextMuted(m_theme->theme()->data());
}

QSize CanaliStato::sizeHint() const
{
    const QSize text = m_testo->sizeHint();
    return {kTestoDa + text.width(), std::max(text.height(), kPuntoDaSopra + kPunto)};
}

QSize CanaliStato::minimumSizeHint() const
{
    return {kTestoDa + m_testo->minimumSizeHint().width(), kPuntoDaSopra + kPunto};
}

int CanaliStato::heightForWidth(int width) const
{
    return std::max(m_testo->heightForWidth(std::max(1, width - kTestoDa)), kPuntoDaSopra + kPunto);
}

void CanaliStato::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = std::max(1, width() - kTestoDa);
    m_testo->setGeometry(kTestoDa, 0, w, m_testo->heightForWidth(w));
}

void CanaliStato::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(coloreDelPunto()));
    painter.drawEllipse(QRectF(puntoRect()));
}

} // namespace vl::canali

#include "moc_canali_stato.cpp"
