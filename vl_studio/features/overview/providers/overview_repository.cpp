#include "vl_studio/features/overview/providers/overview_repository.h"

#include "vl_studio/core/api/api_client.h"

#include "platform/async/exception_text.h"

#include <QDebug>

#include <cmath>

namespace vl {

using Json = nlohmann::ordered_json;

namespace {

// The first member of `keys` that is a list; an empty list when none is.
Json listUnder(const Json& body, std::initializer_list<const char*> keys)
{
    if (body.is_object()) {
        for (const char* key : keys) {
            const auto it = body.find(key);
            if (it != body.end() && it->is_array())
                return *it;
        }
    }
    return Json::array();
}

} // namespace

QString overviewPeriodName(int chartDays)
{
    if (chartDays <= 1)
        return QStringLiteral("today");
    if (chartDays <= 7)
        return QStringLiteral("week");
    if (chartDays <= 31)
        return QStringLiteral("month");
    return QStringLiteral("year");
}

int overviewRevenueMonths(int days)
{
    return static_cast<int>(std::ceil(static_cast<double>(days) / 30.0)) + 1;
}

OverviewRepository::OverviewRepository(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

QCoro::Task<Json> OverviewRepository::getStats(QString period)
{
    const auto client = m_client;
    const ApiQuery query = {{QStringLiteral("period"), period}};
    const Json body = co_await client->get(QStringLiteral("/stats"), query);
    if (body.is_object()) {
        const auto stats = body.find("stats");
        if (stats != body.end() && !stats->is_null())
            co_return Json(*stats);
    }
    co_return body;
}

QCoro::Task<Json> OverviewRepository::getTokenStats(int days)
{
    const auto client = m_client;
    const ApiQuery query = {{QStringLiteral("days"), QString::number(days)}};
    const Json body = co_await client->get(QStringLiteral("/stats/tokens"), query);
    co_return listUnder(body, {"rows", "data"});
}

QCoro::Task<Json> OverviewRepository::getRecentEvents()
{
    const auto client = m_client;
    const ApiQuery query = {{QStringLiteral("limit"), QStringLiteral("20")}};
    Json body;
    try {
        body = co_await client->get(QStringLiteral("/events"), query);
    } catch (...) {
        qInfo().noquote() << "[panoramica] eventi non letti:" << velplat::exceptionText(std::current_exception());
        co_return Json::array();
    }
    co_return listUnder(body, {"events", "rows"});
}

QCoro::Task<Json> OverviewRepository::getIncassi(int days)
{
    const auto client = m_client;
    const ApiQuery query = {{QStringLiteral("period"), QStringLiteral("month")},
                            {QStringLiteral("months"), QString::number(overviewRevenueMonths(days))}};
    const Json body = co_await client->get(QStringLiteral("/finance/chart-data"), query);
    co_return listUnder(body, {"series"});
}

} // namespace vl
