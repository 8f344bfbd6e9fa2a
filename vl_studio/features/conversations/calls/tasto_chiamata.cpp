#include "vl_studio/features/conversations/calls/tasto_chiamata.h"

#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme_link.h"

#include <QPainter>

namespace vl::conversations {

TastoChiamata::TastoChiamata(const QString& chiave, const QString& icona, QRgb colore, const QString& suggerimento,
                             QWidget* parent)
    : QAbstractButton(parent)
    , m_icona(icona)
    , m_colore(colore)
{
    prepara(chiave, suggerimento);
}

TastoChiamata::TastoChiamata(const QString& chiave, const QString& iconaAcceso, const QString& iconaSpento,
                             const QString& suggerimento, QWidget* parent)
    : QAbstractButton(parent)
    , m_icona(iconaAcceso)
    , m_iconaSpento(iconaSpento)
{
    setCheckable(true);
    prepara(chiave, suggerimento);
}

void TastoChiamata::prepara(const QString& chiave, const QString& suggerimento)
{
    setObjectName(chiave);
    setToolTip(suggerimento);
    setAccessibleName(suggerimento);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(kDiametro, kDiametro);
    m_tema = new VelThemeLink(this, [this] { update(); });
    connect(this, &QAbstractButton::toggled, this, [this] { update(); });
}

QString TastoChiamata::iconaMostrata() const
{
    return isCheckable() && !isChecked() ? m_iconaSpento : m_icona;
}

QSize TastoChiamata::sizeHint() const
{
    return {kDiametro, kDiametro};
}

void TastoChiamata::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    pittore.setRenderHint(QPainter::Antialiasing);
    QRgb fondo = 0;
    QRgb tinta = 0;
    if (m_colore) {
        fondo = *m_colore;
        tinta = kVelBianco;
    } else if (isChecked()) {
        fondo = velAccent(this);
        tinta = velOnAccent(this);
    } else {
        fondo = velSurfaceVariant(this);
        tinta = velTextPrimary(this);
    }
    QColor disco = QColor::fromRgba(fondo);
    QColor icona = QColor::fromRgba(tinta);
    if (!isEnabled()) {
        disco.setAlphaF(disco.alphaF() * 0.4);
        icona.setAlphaF(icona.alphaF() * 0.5);
    } else if (isDown()) {
        disco = disco.darker(115);
    }
    pittore.setPen(Qt::NoPen);
    pittore.setBrush(disco);
    pittore.drawEllipse(rect().adjusted(1, 1, -1, -1));
    if (hasFocus()) {
        pittore.setPen(QPen(QColor::fromRgba(velAccent(this)), 2));
        pittore.setBrush(Qt::NoBrush);
        pittore.drawEllipse(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
    }
    const QPixmap pixmap = velIcon(iconaMostrata(), icona, kIcona);
    const QPoint angolo((width() - kIcona) / 2, (height() - kIcona) / 2);
    pittore.drawPixmap(angolo, pixmap);
}

} // namespace vl::conversations

#include "moc_tasto_chiamata.cpp"
