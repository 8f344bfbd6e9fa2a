#pragma once
// The overview's reads of the back end. Every answer is unwrapped to what the page shows and
// handed on as decoded; nothing is kept here.
//
//   vl::OverviewRepository repo(client);
//   const auto stats = co_await repo.getStats(vl::overviewPeriodName(7));   // "week"

#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <memory>

namespace vl {

class ApiClient;

// The stats period of a chart day count: "today" up to 1 day, "week" up to 7, "month" up to
// 31, "year" beyond.
QString overviewPeriodName(int chartDays);

// The months of revenue that cover `days`: the ceiling of days / 30, plus one.
int overviewRevenueMonths(int days);

class OverviewRepository {
public:
    explicit OverviewRepository(std::shared_ptr<ApiClient> client);

    // GET "/stats?period=..": the object under "stats", else the whole answer. Failures throw.
    QCoro::Task<nlohmann::ordered_json> getStats(QString period);
    // GET "/stats/tokens?days=..": one row a day, oldest first; empty when the answer has none.
    QCoro::Task<nlohmann::ordered_json> getTokenStats(int days);
    // GET "/events?limit=20": the latest events; any failure gives an empty list.
    QCoro::Task<nlohmann::ordered_json> getRecentEvents();
    // GET "/finance/chart-data?period=month&months=..": the revenue rows. Failures throw.
    QCoro::Task<nlohmann::ordered_json> getIncassi(int days);

private:
    std::shared_ptr<ApiClient> m_client;
};

} // namespace vl
