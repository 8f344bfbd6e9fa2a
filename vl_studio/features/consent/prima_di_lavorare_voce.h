#pragma once
// One row of the before-work checklist: icon, label, the status (done, missing or none while
// unknown) and a chevron; a tap anywhere on the row clicks it.

#include <QAbstractButton>

#include <optional>

class QLabel;

namespace vl {
class VelThemeLink;
}  // namespace vl

namespace vl::consent {

class PrimaDiLavorareVoce : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kAltezzaMinima = 48;
    static constexpr QRgb kVerdeFatto = 0xFF22C55E;
    static constexpr QRgb kAmbraManca = 0xFFF59E0B;

    // `key` names the row; its status text is "<key>_stato".
    PrimaDiLavorareVoce(const QString& icona, const QString& etichetta, const QString& key, QWidget* parent = nullptr);

    // True done, false missing, none: no status shown.
    void setStato(std::optional<bool> fatto);
    std::optional<bool> stato() const { return m_stato; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void aggiorna();

    QString m_icona;
    std::optional<bool> m_stato;
    QLabel* m_figura;
    QLabel* m_etichetta;
    QLabel* m_statoIcona;
    QLabel* m_statoTesto;
    QLabel* m_chevron;
    VelThemeLink* m_theme;
};

} // namespace vl::consent
