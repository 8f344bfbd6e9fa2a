#pragma once
// The one client of the back end's HTTP API. Paths are relative to the base address plus
// "/dash" ("/bookings" -> base + "/dash/bookings"); a path that begins with "http" is a whole
// address. Every request runs through the interceptor chain and then the client's own step:
// waiting out a 429 pause, the application, session, language, origin and idempotency
// headers, sending, and on failure the 429 and 409 re-sends, the failure report and the
// application-wide signals. Failures throw HttpFailure (status and body kept), ApiTypeError or
// ApiStateError.
//
//   const auto stats = co_await client.get(QStringLiteral("/stats"), {{QStringLiteral("month"), month}});
//   co_await client.post(vl::apiPath({"bookings", id, "confirm-payment"}), nlohmann::ordered_json{{"amount_cents", 500}});
//
// The session token is sent only to the base origin (scheme, host and port of the base
// address); a request to any other address goes without it. UI thread only. Requests keep the
// client's inner state alive, so the client may be destroyed while they run.

#include "vl_studio/core/api/api_clock.h"
#include "vl_studio/core/api/api_interceptor.h"
#include "vl_studio/core/api/api_url_policy.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <nlohmann/json.hpp>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace vl {

using ApiQuery = QList<QPair<QString, QString>>;

// What the client tells the rest of the application, and asks of it. Each may be empty.
struct ApiClientHooks {
    // The session probe ("/auth/me") answered 401.
    std::function<void()> onUnauthorized;
    // The back end refused this build as too old; the minimum version, or "" when unnamed.
    std::function<void(const QString& minimumVersion)> onAppTooOld;
    // A 403 "email_da_confermare".
    std::function<void()> onEmailToConfirm;
    // Every failed call except those to "/diagnostica/app": code, request path, status.
    std::function<void(const QString& code, const QString& path, std::optional<int> status)> onFailedCall;
    // Checks a body before it leaves; returns the refusal (the request then fails as
    // cancelled with it), or null to let it go. Other exceptions it throws propagate.
    std::function<std::exception_ptr(const QString& path, const nlohmann::ordered_json& body)> outboundValve;
    // Whether the guided demo is on (it counts as signed in).
    std::function<bool()> demoActive;
};

class ApiClient {
public:
    struct Config {
        QString builtInBaseUrl = builtInApiBaseUrl();
        ApiClock clock = ApiClock::system();
        velplat::HttpTimeouts timeouts;
    };

    ApiClient();
    explicit ApiClient(Config config);
    ~ApiClient();
    ApiClient(const ApiClient&) = delete;
    ApiClient& operator=(const ApiClient&) = delete;

    // Applies the stored base override "vel_base_url" of the device preferences: an address
    // that is not allowed is never used; the stored value is removed, or rewritten when it was
    // only unnormalised.
    void init();

    // The session, kept in memory; its owner stores and restores it. `userType` is "admin" or
    // "artist".
    void setSession(const QString& token, const QString& studioId, const QString& userType);
    // Forgets token and studio; the user type stays until the next session.
    void clearSession();

    bool isAuthenticated() const;
    std::optional<QString> studioId() const;
    QString userType() const;
    QString baseUrl() const;

    void setHooks(ApiClientHooks hooks);
    // Puts an interceptor at the front of the chain (the guided demo sits first).
    void insertFirst(std::shared_ptr<ApiInterceptor> interceptor);

    // The address a path resolves to; `query` values are encoded one by one.
    QUrl resolve(const QString& path, const ApiQuery& query = {}) const;

    QCoro::Task<nlohmann::ordered_json> get(QString path, ApiQuery query = {}, velplat::HttpCancelToken cancel = {});
    QCoro::Task<nlohmann::ordered_json> post(QString path, std::optional<nlohmann::ordered_json> data = std::nullopt,
                                             velplat::HttpCancelToken cancel = {});
    QCoro::Task<nlohmann::ordered_json> put(QString path, nlohmann::ordered_json body,
                                            velplat::HttpCancelToken cancel = {});
    QCoro::Task<nlohmann::ordered_json> patch(QString path, nlohmann::ordered_json body,
                                              velplat::HttpCancelToken cancel = {});
    QCoro::Task<nlohmann::ordered_json> del(QString path, std::optional<nlohmann::ordered_json> data = std::nullopt,
                                            velplat::HttpCancelToken cancel = {});
    // A long POST: `timeout` (240 s when absent) is both the send and the receive limit.
    QCoro::Task<nlohmann::ordered_json> postLong(QString path, nlohmann::ordered_json body,
                                                 std::optional<std::chrono::milliseconds> timeout = std::nullopt,
                                                 velplat::HttpCancelToken cancel = {});
    // The body's bytes, empty when there is none.
    QCoro::Task<QByteArray> getBytes(QString path, velplat::HttpCancelToken cancel = {});

    // A request with the client's defaults (time limits), for callers that need more control.
    ApiRequest request(const QString& method, const QString& path, const ApiQuery& query = {}) const;
    // Gives `request` a body of raw bytes, sent unchanged with `contentType` and their length in
    // place of the JSON body. The bytes ride in `extra`, so interceptors pass them on untouched
    // and re-sends keep them; a failure does not carry them. The health valve sees them decoded
    // when the content type is JSON.
    static void setByteBody(ApiRequest& request, QByteArray bytes, QByteArray contentType);
    // The bytes given by setByteBody; nothing for a request without them.
    static std::optional<QByteArray> byteBody(const ApiRequest& request);
    // The whole chain; any status comes back as a response except where the client's own
    // step turned it into an HttpFailure.
    QCoro::Task<ApiResponse> send(ApiRequest request);
    // The whole chain for a request made with request(): a failed status throws, the answer
    // is decoded as a JSON object (an empty body gives an empty object).
    QCoro::Task<nlohmann::ordered_json> jsonCall(ApiRequest request);

    // One-time tickets for what cannot carry the session header.
    QCoro::Task<QString> createWsTicket();
    QCoro::Task<QString> createDownloadTicket(QString id, QString resource);
    QCoro::Task<QString> createChannelConnectTicket(QString channel);
    // The realtime socket's address with `ticket` as its encoded "ticket" query value.
    QString wsUrlWithTicket(const QString& ticket) const;

    struct Impl;

private:
    QCoro::Task<QString> ticket(QString path, std::optional<nlohmann::ordered_json> body, const char* missing);

    std::shared_ptr<Impl> m_d;
};

} // namespace vl
