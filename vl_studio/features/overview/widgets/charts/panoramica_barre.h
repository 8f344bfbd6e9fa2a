#pragma once
// The dashboards' bar chart: one bar per series side by side, or the series stacked in one bar
// per date; the first series in the accent colour, the others lighter; the shared frame of
// grid, value axis and dates, and a tooltip listing every series at the touched date.

#include "vl_studio/features/overview/widgets/charts/panoramica_grafico.h"

#include <QDateTime>

#include <vector>

namespace vl::overview {

struct PanoramicaBarreDati {
    std::vector<QDateTime> date{};
    // Each with one value per date.
    std::vector<PanoramicaSerieNominata> serie{};
    bool impilate = false;
    PanoramicaFormato formato{};
    PanoramicaFormatoData data{};
    double altezza = 180;
};

// One drawn part of a bar: its rectangle, whether it is the first series (full accent) and
// whether it is a bar's top (round corners there).
struct PanoramicaPezzoBarra {
    QRectF rett{};
    bool primaSerie = true;
    bool cima = true;
};

class PanoramicaBarre : public PanoramicaGrafico {
    Q_OBJECT
public:
    explicit PanoramicaBarre(PanoramicaBarreDati dati, QWidget* parent = nullptr);

    void setDati(PanoramicaBarreDati dati);
    const PanoramicaBarreDati& dati() const { return m_dati; }

    // The width of one bar: 14 for up to 14 dates, else 6, shared by the bars of a date.
    static double larghezzaBarra(int date, int barrePerData);
    // The bar height of each date: the sum of the series when stacked, else the largest (and 0).
    std::vector<double> altezzeBarre() const;
    // Every part as drawn once settled (the move to new values aside).
    std::vector<PanoramicaPezzoBarra> pezzi() const;

    double xDi(double indice) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    int numeroDate() const override { return int(m_dati.date.size()); }
    std::vector<RigaFumetto> righeFumetto(int indice) const override;
    QPointF puntoFumetto(int indice) const override;
    bool fumettoCentrato() const override { return true; }

private:
    double valore(std::size_t serie, std::size_t indice) const;
    std::vector<PanoramicaPezzoBarra> pezziA(double avanzamento) const;

    PanoramicaBarreDati m_dati;
    // The values before the latest change, to move from.
    std::vector<PanoramicaSerieNominata> m_da;
};

} // namespace vl::overview
