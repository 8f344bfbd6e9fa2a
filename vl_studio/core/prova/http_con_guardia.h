#pragma once
// The HTTP client of everything that is not the back end's API (media transport, backups,
// updates, the design editor, shops...), and the one way to make it: httpConGuardia puts the
// demo's guard first, so while the guided demo is on none of these clients reaches the network.
//
//   auto client = vl::httpConGuardia({.base = QUrl(QStringLiteral("https://updates.example"))});
//   const velplat::HttpResponse answer = co_await client->send(client->request("GET", QUrl("manifest.json")));
//
// Interceptors run in order, then the network. Every status is an answer; a request that got
// none, or that an interceptor refused, throws HttpFailure. UI thread only; requests keep the
// client's inner state alive, so the client may be destroyed while they run.

#include "vl_studio/core/api/http_failure.h"

#include "platform/http/http_cancel_token.h"
#include "platform/http/http_types.h"

#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <vector>

namespace vl {

// The code (error and message) of a request refused because the demo is on.
inline const QString kProvaSoloNelTuoStudio = QStringLiteral("prova_solo_nel_tuo_studio");

struct OpzioniHttp {
    // Relative request addresses resolve against it.
    QUrl base{};
    // Sent with every request that does not set the same header itself.
    velplat::HttpHeaderList headers{};
    velplat::HttpTimeouts timeouts{};
};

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

// While the demo is on, refuses every request as cancelled with kProvaSoloNelTuoStudio (as
// error and message), before anything leaves; while it is off, passes every request on.
class GuardiaDellaProva final : public InterceptoreHttp {
public:
    QCoro::Task<velplat::HttpResponse> intercept(velplat::HttpRequest request, ProssimoHttp next) override;
};

// A new client with these options and a GuardiaDellaProva at position 0.
std::unique_ptr<ClientHttp> httpConGuardia(OpzioniHttp opzioni = {});

} // namespace vl
