#pragma once
// The dashboards' line chart: one main series in the accent colour over a fading area, the
// previous period dashed, further series lighter; smooth lines rising from the baseline on
// first show, nice-step grid and value labels on the right, first/middle/last dates below,
// and a tooltip for the date nearest the pointer or touch.
//
//   auto* chart = new PanoramicaCurva({.date = days, .valori = counts, .prima = before,
//                                      .formato = intero, .data = giorno, .altezza = 180});

#include "vl_studio/features/overview/widgets/charts/panoramica_grafico.h"

#include <QDateTime>

#include <optional>
#include <vector>

namespace vl::overview {

struct PanoramicaCurvaDati {
    // Oldest first, one per value.
    std::vector<QDateTime> date{};
    std::vector<double> valori{};
    // The previous period, index by index; drawn only when as long as `valori`.
    std::optional<std::vector<double>> prima{};
    // Values in the tooltip, and on the axis unless `formatoAsse` is given.
    PanoramicaFormato formato{};
    PanoramicaFormatoData data{};
    double altezza = 180;
    // Put before the previous-period value in the tooltip.
    std::optional<QString> etichettaPrima{};
    PanoramicaFormato formatoAsse{};
    // Shown in the tooltip when further series are drawn.
    std::optional<QString> nome{};
    // Each drawn only when as long as `valori`.
    std::vector<PanoramicaSerieNominata> altre{};
};

class PanoramicaCurva : public PanoramicaGrafico {
    Q_OBJECT
public:
    explicit PanoramicaCurva(PanoramicaCurvaDati dati, QWidget* parent = nullptr);

    // New data: the lines move from where they are to the new values.
    void setDati(PanoramicaCurvaDati dati);
    const PanoramicaCurvaDati& dati() const { return m_dati; }

    // Whether the dashed previous period is drawn, and how many further series.
    bool mostraPrima() const { return m_prima.has_value(); }
    int altreMostrate() const { return int(m_altre.size()); }
    // False until the first frame is on screen; the lines then rise into place.
    bool primoFrameDisegnato() const { return m_primoFrame; }
    // The main line's values as drawn at this moment.
    std::vector<double> valoriDisegnati() const;

    double xDi(double indice) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    int numeroDate() const override { return int(m_dati.date.size()); }
    std::vector<RigaFumetto> righeFumetto(int indice) const override;
    QPointF puntoFumetto(int indice) const override;

private:
    // The values of every drawn line, main first, then the previous period, then the others.
    using Linee = std::vector<std::vector<double>>;

    void prepara();
    Linee lineeBersaglio() const;
    Linee lineeDisegnate() const;

    PanoramicaCurvaDati m_dati;
    std::optional<std::vector<double>> m_prima;
    std::vector<PanoramicaSerieNominata> m_altre;
    bool m_primoFrame = false;
    Linee m_da;
    Linee m_a;
};

} // namespace vl::overview
