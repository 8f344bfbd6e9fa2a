#pragma once
// The overview's state: its reads of the back end, each re-run on every beat of the ticker,
// the series built from them, and the chart choices that outlive the page.
//
//   const auto stats = ref.watch(vl::overviewStatsProvider(vl::overviewPeriodName(days)));
//   const auto serie = ref.watch(vl::panoramicaSerieProvider(days));
//   container.readNotifier(vl::overviewChartDaysProvider).set(30);
//
// The token rows and the revenue are asked for giorniConPrima(chart days), so that one read
// serves the chart and its comparison with the period before.

#include "vl_studio/features/overview/providers/overview_chart_metrics.h"
#include "vl_studio/features/overview/providers/overview_repository.h"
#include "vl_studio/features/overview/providers/overview_series.h"
#include "vl_studio/features/overview/providers/overview_ticker.h"

#include "platform/state/future_provider.h"
#include "platform/state/notifier.h"
#include "platform/state/provider.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace vl::overview {

// A kept-alive value the page sets and reads back.
template<class T>
class OverviewValueNotifier : public velplat::Notifier<T> {
public:
    explicit OverviewValueNotifier(T initial)
        : m_initial(std::move(initial))
    {
    }
    T build(velplat::Ref&) override { return m_initial; }
    void set(T value) { this->setState(std::move(value)); }

private:
    T m_initial;
};

extern const velplat::Provider<std::shared_ptr<OverviewRepository>> overviewRepositoryProvider;

// The figures of a period ("today", "week", "month", "year", "all"): the copy kept on the
// device first when there is one, then the server's.
extern const velplat::FutureProviderFamily<nlohmann::ordered_json, QString> overviewStatsProvider;
// The day rows of a number of days; a failed read is an error.
extern const velplat::FutureProviderFamily<nlohmann::ordered_json, int> overviewTokenStatsProvider;
// The revenue rows of a number of days; none when they could not be read.
extern const velplat::FutureProviderFamily<std::optional<nlohmann::ordered_json>, int> overviewIncassiProvider;
// The latest events, the copy kept on the device first; never an error.
extern const velplat::FutureProvider<nlohmann::ordered_json> overviewRecentEventsProvider;
// The series of a chart day count: loading or failed with the token rows; built without
// revenue until (unless) the revenue arrives.
extern const velplat::ProviderFamily<velplat::AsyncValue<PanoramicaSerie>, int> panoramicaSerieProvider;

// Days shown by the charts, 7 at start.
extern const velplat::NotifierProvider<OverviewValueNotifier<int>> overviewChartDaysProvider;
// The chart whose detail panel is open, none at start.
extern const velplat::NotifierProvider<OverviewValueNotifier<std::optional<QString>>> overviewSelectedChartProvider;
// The trend tile's measure, conversations at start.
extern const velplat::NotifierProvider<OverviewValueNotifier<PanoramicaMisura>> panoramicaMisuraProvider;

} // namespace vl::overview
