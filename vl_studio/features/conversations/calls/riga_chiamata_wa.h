#pragma once
// A call in the client's thread: a small centred pill with an icon and one line of text (an
// incoming call with its duration, a missed call...), in red when the studio should call the
// client back. A display element: no state, no actions.

#include "vl_studio/features/conversations/calls/chiamata_wa.h"

#include "vel_kit/i18n/s.h"

#include <QWidget>

class QLabel;

namespace vl {
class VelThemeLink;
}

namespace vl::conversations {

class RigaChiamataWa : public QWidget {
    Q_OBJECT
public:
    explicit RigaChiamataWa(ChiamataWa chiamata, QWidget* parent = nullptr);

    // The row's text in the table `testi`.
    static QString testo(const S& testi, const ChiamataWa& chiamata);

    const ChiamataWa& chiamata() const { return m_chiamata; }
    // Red when the client should be called back, else the muted text colour.
    QRgb colore() const;
    // The icon's name: missed (call back), placed or received.
    QString icona() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void aggiorna();
    // One line when the text fits the row, wrapping only beyond it.
    void adattaTesto();

    ChiamataWa m_chiamata;
    QWidget* m_pillola;
    QLabel* m_icona;
    QLabel* m_testo;
    VelThemeLink* m_tema;
};

} // namespace vl::conversations
