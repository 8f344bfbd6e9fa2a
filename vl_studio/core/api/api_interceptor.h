#pragma once
// The request as it travels through the client's interceptor chain, and the interceptor
// interface. The chain runs in order; the client's own step (headers, pause, sending, retries,
// failure reporting) is always last. An interceptor passes a request on with `next`, answers it
// itself by returning a response (nothing reaches the network), or refuses it by throwing.
//
//   class Answers final : public vl::ApiInterceptor {
//       QCoro::Task<vl::ApiResponse> intercept(vl::ApiRequest request, vl::ApiNext next) override
//       {
//           if (request.url.path().endsWith(QStringLiteral("/stats")))
//               co_return vl::ApiResponse::json({{"ok", true}});
//           co_return co_await next(std::move(request));
//       }
//   };

#include "platform/http/http_failure.h"

#include "platform/http/http_cancel_token.h"
#include "platform/http/http_types.h"

#include <QUrl>
#include <QVariantMap>

#include <nlohmann/json.hpp>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace vl {

struct ApiRequest {
    QString method = QStringLiteral("GET"); // upper case
    QUrl url;
    HttpHeaders headers;
    // The JSON body; nothing for a request without one.
    std::optional<nlohmann::ordered_json> body;
    // Per-request values the chain keeps across re-sends (retry markers and the like).
    QVariantMap extra;
    velplat::HttpTimeouts timeouts;
    velplat::HttpCancelToken cancel;
};

struct ApiResponse {
    int status = 200;
    HttpHeaders headers;
    QByteArray body;

    // An answer made without the network, with `data` as its JSON body.
    static ApiResponse json(const nlohmann::ordered_json& data, int status = 200);
};

using ApiNext = std::function<QCoro::Task<ApiResponse>(ApiRequest)>;

class ApiInterceptor {
public:
    virtual ~ApiInterceptor() = default;
    virtual QCoro::Task<ApiResponse> intercept(ApiRequest request, ApiNext next) = 0;
};

} // namespace vl
