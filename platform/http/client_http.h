#pragma once
// The HTTP client of everything that is not the back end's API (media transport, backups,
// updates, the design editor, shops...): a chain of interceptors in front of the network. The
// studio makes its clients with vl::httpConGuardia, which puts the demo's guard first.
//
//   auto client = std::make_shared<vl::ClientHttp>(vl::OpzioniHttp{.base = QUrl(QStringLiteral("https://updates.example"))});
//   const velplat::HttpResponse answer = co_await client->send(client->request("GET", QUrl("manifest.json")));
//
// Interceptors run in order, then the network. Every status is an answer; a request that got
// none, or that an interceptor refused, throws HttpFailure. UI thread only; requests keep the
// client's inner state alive, so the client may be destroyed while they run.

#include "platform/http/http_cancel_token.h"
#include "platform/http/http_failure.h"
#include "platform/http/http_types.h"

#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <vector>

namespace vl {

struct OpzioniHttp {
    // Relative request addresses resolve against it.
    QUrl base{};
    // Sent with every request that does not set the same header itself.
    velplat::HttpHeaderList headers{};
    velplat::HttpTimeouts timeouts{};
};

// The request as a failure records it: method and address without user info or query, no
// headers (these clients carry third-party credentials, a Drive token).
HttpFailureRequest richiestaDelFallimento(const velplat::HttpRequest& request);

using ProssimoHttp = std::function<QCoro::Task<velplat::HttpResponse>(velplat::HttpRequest)>;

// Passes a request on with `next`, answers it itself, or refuses it by throwing.
class InterceptoreHttp {
public:
    virtual ~InterceptoreHttp() = default;
    virtual QCoro::Task<velplat::HttpResponse> intercept(velplat::HttpRequest request, ProssimoHttp next) = 0;
};

class ClientHttp {
public:
    explicit ClientHttp(OpzioniHttp opzioni = {});
    ~ClientHttp();
    ClientHttp(const ClientHttp&) = delete;
    ClientHttp& operator=(const ClientHttp&) = delete;

    const OpzioniHttp& opzioni() const;
    // Puts an interceptor at position 0.
    void insertFirst(std::shared_ptr<InterceptoreHttp> interceptor);
    std::vector<std::shared_ptr<InterceptoreHttp>> interceptors() const;

    // A request with the client's time limits.
    velplat::HttpRequest request(const QByteArray& method, const QUrl& url) const;
    QCoro::Task<velplat::HttpResponse> send(velplat::HttpRequest request, velplat::HttpCancelToken cancel = {});

    // Network and chain, shared with the requests in flight (opaque outside the .cpp).
    struct Stato;

private:
    std::shared_ptr<Stato> d;
};

} // namespace vl
