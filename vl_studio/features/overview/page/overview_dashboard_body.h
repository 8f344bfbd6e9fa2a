#pragma once
// The overview's body: follows the chart days and the period's reads, keeps the last figures,
// token rows and series on screen while newer ones load, adds in what comes through the
// studio's affiliations, and hands the result to the page content.

#include "vl_studio/features/overview/blocks/overview_chart_blocks.h"
#include "vl_studio/features/overview/providers/overview_series.h"

// moc cannot parse <concepts>, which the state layer's value type includes.
#ifndef Q_MOC_RUN
#include "platform/state/async_value.h"
#endif

#include <QPointer>
#include <QString>
#include <QWidget>

#include <nlohmann/json.hpp>

#include <optional>

namespace velplat {
class ProviderContainer;
}

namespace vl::overview {

class OverviewDashboardList;

// Reloads the page's reads for `giorni` chart days: the figures of `periodo`, the token rows
// and revenue of giorniConPrima(giorni), the recent events and, for a signed-in studio (not an
// artist), the affiliation requests. Returns at once; the values arrive later.
void overviewRicarica(velplat::ProviderContainer& container, const QString& periodo, int giorni);

class OverviewDashboardBody : public QWidget {
    Q_OBJECT
public:
    // `container` must outlive the body.
    explicit OverviewDashboardBody(velplat::ProviderContainer& container, QWidget* parent = nullptr);

    OverviewDashboardList* lista() const { return m_lista; }
    int giorni() const { return m_giorni; }
    // The refresh of the header, the pull and a new booking.
    void aggiorna();

private:
    void seguiGiorni(int giorni);
    void mostra();

    velplat::ProviderContainer& m_container;
    int m_giorni = 0;
    bool m_inCostruzione = false;
    // A refresh waits for its answers.
    bool m_ricaricando = false;
    QPointer<QObject> m_seguiStats;
    QPointer<QObject> m_seguiToken;
    QPointer<QObject> m_seguiSerie;
    velplat::AsyncValue<nlohmann::ordered_json> m_stats = velplat::AsyncValue<nlohmann::ordered_json>::loading();
    OverviewRigheToken m_token = OverviewRigheToken::loading();
    velplat::AsyncValue<PanoramicaSerie> m_serie = velplat::AsyncValue<PanoramicaSerie>::loading();
    velplat::AsyncValue<nlohmann::ordered_json> m_eventi = velplat::AsyncValue<nlohmann::ordered_json>::loading();
    // The last values received, kept for the whole life of the page.
    std::optional<nlohmann::ordered_json> m_ultimeFigure;
    std::optional<nlohmann::ordered_json> m_ultimeRighe;
    std::optional<PanoramicaSerie> m_ultimaSerie;
    bool m_affiliazioniAttive = false;
    velplat::AsyncValue<nlohmann::ordered_json> m_affPrenotazioni = velplat::AsyncValue<nlohmann::ordered_json>::loading();
    velplat::AsyncValue<nlohmann::ordered_json> m_affConversazioni =
        velplat::AsyncValue<nlohmann::ordered_json>::loading();
    OverviewDashboardList* m_lista;
};

} // namespace vl::overview
