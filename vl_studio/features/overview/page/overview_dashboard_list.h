#pragma once
// The overview's page content: the header (fixed above the list when narrow, first in the list
// when wide), the tour card and the notices, the warning that the AI assistant is off, then
// the dashboard, or what takes its place: the error panel or the loading skeleton (each with
// the to-do card under it), or the first-run page of a studio with no data at all. The whole
// page sits in the section guide of "panoramica".

#include "vl_studio/features/overview/blocks/overview_chart_blocks.h"
#include "vl_studio/features/overview/blocks/overview_da_fare_conti.h"
#include "vl_studio/features/overview/blocks/overview_dashboard_blocks.h"
#include "vl_studio/features/overview/providers/overview_series.h"
#include "vl_studio/shared/page/vel_page_header.h"

// moc cannot parse <concepts>, which the state layer's value type includes.
#ifndef Q_MOC_RUN
#include "platform/state/async_value.h"
#endif

#include <QPointer>
#include <QWidget>

#include <nlohmann/json.hpp>

#include <exception>
#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace velplat {
class ProviderContainer;
}

namespace vl {
class GuidaDiSezione;
}  // namespace vl

namespace vl::overview {

class OverviewTiraAggiorna;
class PanoramicaCampanella;

// What stands in the dashboard's place while the figures are missing.
struct OverviewSlotAlto {
    enum class Tipo { nessuno, errore, attesa };
    Tipo tipo = Tipo::nessuno;
    std::exception_ptr errore{};
};

struct OverviewListaDati {
    PanoramicaSerie serie{};
    // The merged figures of the period; none before the first arrive.
    std::optional<nlohmann::ordered_json> statistiche{};
    OverviewRigheToken righe = OverviewRigheToken::loading();
    velplat::AsyncValue<nlohmann::ordered_json> eventi = velplat::AsyncValue<nlohmann::ordered_json>::loading();
    int giorni = 7;
    bool largo = false;
    OverviewSlotAlto slot{};
};

class OverviewDashboardList : public QWidget {
    Q_OBJECT
public:
    enum class Zona { nessuna, slot, vuota, blocchi };

    // `aggiorna` reloads the page, `riprova` the period's figures. `container` must outlive the list.
    OverviewDashboardList(velplat::ProviderContainer& container, std::function<void()> aggiorna,
                          std::function<void()> riprova, QWidget* parent = nullptr);
    ~OverviewDashboardList() override;

    void setDati(OverviewListaDati dati);
    const OverviewListaDati& dati() const { return m_dati; }

    Zona zona() const { return m_zonaAttuale; }
    VelPageHeader* testata() const { return m_testata; }
    QScrollArea* scorrimento() const { return m_scorri; }
    OverviewTiraAggiorna* tira() const { return m_tira; }
    // The answers of the last refresh have arrived: the pull's spinner stops.
    void aggiornamentoFinito();
    OverviewDashboardBlocks* blocchi() const { return m_blocchi; }
    GuidaDiSezione* guida() const { return m_guida; }
    // The widgets of the zone under the notices, in order (gaps left out).
    QList<QWidget*> vociZona() const;

private:
    void costruisciTestata();
    void sistemaTestata();
    void aggiornaTutto();
    void aggiornaZona();
    void svuotaZona();
    void nuovoAppuntamento();
    void seguiTuttoIlTempo(bool segui);

    velplat::ProviderContainer& m_container;
    std::function<void()> m_aggiorna;
    std::function<void()> m_riprova;
    OverviewListaDati m_dati;
    bool m_pronta = false;
    bool m_inAggiornamento = false;
    bool m_riapri = false;
    OverviewDaFareConti m_conti;
    velplat::AsyncValue<nlohmann::ordered_json> m_tutto = velplat::AsyncValue<nlohmann::ordered_json>::loading();
    QPointer<QObject> m_seguiTutto;

    GuidaDiSezione* m_guida;
    QWidget* m_fissa;
    QScrollArea* m_scorri;
    OverviewTiraAggiorna* m_tira;
    QWidget* m_contenuto;
    QVBoxLayout* m_colonna;
    QPointer<VelPageHeader> m_testata;
    QPointer<PanoramicaCampanella> m_campanella;
    QWidget* m_avvisoAi;
    QWidget* m_zona;
    QVBoxLayout* m_zonaLayout;
    Zona m_zonaAttuale = Zona::nessuna;
    // What the zone was built for: the slot's kind and error, and the to-do card's presence.
    OverviewSlotAlto m_slotCostruito;
    bool m_daFareCostruito = false;
    QPointer<OverviewDashboardBlocks> m_blocchi;
};

} // namespace vl::overview
