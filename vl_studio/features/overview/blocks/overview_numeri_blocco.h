#pragma once
// The dashboard's figures block: one tile per chosen figure (conversations, bookings, revenue,
// AI cost, active today, events) in their fixed order. Conversations and bookings come from
// the series once it has days, else from the back end's figures. A tile with a measure shows
// its change against the period before and, when tapped, makes its measure the trend's.

#include "vel_kit/i18n/s.h"
#include "vl_studio/features/overview/overview_layout_config.h"
#include "vl_studio/features/overview/providers/overview_kpi_values.h"
#include "vl_studio/features/overview/providers/overview_series.h"
#include "vl_studio/features/overview/widgets/panoramica_cifra.h"

#include <QWidget>

#include <vector>

namespace velplat {
class ProviderContainer;
}

namespace vl::overview {

class PanoramicaNumeri;

// The tiles for the layout's figures; `selezionata` is the trend's measure, `scegli` sets it.
std::vector<PanoramicaNumero> overviewTessereNumeri(const OverviewLayoutConfig& layout, const OverviewKpiValues& kpi,
                                                    const PanoramicaSerie& serie, PanoramicaMisura selezionata,
                                                    const S& s, const std::function<void(PanoramicaMisura)>& scegli);

class OverviewNumeriBlocco : public QWidget {
    Q_OBJECT
public:
    // Only for a layout with at least one figure. `container` must outlive the block.
    OverviewNumeriBlocco(velplat::ProviderContainer& container, OverviewLayoutConfig layout, OverviewKpiValues kpi,
                         PanoramicaSerie serie, QWidget* parent = nullptr);

    // The grid ("guida_panoramica_numeri").
    PanoramicaNumeri* numeri() const { return m_numeri; }

private:
    void mostra(PanoramicaMisura selezionata);

    velplat::ProviderContainer& m_container;
    OverviewLayoutConfig m_layout;
    OverviewKpiValues m_kpi;
    PanoramicaSerie m_serie;
    PanoramicaNumeri* m_numeri = nullptr;
};

} // namespace vl::overview
