#include "vl_studio/features/overview/providers/overview_repository.h"

#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/api/api_path.h"
#include "platform/http/http_failure.h"
#include "vl_studio/core/auth/auth_api.h"

#include "platform/state/provider_container.h"

#include "platform/async/exception_text.h"

#include <QDebug>

#include <cmath>

namespace vl::overview {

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

bool whatsappConfigured(const Json& answer)
{
    const auto it = answer.is_object() ? answer.find("configured") : answer.end();
    return it != answer.end() && *it == true;
}

bool holdsCredentials(const Json& answer)
{
    const auto it = answer.is_object() ? answer.find("credentials") : answer.end();
    return it != answer.end() && it->is_object() && !it->empty();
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

OverviewRepository::~OverviewRepository()
{
    m_cancel.cancel();
}

std::unique_ptr<OverviewRepository> OverviewRepository::forScreen(velplat::ProviderContainer& container)
{
    return std::make_unique<OverviewRepository>(container.read(apiClientProvider));
}

QCoro::Task<Json> OverviewRepository::getStats(QString period)
{
    const auto client = m_client;
    const ApiQuery query = {{QStringLiteral("period"), period}};
    const Json body = co_await client->get(QStringLiteral("/stats"), query, m_cancel);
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
    const Json body = co_await client->get(QStringLiteral("/stats/tokens"), query, m_cancel);
    co_return listUnder(body, {"rows", "data"});
}

QCoro::Task<Json> OverviewRepository::getRecentEvents()
{
    const auto client = m_client;
    const ApiQuery query = {{QStringLiteral("limit"), QStringLiteral("20")}};
    Json body;
    try {
        body = co_await client->get(QStringLiteral("/events"), query, m_cancel);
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
    const Json body = co_await client->get(QStringLiteral("/finance/chart-data"), query, m_cancel);
    co_return listUnder(body, {"series"});
}

// Members are read before the first wait only: the repository may go while a request runs.

QCoro::Task<Json> OverviewRepository::getMe()
{
    const AuthApi api(m_client);
    return api.getMe(std::nullopt, m_cancel);
}

QCoro::Task<Json> OverviewRepository::resendVerification(QString email)
{
    const AuthApi api(m_client);
    return api.resendVerification(std::move(email), m_cancel);
}

QCoro::Task<Json> OverviewRepository::getStudio()
{
    const auto client = m_client;
    const Json answer = co_await client->get(QStringLiteral("/studio"), {}, m_cancel);
    const auto studio = answer.is_object() ? answer.find("studio") : answer.end();
    if (studio != answer.end() && studio->is_object())
        co_return Json(*studio);
    co_return answer;
}

QCoro::Task<bool> OverviewRepository::getWhatsappLinked()
{
    const auto client = m_client;
    const velplat::HttpCancelToken cancel = m_cancel;
    try {
        const Json canale = co_await client->get(QStringLiteral("/channels/whatsapp"), {}, cancel);
        if (whatsappConfigured(canale))
            co_return true;
    } catch (...) {
    }
    try {
        const Json studio = co_await client->get(QStringLiteral("/studio-channels/whatsapp"), {}, cancel);
        co_return whatsappConfigured(studio) || holdsCredentials(studio);
    } catch (...) {
    }
    co_return false;
}

QCoro::Task<Json> OverviewRepository::answerAffiliation(QString id, QString action)
{
    return m_client->post(apiPath({QStringLiteral("affiliations"), id, action}), std::nullopt, m_cancel);
}

bool requestCancelled(const std::exception_ptr& error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const HttpFailure& failure) {
        return failure.kind() == HttpFailureKind::Cancel;
    } catch (...) {
    }
    return false;
}

} // namespace vl::overview
