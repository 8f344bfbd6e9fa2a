#pragma once
// What the line and the bar chart share: the frame (grid lines, value axis on the right, date
// axis at the bottom), the hover or touch selection of the nearest date, the tooltip box, and
// the 450 ms ease-out move from the values shown to new ones. Colours come from the theme of
// the widget's subtree.

#include "vl_studio/features/overview/widgets/charts/panoramica_scala.h"

#include <QWidget>

#include <optional>

class QPainter;
class QVariantAnimation;

namespace vl {
class VelTheme;
class VelThemeLink;
}  // namespace vl

namespace vl::overview {

class PanoramicaGrafico : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAsseValori = 56;
    static constexpr int kAsseDate = 26;

    // The date index under the pointer, if any.
    std::optional<int> selezione() const { return m_selezione; }
    // Selects the date nearest to `x` (widget coordinates), as a hover or touch there would.
    void selezionaVicinoA(double x);
    void togliSelezione();
    // The tooltip lines of the selection; empty when nothing is selected.
    QStringList testoFumetto() const;

    // The area the data are drawn in.
    QRectF areaDati() const;
    // Where a date index and a value lie, in widget coordinates.
    virtual double xDi(double indice) const = 0;
    double yDi(double valore) const;
    const PanoramicaScala& scala() const { return m_scala; }
    // Progress of the move to the latest values (1 when settled).
    double avanzamento() const { return m_avanzamento; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    struct RigaFumetto {
        QString testo;
        bool forte = false;
    };

    PanoramicaGrafico(double altezza, QWidget* parent);

    VelTheme* tema() const;
    void setAltezza(double altezza);
    void setScala(const PanoramicaScala& scala) { m_scala = scala; }
    // Starts the move to new values (at once under reduced motion).
    void avviaMovimento();

    virtual int numeroDate() const = 0;
    virtual int indiceVicinoA(double x) const;
    virtual std::vector<RigaFumetto> righeFumetto(int indice) const = 0;
    // Where the tooltip points (its bottom centre sits 16 above it).
    virtual QPointF puntoFumetto(int indice) const = 0;
    virtual bool fumettoCentrato() const { return false; }

    void disegnaCornice(QPainter& painter, const PanoramicaFormato& formatoAsse,
                        const std::vector<PanoramicaEtichettaAsse>& etichetteDate) const;
    void disegnaFumetto(QPainter& painter, int indice) const;

    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    VelThemeLink* m_tema;
    double m_altezza;
    PanoramicaScala m_scala;
    std::optional<int> m_selezione;
    QVariantAnimation* m_movimento;
    double m_avanzamento = 1.0;
};

} // namespace vl::overview
