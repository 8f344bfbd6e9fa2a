#include "vl_studio/features/overview/widgets/panoramica_voce_legenda.h"

#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"

#include <QPainter>

#include <cmath>

namespace vl::overview {

PanoramicaVoceLegenda::PanoramicaVoceLegenda(const QString& testo, Forma forma, QWidget* parent)
    : QWidget(parent)
    , m_testo(testo)
    , m_forma(forma)
    , m_tema(new VelThemeLink(this, [this] {
        updateGeometry();
        update();
    }))
{
    setAccessibleName(testo);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont PanoramicaVoceLegenda::font() const
{
    return m_tema->theme()->font(13);
}

QSize PanoramicaVoceLegenda::sizeHint() const
{
    const QFontMetrics metriche(font());
    const int larghezza = int(std::ceil(m_forma.larghezza)) + m_forma.distanza + VelTheme::textWidth(font(), m_testo);
    return {larghezza, std::max(metriche.height(), int(std::ceil(m_forma.altezza)))};
}

QRectF PanoramicaVoceLegenda::rettangoloCampione() const
{
    return QRectF(0, (height() - m_forma.altezza) / 2, m_forma.larghezza, m_forma.altezza);
}

void PanoramicaVoceLegenda::paintEvent(QPaintEvent*)
{
    const VelThemeData& tema = m_tema->theme()->data();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(withOpacity(velAccent(tema), m_forma.opacita)));
    const double raggio = std::min(m_forma.raggio, m_forma.altezza / 2);
    painter.drawRoundedRect(rettangoloCampione(), raggio, raggio);
    painter.setFont(font());
    painter.setPen(QColor::fromRgba(m_forma.testoPrimario ? velTextPrimary(tema) : velTextSecondary(tema)));
    const double x = std::ceil(m_forma.larghezza) + m_forma.distanza;
    painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_testo);
}

} // namespace vl::overview

#include "moc_panoramica_voce_legenda.cpp"
