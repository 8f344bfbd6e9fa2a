#include "platform/http/client_http.h"

#include "platform/http/http_sender.h"
#include "platform/http/http_transport_error.h"

#include <QNetworkAccessManager>

namespace vl {

HttpFailureRequest richiestaDelFallimento(const velplat::HttpRequest& request)
{
    return {QString::fromLatin1(request.method), request.url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery), {},
            {}};
}

struct ClientHttp::Stato {
    OpzioniHttp opzioni;
    QNetworkAccessManager network;
    std::vector<std::shared_ptr<InterceptoreHttp>> interceptors;
};

namespace {

QCoro::Task<velplat::HttpResponse> manda(std::shared_ptr<ClientHttp::Stato> stato, velplat::HttpRequest request,
                                         velplat::HttpCancelToken cancel);

} // namespace

ClientHttp::ClientHttp(OpzioniHttp opzioni)
    : d(std::make_shared<Stato>())
{
    d->opzioni = std::move(opzioni);
}

ClientHttp::~ClientHttp() = default;

const OpzioniHttp& ClientHttp::opzioni() const
{
    return d->opzioni;
}

void ClientHttp::insertFirst(std::shared_ptr<InterceptoreHttp> interceptor)
{
    if (interceptor)
        d->interceptors.insert(d->interceptors.begin(), std::move(interceptor));
}

std::vector<std::shared_ptr<InterceptoreHttp>> ClientHttp::interceptors() const
{
    return d->interceptors;
}

velplat::HttpRequest ClientHttp::request(const QByteArray& method, const QUrl& url) const
{
    velplat::HttpRequest made;
    made.method = method;
    made.url = url;
    made.timeouts = d->opzioni.timeouts;
    return made;
}

namespace {

// The chain from position `indice` on; the network after the last interceptor.
ProssimoHttp catena(std::shared_ptr<ClientHttp::Stato> stato, std::size_t indice, velplat::HttpCancelToken cancel)
{
    return [stato, indice, cancel](velplat::HttpRequest request) -> QCoro::Task<velplat::HttpResponse> {
        if (indice < stato->interceptors.size()) {
            std::shared_ptr<InterceptoreHttp> interceptor = stato->interceptors[indice];
            ProssimoHttp next = catena(stato, indice + 1, cancel);
            velplat::HttpResponse answer = co_await interceptor->intercept(std::move(request), std::move(next));
            co_return answer;
        }
        velplat::HttpResponse answer = co_await manda(stato, std::move(request), cancel);
        co_return answer;
    };
}

QCoro::Task<velplat::HttpResponse> manda(std::shared_ptr<ClientHttp::Stato> stato, velplat::HttpRequest request,
                                         velplat::HttpCancelToken cancel)
{
    const HttpFailureRequest fallita = richiestaDelFallimento(request);
    try {
        velplat::HttpResponse answer = co_await velplat::sendHttp(stato->network, std::move(request), cancel);
        co_return answer;
    } catch (const velplat::HttpTransportError& error) {
        throw HttpFailure(failureKindOf(error.kind()), fallita, std::nullopt, error.detail());
    }
}

} // namespace

QCoro::Task<velplat::HttpResponse> ClientHttp::send(velplat::HttpRequest request, velplat::HttpCancelToken cancel)
{
    std::shared_ptr<Stato> stato = d;
    if (request.url.isRelative() && stato->opzioni.base.isValid())
        request.url = stato->opzioni.base.resolved(request.url);
    for (const auto& [name, value] : stato->opzioni.headers) {
        if (!velplat::firstHeader(request.headers, name))
            request.headers.append({name, value});
    }
    ProssimoHttp inizio = catena(stato, 0, cancel);
    velplat::HttpResponse answer = co_await inizio(std::move(request));
    co_return answer;
}

} // namespace vl
