#pragma once
// The overview's dashboard: a period header with the period chips, then the blocks the user's
// layout shows, in its order, each rising into place; the to-do card goes first on a compact
// window, else right under the figures, else right under the period header.
//
//   auto* dashboard = new vl::OverviewDashboardBlocks(container, {.statistiche = stats, ...});
//   dashboard->setDati(next);   // on every change of the page's figures

#include "vl_studio/features/overview/blocks/overview_chart_blocks.h"
#include "vl_studio/features/overview/providers/overview_kpi_values.h"
#include "vl_studio/features/overview/providers/overview_series.h"

// moc cannot parse <concepts>, which the state layer's value type includes.
#ifndef Q_MOC_RUN
#include "platform/state/async_value.h"
#endif

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace velplat {
class ProviderContainer;
}

namespace vl::overview {

class OverviewChartPeriodChips;
class OverviewDimStack;
class PanoramicaDissolvenza;

// What the overview page gives the dashboard.
struct OverviewDashboardDati {
    // The merged figures of the period.
    nlohmann::ordered_json statistiche = nlohmann::ordered_json::object();
    OverviewKpiValues kpi{};
    OverviewRigheToken righe = OverviewRigheToken::loading();
    velplat::AsyncValue<nlohmann::ordered_json> eventi = velplat::AsyncValue<nlohmann::ordered_json>::loading();
    int giorni = 7;
    bool largo = false;
    PanoramicaSerie serie{};
};

class OverviewDashboardBlocks : public QWidget {
    Q_OBJECT
public:
    // `container` must outlive the dashboard.
    OverviewDashboardBlocks(velplat::ProviderContainer& container, OverviewDashboardDati dati, QWidget* parent = nullptr);
    ~OverviewDashboardBlocks() override;

    void setDati(OverviewDashboardDati dati);

    // A window whose shorter side is below 600.
    static bool compatta(const QSize& finestra);

    // The entries in order (the gaps between them left out), and their column.
    std::vector<QWidget*> voci() const;
    OverviewDimStack* pila() const { return m_pila; }
    OverviewChartPeriodChips* chips() const { return m_chips; }
    PanoramicaDissolvenza* periodo() const { return m_periodo; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void costruisci();
    QWidget* blocco(const QString& id);
    void seguiFinestra();

    velplat::ProviderContainer& m_container;
    OverviewDashboardDati m_dati;
    OverviewLayoutConfig m_layout;
    QStringList m_metricheToken;
    QStringList m_metricheAttivita;
    bool m_pronto = false;
    bool m_compatta = false;
    // The window watched for its size: the blocks may outlive a window they once stood in.
    QPointer<QWidget> m_finestra;
    OverviewDimStack* m_pila;
    QWidget* m_intestazione;
    PanoramicaDissolvenza* m_periodo;
    OverviewChartPeriodChips* m_chips;
    // Keys of the entries that already rose into place, so a rebuild does not replay it.
    QStringList m_entrati;
};

} // namespace vl::overview
