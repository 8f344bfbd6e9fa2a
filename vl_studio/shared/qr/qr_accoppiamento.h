#pragma once
// A text shown as a QR code on a white rounded square of a given side: pairing payloads,
// consent-form links, payment links. An empty text, or one too long for any QR version,
// shows nothing (the view takes 0 × 0).
//
//   auto* qr = new vl::QrAccoppiamento(indirizzo, 200);
//   qr->setObjectName(QStringLiteral("giro_consenso_qr"));

#include "platform/qr/matrice_qr.h"

#include <QWidget>

namespace vl {

class QrAccoppiamento : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kRaggio = 10;
    static constexpr int kMargine = 12;

    QrAccoppiamento(const QString& testo, int lato, QWidget* parent = nullptr);

    QString testo() const { return m_testo; }
    int lato() const { return m_lato; }
    // The modules drawn; empty when nothing is shown.
    const velplat::MatriceQr& matrice() const { return m_matrice; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_testo;
    int m_lato;
    velplat::MatriceQr m_matrice;
};

} // namespace vl
