#include "vl_studio/features/overview/page/overview_dashboard_body.h"

#include "vl_studio/core/affiliations/affiliazioni_accesso.h"
#include "vl_studio/core/affiliations/affiliazioni_provider.h"
#include "vl_studio/core/auth/auth_provider.h"
#include "vl_studio/core/auth/auth_state.h"
#include "vl_studio/features/overview/page/overview_dashboard_list.h"
#include "vl_studio/features/overview/page/overview_figure_unite.h"
#include "vl_studio/features/overview/page/overview_pagina_servizi.h"
#include "vl_studio/features/overview/providers/overview_providers.h"
#include "vl_studio/shared/page/layout_breakpoints.h"
#include "vl_studio/shared/page/vel_window_watch.h"

#include "platform/state/widget_watch.h"
#include "platform/ui/startup_mark.h"

#include <QDateTime>
#include <QVBoxLayout>

namespace vl::overview {

void overviewRicarica(velplat::ProviderContainer& container, const QString& periodo, int giorni)
{
    const int g = giorniConPrima(giorni);
    container.invalidate(overviewStatsProvider(periodo));
    container.invalidate(overviewTokenStatsProvider(g));
    container.invalidate(overviewIncassiProvider(g));
    container.invalidate(overviewRecentEventsProvider);
    const AuthState sessione = container.read(authProvider);
    if (sessione.isAuthenticated && !sessione.isArtist())
        container.invalidate(affiliationsIncomingProvider);
}

OverviewDashboardBody::OverviewDashboardBody(velplat::ProviderContainer& container, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
{
    setObjectName(QStringLiteral("panoramica_corpo"));
    m_lista = new OverviewDashboardList(
        m_container, [this] { aggiorna(); },
        [this] { m_container.invalidate(overviewStatsProvider(overviewPeriodName(m_giorni))); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_lista);

    m_inCostruzione = true;
    velplat::watchFromWidget(this, m_container, overviewChartDaysProvider, [this](const int& giorni) { seguiGiorni(giorni); });
    velplat::watchFromWidget(this, m_container, overviewRecentEventsProvider,
                             [this](const velplat::AsyncValue<nlohmann::ordered_json>& eventi) {
                                 m_eventi = eventi;
                                 mostra();
                             });
    velplat::watchFromWidget(this, m_container, unifiedAffiliationPortalProvider, [this](const bool& attivo) {
        m_affiliazioniAttive = attivo;
        mostra();
    });
    velplat::watchFromWidget(this, m_container, affiliationBookingsProvider,
                             [this](const velplat::AsyncValue<nlohmann::ordered_json>& prenotazioni) {
                                 m_affPrenotazioni = prenotazioni;
                                 mostra();
                             });
    velplat::watchFromWidget(this, m_container, affiliationRelayConversationsProvider,
                             [this](const velplat::AsyncValue<nlohmann::ordered_json>& conversazioni) {
                                 m_affConversazioni = conversazioni;
                                 mostra();
                             });
    new VelWindowWatch(this, [this] { mostra(); });
    m_inCostruzione = false;
    mostra();
}

void OverviewDashboardBody::aggiorna()
{
    m_ricaricando = true;
    overviewRicarica(m_container, overviewPeriodName(m_giorni), m_giorni);
    mostra();
}

void OverviewDashboardBody::seguiGiorni(int giorni)
{
    if (giorni == m_giorni && m_seguiStats)
        return;
    m_giorni = giorni;
    delete m_seguiStats.data();
    delete m_seguiToken.data();
    delete m_seguiSerie.data();
    const bool eraInCostruzione = m_inCostruzione;
    m_inCostruzione = true;
    m_seguiStats = velplat::watchFromWidget(this, m_container, overviewStatsProvider(overviewPeriodName(giorni)),
                                            [this](const velplat::AsyncValue<nlohmann::ordered_json>& stats) {
                                                m_stats = stats;
                                                if (stats.valueOrNull())
                                                    m_ultimeFigure = *stats.valueOrNull();
                                                mostra();
                                            });
    m_seguiToken = velplat::watchFromWidget(this, m_container, overviewTokenStatsProvider(giorniConPrima(giorni)),
                                            [this](const OverviewRigheToken& righe) {
                                                m_token = righe;
                                                if (righe.valueOrNull())
                                                    m_ultimeRighe = *righe.valueOrNull();
                                                mostra();
                                            });
    m_seguiSerie = velplat::watchFromWidget(this, m_container, panoramicaSerieProvider(giorni),
                                            [this](const velplat::AsyncValue<PanoramicaSerie>& serie) {
                                                m_serie = serie;
                                                if (serie.valueOrNull())
                                                    m_ultimaSerie = *serie.valueOrNull();
                                                mostra();
                                            });
    m_inCostruzione = eraInCostruzione;
    mostra();
}

void OverviewDashboardBody::mostra()
{
    if (m_inCostruzione)
        return;
    if (m_ricaricando && !m_stats.isLoading() && !m_token.isLoading() && !m_serie.isLoading() && !m_eventi.isLoading()) {
        m_ricaricando = false;
        m_lista->aggiornamentoFinito();
    }
    OverviewListaDati dati;
    dati.giorni = m_giorni;
    dati.largo = isWideLayout(window()->size());
    // Reloading rows give way to the last ones received, so the charts do not blank out.
    if (m_token.isLoading() && m_ultimeRighe)
        dati.righe = OverviewRigheToken::data(overviewSoloPeriodo(*m_ultimeRighe, m_giorni));
    else
        dati.righe = overviewSoloPeriodo(m_token, m_giorni);
    const std::optional<nlohmann::ordered_json> figure = m_stats.isLoading() ? m_ultimeFigure : m_stats.valueOrNull();
    OverviewAffiliazioniInput affiliazioni;
    affiliazioni.attivo = m_affiliazioniAttive;
    affiliazioni.prenotazioni = m_affPrenotazioni.valueOrNull().value_or(nlohmann::ordered_json::array());
    affiliazioni.conversazioni = m_affConversazioni.valueOrNull().value_or(nlohmann::ordered_json::array());
    dati.statistiche =
        overviewFigureUnite(figure, affiliazioni, m_giorni, QDateTime::currentDateTimeUtc().toMSecsSinceEpoch());
    dati.serie = m_ultimaSerie.value_or(PanoramicaSerie::vuota());
    dati.eventi = m_eventi;
    if (m_stats.hasError() && !m_stats.isLoading())
        dati.slot = {OverviewSlotAlto::Tipo::errore, m_stats.error()};
    else if (!figure)
        dati.slot = {OverviewSlotAlto::Tipo::attesa, nullptr};
    m_lista->setDati(std::move(dati));
    // The first figures of the process: the end of the start-up as the user sees it.
    static bool primeFigure = false;
    if (figure && !primeFigure) {
        primeFigure = true;
        velplat::markStartupOnScreen(m_lista, "overview figures");
    }
}

} // namespace vl::overview

#include "moc_overview_dashboard_body.cpp"
