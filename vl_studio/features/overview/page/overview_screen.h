#pragma once
// The overview page at "/": the dashboard body and, on a wide window with a chart selected,
// the chart's detail panel at the right, all in the new look on the surface colour.
//
//   auto* page = new vl::OverviewScreen(container);

#include "vl_studio/features/overview/blocks/overview_chart_blocks.h"
#include "vl_studio/features/overview/blocks/overview_chart_detail_panel.h"
#include "vl_studio/shared/page/vel_split_layout.h"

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

class OverviewDashboardBody;

class OverviewScreen : public QWidget {
    Q_OBJECT
public:
    // `container` must outlive the screen.
    explicit OverviewScreen(velplat::ProviderContainer& container, QWidget* parent = nullptr);
    ~OverviewScreen() override;

    OverviewDashboardBody* body() const { return m_body; }
    VelSplitLayout* split() const { return m_split; }
    // The detail panel while a chart is selected, else null.
    OverviewChartDetailPanel* pannello() const { return m_pannello; }

private:
    void seguiGiorni(int giorni);
    void aggiornaPannello();

    velplat::ProviderContainer& m_container;
    int m_giorni = 0;
    std::optional<QString> m_scelto;
    velplat::AsyncValue<nlohmann::ordered_json> m_stats = velplat::AsyncValue<nlohmann::ordered_json>::loading();
    OverviewRigheToken m_token = OverviewRigheToken::loading();
    QPointer<QObject> m_seguiStats;
    QPointer<QObject> m_seguiToken;
    bool m_inCostruzione = false;
    QWidget* m_fondo;
    OverviewDashboardBody* m_body;
    QPointer<VelSplitLayout> m_split;
    QPointer<OverviewChartDetailPanel> m_pannello;
    // The inputs the panel was last given.
    std::optional<nlohmann::ordered_json> m_utentiDati;
    OverviewRigheToken m_righeDate = OverviewRigheToken::loading();
    int m_giorniDati = 0;
};

} // namespace vl::overview
