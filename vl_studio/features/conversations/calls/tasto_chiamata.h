#pragma once
// The round icon button of the call panels. A filled one (answer, reject, hang up) is a disc
// in its colour with a white icon; a toggle (mute, speaker) is a disc in the surface-variant
// colour, in the accent when selected, with the icon of its state. Its tooltip is also its
// accessible name.

#include <QAbstractButton>
#include <QRgb>

#include <optional>

namespace vl {
class VelThemeLink;
}

namespace vl::conversations {

class TastoChiamata : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kDiametro = 56;
    static constexpr int kIcona = 26;

    // A filled button in `colore` with `icona`.
    TastoChiamata(const QString& chiave, const QString& icona, QRgb colore, const QString& suggerimento,
                  QWidget* parent = nullptr);
    // A toggle: `iconaAcceso` when checked, `iconaSpento` otherwise.
    TastoChiamata(const QString& chiave, const QString& iconaAcceso, const QString& iconaSpento,
                  const QString& suggerimento, QWidget* parent = nullptr);

    // The icon drawn now.
    QString iconaMostrata() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void prepara(const QString& chiave, const QString& suggerimento);

    QString m_icona;
    QString m_iconaSpento;
    std::optional<QRgb> m_colore;
    VelThemeLink* m_tema = nullptr;
};

} // namespace vl::conversations
