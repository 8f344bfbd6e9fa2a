#include "platform/http/http_sender.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <coroutine>
#include <memory>
#include <optional>
#include <utility>

namespace velplat {

namespace {

enum class Phase { Sending, Receiving };

// What the reply's signals, the timers and the cancel token share with the waiting coroutine.
// Held by shared pointers so a late signal never touches a finished frame.
//
// Qt tells when a new connection starts (socketStartedConnecting) and, for TLS, when it is up
// (encrypted), but not when a plain connection is up or a bodiless request was written. So the
// connect limit runs from the start of a new connection until TLS is up, the body starts
// flowing or the answer starts; the send limit runs from the start until the body is written;
// the receive limit runs from then (from the start for a bodiless request) and again after
// every chunk of the answer.
struct Exchange {
    QPointer<QNetworkReply> reply;
    QTimer* connectTimer = nullptr; // children of the reply
    QTimer* phaseTimer = nullptr;
    HttpTimeouts timeouts;
    Phase phase = Phase::Sending;
    std::optional<HttpTransportKind> abortedAs;
    bool finished = false;
    std::coroutine_handle<> waiter;

    void connected() { connectTimer->stop(); }

    void receiving()
    {
        connected();
        phase = Phase::Receiving;
        phaseTimer->start(timeouts.receive);
    }

    void abortAs(HttpTransportKind kind)
    {
        if (finished)
            return;
        if (!abortedAs)
            abortedAs = kind;
        if (reply)
            reply->abort();
    }

    void wake()
    {
        finished = true;
        if (waiter)
            std::exchange(waiter, {}).resume();
    }
};

// Plain pointer member only: GCC 12 mishandles awaiters with non-trivial members.
struct FinishedAwaiter {
    Exchange* exchange;

    bool await_ready() const noexcept { return exchange->finished; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { exchange->waiter = handle; }
    void await_resume() const noexcept {}
};

struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

HttpTransportKind timeoutOf(Phase phase)
{
    return phase == Phase::Sending ? HttpTransportKind::SendTimeout : HttpTransportKind::ReceiveTimeout;
}

HttpTransportKind kindOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::SslHandshakeFailedError: return HttpTransportKind::BadCertificate;
    case QNetworkReply::OperationCanceledError: return HttpTransportKind::Cancelled;
    case QNetworkReply::TimeoutError: return HttpTransportKind::ReceiveTimeout;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::UnknownNetworkError:
        return HttpTransportKind::ConnectionError;
    default: break;
    }
    if (error >= QNetworkReply::ProxyConnectionRefusedError && error <= QNetworkReply::UnknownProxyError)
        return HttpTransportKind::ConnectionError;
    return HttpTransportKind::Unknown;
}

// Errors below the HTTP layer: with them a status, if any, does not make a whole answer.
bool isTransportError(QNetworkReply::NetworkError error)
{
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

// Method, scheme, host, port and path only: a query may carry a ticket, and Qt's error
// strings repeat the whole address.
QString describe(const HttpRequest& request, const char* what)
{
    const QString where = request.url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
                              .toString(QUrl::FullyEncoded);
    return QStringLiteral("%1 %2: %3").arg(QString::fromLatin1(request.method), where, QString::fromLatin1(what));
}

const char* phraseOf(HttpTransportKind kind)
{
    switch (kind) {
    case HttpTransportKind::ConnectionTimeout: return "connection timed out";
    case HttpTransportKind::SendTimeout: return "sending timed out";
    case HttpTransportKind::ReceiveTimeout: return "no answer in time";
    case HttpTransportKind::BadCertificate: return "certificate refused";
    case HttpTransportKind::Cancelled: return "cancelled";
    case HttpTransportKind::ConnectionError: return "server not reachable";
    case HttpTransportKind::TooLarge: return "answer too large";
    case HttpTransportKind::Unknown: break;
    }
    return "transfer failed";
}

} // namespace

QCoro::Task<HttpResponse> sendHttp(QNetworkAccessManager& network, HttpRequest request, HttpCancelToken cancel)
{
    if (cancel.isCancelled())
        throw HttpTransportError(HttpTransportKind::Cancelled, describe(request, "cancelled before sending"));

    QNetworkRequest networkRequest(request.url);
    for (const auto& [name, value] : request.headers)
        networkRequest.setRawHeader(name, value);
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                request.redirects == HttpRedirects::SameOrigin
                                    ? QNetworkRequest::SameOriginRedirectPolicy
                                    : QNetworkRequest::ManualRedirectPolicy);

    auto exchange = std::make_shared<Exchange>();
    exchange->timeouts = request.timeouts;
    QNetworkReply* reply = network.sendCustomRequest(networkRequest, request.method, request.body);
    const std::unique_ptr<QNetworkReply, DeleteLater> owner(reply);
    exchange->reply = reply;
    exchange->connectTimer = new QTimer(reply);
    exchange->connectTimer->setSingleShot(true);
    exchange->phaseTimer = new QTimer(reply);
    exchange->phaseTimer->setSingleShot(true);

    QObject::connect(exchange->connectTimer, &QTimer::timeout, reply,
                     [exchange]() { exchange->abortAs(HttpTransportKind::ConnectionTimeout); });
    QObject::connect(exchange->phaseTimer, &QTimer::timeout, reply,
                     [exchange]() { exchange->abortAs(timeoutOf(exchange->phase)); });
    QObject::connect(reply, &QNetworkReply::socketStartedConnecting, reply,
                     [exchange]() { exchange->connectTimer->start(exchange->timeouts.connect); });
    QObject::connect(reply, &QNetworkReply::encrypted, reply, [exchange]() { exchange->connected(); });
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [exchange](qint64 sent, qint64 total) {
        if (sent <= 0 || exchange->phase != Phase::Sending)
            return;
        exchange->connected();
        if (sent >= total)
            exchange->receiving();
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [exchange]() { exchange->receiving(); });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [exchange]() { exchange->receiving(); });
    if (request.maxBodyBytes) {
        const qint64 limite = *request.maxBodyBytes;
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [exchange, limite](qint64 received, qint64 total) {
            if (received > limite || total > limite)
                exchange->abortAs(HttpTransportKind::TooLarge);
        });
    }
    // Resumed from the event loop, never inside abort() or a timer's own signal.
    QObject::connect(reply, &QNetworkReply::finished, reply, [exchange]() { exchange->wake(); }, Qt::QueuedConnection);

    const std::weak_ptr<Exchange> weak = exchange;
    const int subscription = cancel.subscribe([weak]() {
        if (const auto locked = weak.lock())
            locked->abortAs(HttpTransportKind::Cancelled);
    });
    if (request.body.isEmpty())
        exchange->receiving();
    else
        exchange->phaseTimer->start(exchange->timeouts.send);

    FinishedAwaiter awaiter{exchange.get()};
    co_await awaiter;

    cancel.unsubscribe(subscription);
    exchange->connectTimer->stop();
    exchange->phaseTimer->stop();

    if (exchange->abortedAs)
        throw HttpTransportError(*exchange->abortedAs, describe(request, phraseOf(*exchange->abortedAs)));

    const QNetworkReply::NetworkError error = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || isTransportError(error)) {
        const HttpTransportKind kind = kindOf(error);
        throw HttpTransportError(kind, describe(request, phraseOf(kind)));
    }

    HttpResponse response;
    response.status = status.toInt();
    response.headers = reply->rawHeaderPairs();
    response.body = reply->readAll();
    co_return response;
}

} // namespace velplat
