#include "vl_studio/shared/qr/qr_accoppiamento.h"

#include <QPainter>

#include <algorithm>

namespace vl {

QrAccoppiamento::QrAccoppiamento(const QString& testo, int lato, QWidget* parent)
    : QWidget(parent)
    , m_testo(testo)
    , m_lato(std::max(0, lato))
    , m_matrice(velplat::MatriceQr::daTesto(testo))
{
    setFixedSize(sizeHint());
}

QSize QrAccoppiamento::sizeHint() const
{
    if (m_matrice.vuota())
        return {0, 0};
    return {m_lato, m_lato};
}

QSize QrAccoppiamento::minimumSizeHint() const
{
    return sizeHint();
}

void QrAccoppiamento::paintEvent(QPaintEvent*)
{
    if (m_matrice.vuota())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(0, 0, m_lato, m_lato), kRaggio, kRaggio);

    const int n = m_matrice.lato();
    const qreal area = qreal(m_lato - 2 * kMargine);
    if (area <= 0)
        return;
    const qreal modulo = area / n;
    // Modules are drawn half a pixel larger to the right and downwards: without it the
    // antialiased edges of neighbours leave hairline gaps between them.
    p.setBrush(Qt::black);
    for (int riga = 0; riga < n; ++riga) {
        for (int colonna = 0; colonna < n; ++colonna) {
            if (m_matrice.scuro(riga, colonna))
                p.drawRect(QRectF(kMargine + colonna * modulo, kMargine + riga * modulo, modulo + 0.5, modulo + 0.5));
        }
    }
}

} // namespace vl

#include "moc_qr_accoppiamento.cpp"
