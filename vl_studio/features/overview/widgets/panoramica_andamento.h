#pragma once
// The trend tile: a line chart of one measure over the period (weekly sums beyond three weeks),
// the period before dashed when known, a caption with the average and the best day, and a
// menu in the header that switches the measure. The measure lives in a state holder, so every
// view watching the same holder (the selected figure tile) follows.
//
//   new PanoramicaAndamento(container, serie, 180, {PanoramicaMisura::messaggi, PanoramicaMisura::incassi});

#include "vl_studio/features/overview/providers/overview_providers.h"
#include "vl_studio/features/overview/providers/overview_series.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace velplat {
class ProviderContainer;
}

namespace vl {
class VelThemeLink;
}  // namespace vl

namespace vl::overview {

class PanoramicaCurva;
class PanoramicaDissolvenza;
class PanoramicaGruppo;
class PanoramicaVuoto;

using PanoramicaMisuraHolder = velplat::NotifierProvider<OverviewValueNotifier<PanoramicaMisura>>;
// A measure's name, or none to use the overview's own.
using PanoramicaNomeMisuraFn = std::function<std::optional<QString>(PanoramicaMisura)>;

// The header's menu button: the measure's name (cross-fading when it changes) and a chevron.
class PanoramicaTastoMisura : public QAbstractButton {
    Q_OBJECT
public:
    explicit PanoramicaTastoMisura(QWidget* parent = nullptr);

    void setNome(const QString& nome);
    QString nome() const;
    PanoramicaDissolvenza* etichetta() const { return m_etichetta; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PanoramicaDissolvenza* m_etichetta;
    VelThemeLink* m_tema;
};

class PanoramicaAndamento : public QWidget {
    Q_OBJECT
public:
    // `misure` must not be empty. Without `misuraProvider` the overview's panoramicaMisuraProvider
    // holds the measure. `container` must outlive the tile.
    PanoramicaAndamento(velplat::ProviderContainer& container, PanoramicaSerie serie, double altezza,
                        std::vector<PanoramicaMisura> misure, PanoramicaNomeMisuraFn nomeMisura = {},
                        const PanoramicaMisuraHolder* misuraProvider = nullptr, QWidget* parent = nullptr);

    // New data: the chart moves to it, the caption cross-fades when the days changed.
    void setSerie(PanoramicaSerie serie);

    // The measure shown: the holder's when offered, else the first offered.
    PanoramicaMisura misura() const { return m_misura; }
    QString nomeMisura(PanoramicaMisura misura) const;
    // Opens the measure menu in the window's pop-up layer.
    void apriMenu();

    PanoramicaGruppo* gruppo() const { return m_gruppo; }
    PanoramicaTastoMisura* tastoMisura() const { return m_tasto; }
    PanoramicaVuoto* vuoto() const { return m_vuoto; }
    // Null until the series has days.
    PanoramicaCurva* curva() const { return m_curva; }
    PanoramicaDissolvenza* didascalia() const { return m_didascalia; }

private:
    void aggiorna();
    void scegli(PanoramicaMisura misura);

    velplat::ProviderContainer& m_container;
    PanoramicaSerie m_serie;
    double m_altezza;
    std::vector<PanoramicaMisura> m_misure;
    PanoramicaNomeMisuraFn m_nomeMisura;
    const PanoramicaMisuraHolder* m_provider;
    PanoramicaMisura m_misura;
    PanoramicaMisura m_scelta;

    PanoramicaGruppo* m_gruppo;
    PanoramicaTastoMisura* m_tasto;
    PanoramicaVuoto* m_vuoto;
    QWidget* m_grafico;
    PanoramicaCurva* m_curva = nullptr;
    PanoramicaDissolvenza* m_didascalia;
};

} // namespace vl::overview
