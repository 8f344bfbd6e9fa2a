#pragma once
// One legend entry: a swatch (a square or a short line sample) in a tint of the theme's accent,
// a gap, and a label. Shared by the composition and the chart legends.

#include <QWidget>

namespace vl {
class VelThemeLink;
}  // namespace vl

namespace vl::overview {

class PanoramicaVoceLegenda : public QWidget {
    Q_OBJECT
public:
    struct Forma {
        double larghezza = 8;
        double altezza = 8;
        double raggio = 2;
        // The accent's opacity.
        double opacita = 1.0;
        int distanza = 8;
        // Label colour: primary text, else secondary.
        bool testoPrimario = false;
    };

    PanoramicaVoceLegenda(const QString& testo, Forma forma, QWidget* parent = nullptr);

    QString testo() const { return m_testo; }
    const Forma& forma() const { return m_forma; }
    // Where the swatch is drawn, in widget coordinates.
    QRectF rettangoloCampione() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont font() const;

    QString m_testo;
    Forma m_forma;
    VelThemeLink* m_tema;
};

} // namespace vl::overview
