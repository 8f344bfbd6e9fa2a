#pragma once
// One figure tile of a figure grid: the big figure (counting up to its number), an optional
// green note beside it, the label, the change against the previous period, and, when the tile
// can be tapped, an accent underline that grows under the selected tile.

#include <QAbstractButton>
#include <QString>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace vl {
class VelTesto;
class VelThemeLink;
}  // namespace vl

namespace vl::overview {

struct PanoramicaNumero {
    // The figure as finally shown, formatted by the caller.
    QString valore{};
    std::optional<QString> accanto{};
    QString etichetta{};
    // The figure as a number and the format of the count-up's intermediate values.
    std::optional<double> numero{};
    std::function<QString(double)> formato{};
    // Change against the previous period as a fraction (0.12 = 12 %).
    std::optional<double> variazione{};
    std::function<void()> onTap{};
    bool selezionato = false;
    QString chiave{};
};

// "↑ 12%" or "↓ 3%" (0 and above point up).
QString panoramicaTestoVariazione(double variazione);

// The big figure, keyed "panoramica_numero_valore".
class PanoramicaValoreCifra : public QWidget {
    Q_OBJECT
public:
    explicit PanoramicaValoreCifra(QWidget* parent = nullptr);

    // Counts from the value shown to `numero` when both it and `formato` are given.
    void setDati(const QString& valore, std::optional<double> numero, const std::function<QString(double)>& formato);
    // The text shown now, as given by the caller or the format.
    QString testo() const { return m_testo; }
    // The same text as drawn: a leading hyphen-minus becomes the minus sign "−".
    QString testoDisegnato() const;
    bool conteggioInCorso() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont fontCifra(bool tabellare) const;
    void mostra(double valore);

    VelThemeLink* m_tema;
    QVariantAnimation* m_conteggio;
    QString m_valore;
    QString m_testo;
    std::optional<double> m_numero;
    std::function<QString(double)> m_formato;
    double m_mostrato = 0;
};

// A tile that can be tapped carries a button over its whole area, keyed with the tile's key,
// reported as a checkable button checked when selected; other tiles have no button.
class PanoramicaCifra : public QWidget {
    Q_OBJECT
public:
    explicit PanoramicaCifra(const PanoramicaNumero& numero, QWidget* parent = nullptr);

    // New data for the same tile: the figure counts on from the value shown.
    void setNumero(const PanoramicaNumero& numero);
    const PanoramicaNumero& numero() const { return m_numero; }
    bool tappabile() const { return bool(m_numero.onTap); }
    // The underline's width now (moves to 24 when selected, 0 otherwise).
    double larghezzaSottolineatura() const { return m_sottolineatura; }
    PanoramicaValoreCifra* valore() const { return m_valore; }
    QAbstractButton* tasto() const { return m_tasto; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int disponi(int width, bool applica) const;

    PanoramicaNumero m_numero;
    VelThemeLink* m_tema;
    PanoramicaValoreCifra* m_valore;
    VelTesto* m_accanto;
    VelTesto* m_etichetta;
    VelTesto* m_variazione;
    QAbstractButton* m_tasto = nullptr;
    QVariantAnimation* m_animazioneSottolineatura;
    double m_sottolineatura = 0;
};

} // namespace vl::overview
