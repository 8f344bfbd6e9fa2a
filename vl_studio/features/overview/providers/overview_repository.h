#pragma once
// The overview's one road to the back end: the page's reads, and the requests of its notices
// (e-mail confirmation, studio completion, affiliation requests). Every answer is unwrapped to
// what the overview shows and handed on as decoded; nothing is kept here.
//
// The repository owns its requests: destroying it cancels those still running, whose callers
// then get an HttpFailure of kind Cancel (requestCancelled) on a later turn of the event loop,
// never inside the destructor. A screen keeps one of its own, so its requests end with it:
//
//   m_repository = vl::OverviewRepository::forScreen(container);   // a member of the screen
//   co_await m_repository->resendVerification(email);
//
// Providers share the container's one (overviewRepositoryProvider):
//
//   const auto stats = co_await repo->getStats(vl::overviewPeriodName(7));   // "week"

#include "platform/http/http_cancel_token.h"

#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <exception>
#include <memory>

namespace velplat {
class ProviderContainer;
}

namespace vl {
class ApiClient;
}  // namespace vl

namespace vl::overview {

// The stats period of a chart day count: "today" up to 1 day, "week" up to 7, "month" up to
// 31, "year" beyond.
QString overviewPeriodName(int chartDays);

// The months of revenue that cover `days`: the ceiling of days / 30, plus one.
int overviewRevenueMonths(int days);

class OverviewRepository {
public:
    explicit OverviewRepository(std::shared_ptr<ApiClient> client);
    // Cancels every request still running.
    ~OverviewRepository();
    OverviewRepository(const OverviewRepository&) = delete;
    OverviewRepository& operator=(const OverviewRepository&) = delete;

    // A repository of its own around the container's client, for a screen to keep.
    static std::unique_ptr<OverviewRepository> forScreen(velplat::ProviderContainer& container);

    // GET "/stats?period=..": the object under "stats", else the whole answer. Failures throw.
    QCoro::Task<nlohmann::ordered_json> getStats(QString period);
    // GET "/stats/tokens?days=..": one row a day, oldest first; empty when the answer has none.
    QCoro::Task<nlohmann::ordered_json> getTokenStats(int days);
    // GET "/events?limit=20": the latest events; any failure gives an empty list.
    QCoro::Task<nlohmann::ordered_json> getRecentEvents();
    // GET "/finance/chart-data?period=month&months=..": the revenue rows. Failures throw.
    QCoro::Task<nlohmann::ordered_json> getIncassi(int days);

    // GET "/auth/me": the account, with its e-mail confirmation state. Failures throw.
    QCoro::Task<nlohmann::ordered_json> getMe();
    // POST "/auth/resend-verification": the confirmation code mailed again to `email`.
    QCoro::Task<nlohmann::ordered_json> resendVerification(QString email);
    // GET "/studio": the object under "studio", else the whole answer. Failures throw.
    QCoro::Task<nlohmann::ordered_json> getStudio();
    // Whether WhatsApp is linked: "/channels/whatsapp" configured, else "/studio-channels/whatsapp"
    // configured or holding credentials. A failed read counts as not linked.
    QCoro::Task<bool> getWhatsappLinked();
    // POST "/affiliations/<id>/<action>": a pending affiliation request accepted or declined.
    QCoro::Task<nlohmann::ordered_json> answerAffiliation(QString id, QString action);

private:
    std::shared_ptr<ApiClient> m_client;
    velplat::HttpCancelToken m_cancel;
};

// Whether `error` is a request cancelled by its repository's end.
bool requestCancelled(const std::exception_ptr& error);

} // namespace vl::overview
