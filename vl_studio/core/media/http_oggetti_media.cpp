#include "vl_studio/core/media/http_oggetti_media.h"

#include "platform/http/http_transport_error.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <coroutine>
#include <optional>
#include <utility>

namespace vl {

namespace {

constexpr qint64 kPezzoOggetto = 1048576;
constexpr qsizetype kCorpoCaricatoMassimo = 65536;

// What the reply's signals share with the waiting coroutine; shared so a late signal never
// touches a finished frame.
struct ScambioOggetto {
    QPointer<QNetworkReply> reply;
    QTimer* connessione = nullptr; // child of the reply
    bool intestazioni = false;
    bool finito = false;
    std::optional<velplat::HttpTransportKind> interrottoCome;
    std::coroutine_handle<> attesa;

    void sveglia()
    {
        if (attesa)
            std::exchange(attesa, {}).resume();
    }
    void collegato()
    {
        if (connessione)
            connessione->stop();
    }
};

// Plain pointer member only: GCC 12 mishandles awaiters with non-trivial members.
struct AttesaScambio {
    ScambioOggetto* scambio;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { scambio->attesa = handle; }
    void await_resume() const noexcept {}
};

struct CancellaDopo {
    void operator()(QNetworkReply* reply) const { reply->deleteLater(); }
};

// Scheme, host, port and path only: a signed object-store address carries its grant in the query.
QString descriviOggetto(const QUrl& url, const char* cosa)
{
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString() + QStringLiteral(": ")
         + QString::fromLatin1(cosa);
}

velplat::HttpTransportKind tipoDiErrore(const ScambioOggetto& scambio, QNetworkReply::NetworkError errore)
{
    if (scambio.interrottoCome)
        return *scambio.interrottoCome;
    switch (errore) {
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError: return velplat::HttpTransportKind::ReceiveTimeout;
    case QNetworkReply::SslHandshakeFailedError: return velplat::HttpTransportKind::BadCertificate;
    default: return velplat::HttpTransportKind::ConnectionError;
    }
}

// Errors below the HTTP layer: with them there is no whole answer.
bool erroreDiTrasporto(QNetworkReply::NetworkError errore)
{
    return errore != QNetworkReply::NoError && errore < QNetworkReply::ContentAccessDenied;
}

std::shared_ptr<ScambioOggetto> seguiReply(QNetworkReply* reply, std::chrono::milliseconds limiteConnessione)
{
    auto scambio = std::make_shared<ScambioOggetto>();
    scambio->reply = reply;
    scambio->connessione = new QTimer(reply);
    scambio->connessione->setSingleShot(true);
    QObject::connect(scambio->connessione, &QTimer::timeout, reply, [scambio]() {
        scambio->interrottoCome = velplat::HttpTransportKind::ConnectionTimeout;
        if (scambio->reply)
            scambio->reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::socketStartedConnecting, reply,
                     [scambio, limiteConnessione]() { scambio->connessione->start(limiteConnessione); });
    QObject::connect(reply, &QNetworkReply::encrypted, reply, [scambio]() { scambio->collegato(); });
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [scambio](qint64 inviati, qint64) {
        if (inviati > 0)
            scambio->collegato();
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [scambio]() {
        scambio->collegato();
        scambio->intestazioni = true;
        scambio->sveglia();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [scambio]() { scambio->sveglia(); });
    QObject::connect(reply, &QNetworkReply::finished, reply, [scambio]() {
        scambio->collegato();
        scambio->finito = true;
        scambio->sveglia();
    });
    return scambio;
}

QNetworkRequest richiestaOggetto(const QUrl& url, const velplat::HttpHeaderList& intestazioni,
                                 std::chrono::milliseconds trasferimento)
{
    QNetworkRequest richiesta(url);
    for (const auto& [nome, valore] : intestazioni)
        richiesta.setRawHeader(nome, valore);
    richiesta.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    richiesta.setTransferTimeout(static_cast<int>(trasferimento.count()));
    return richiesta;
}

int statusDi(QNetworkReply& reply)
{
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// The body of a download, pulled from the reply as it arrives. The reply's read buffer is
// bounded, so a slow reader holds the sender back instead of filling memory.
class CorpoOggettoStream final : public MediaByteSource {
public:
    CorpoOggettoStream(std::unique_ptr<QNetworkReply, CancellaDopo> reply, std::shared_ptr<ScambioOggetto> scambio,
                       QUrl url)
        : m_reply(std::move(reply))
        , m_scambio(std::move(scambio))
        , m_url(std::move(url))
    {
    }

    QCoro::Task<std::optional<QByteArray>> next() override
    {
        while (!m_chiuso) {
            if (m_reply->bytesAvailable() > 0)
                co_return m_reply->read(kPezzoOggetto);
            if (m_scambio->finito) {
                m_chiuso = true;
                const QNetworkReply::NetworkError errore = m_reply->error();
                if (erroreDiTrasporto(errore) || m_scambio->interrottoCome) {
                    const velplat::HttpTransportKind tipo = tipoDiErrore(*m_scambio, errore);
                    throw velplat::HttpTransportError(tipo, descriviOggetto(m_url, "body interrupted"));
                }
                break;
            }
            co_await AttesaScambio{m_scambio.get()};
        }
        co_return std::nullopt;
    }

    void cancel() override
    {
        m_chiuso = true;
        // A reply that already failed (an error status) must not be aborted a second time.
        if (!m_scambio->finito && m_reply->error() == QNetworkReply::NoError)
            m_reply->abort();
    }

private:
    std::unique_ptr<QNetworkReply, CancellaDopo> m_reply;
    std::shared_ptr<ScambioOggetto> m_scambio;
    QUrl m_url;
    bool m_chiuso = false;
};

} // namespace

HttpOggettiMedia::HttpOggettiMedia(Guardia guardia, Limiti limiti)
    : m_guardia(std::move(guardia))
    , m_limiti(limiti)
    , m_rete(std::make_unique<QNetworkAccessManager>())
{
}

HttpOggettiMedia::~HttpOggettiMedia() = default;

void HttpOggettiMedia::controllaGuardia(const QUrl& url) const
{
    if (m_guardia && m_guardia())
        throw velplat::HttpTransportError(velplat::HttpTransportKind::Cancelled,
                                          QStringLiteral("prova_solo_nel_tuo_studio"));
    if (!url.isValid() || (url.scheme() != u"https" && url.scheme() != u"http"))
        throw velplat::HttpTransportError(velplat::HttpTransportKind::Unknown, QStringLiteral("address not usable"));
}

QCoro::Task<RispostaOggettoCaricato> HttpOggettiMedia::putFile(QUrl url, QString percorso, qint64 lunghezza,
                                                               velplat::HttpHeaderList intestazioni)
{
    controllaGuardia(url);
    QNetworkRequest richiesta = richiestaOggetto(url, intestazioni, m_limiti.trasferimento);
    if (!velplat::firstHeader(intestazioni, "content-length"))
        richiesta.setHeader(QNetworkRequest::ContentLengthHeader, lunghezza);
    auto file = std::make_unique<QFile>(percorso);
    if (!file->open(QIODevice::ReadOnly))
        throw velplat::HttpTransportError(velplat::HttpTransportKind::Unknown, QStringLiteral("upload file not readable"));
    std::unique_ptr<QNetworkReply, CancellaDopo> reply(m_rete->put(richiesta, file.get()));
    file.release()->setParent(reply.get());
    const std::shared_ptr<ScambioOggetto> scambio = seguiReply(reply.get(), m_limiti.connessione);
    while (!scambio->finito)
        co_await AttesaScambio{scambio.get()};
    const int status = statusDi(*reply);
    if (status == 0 || erroreDiTrasporto(reply->error()) || scambio->interrottoCome) {
        const velplat::HttpTransportKind tipo = tipoDiErrore(*scambio, reply->error());
        throw velplat::HttpTransportError(tipo, descriviOggetto(url, "no answer"));
    }
    RispostaOggettoCaricato risposta;
    risposta.status = status;
    risposta.corpo = reply->read(kCorpoCaricatoMassimo);
    co_return risposta;
}

QCoro::Task<RispostaOggettoStream> HttpOggettiMedia::get(QUrl url, velplat::HttpHeaderList intestazioni)
{
    controllaGuardia(url);
    const QNetworkRequest richiesta = richiestaOggetto(url, intestazioni, m_limiti.trasferimento);
    std::unique_ptr<QNetworkReply, CancellaDopo> reply(m_rete->get(richiesta));
    reply->setReadBufferSize(4 * kPezzoOggetto);
    const std::shared_ptr<ScambioOggetto> scambio = seguiReply(reply.get(), m_limiti.connessione);
    // A redirect also announces headers: wait for a final status.
    while (!scambio->finito && (!scambio->intestazioni || statusDi(*reply) == 0 || statusDi(*reply) / 100 == 3)) {
        scambio->intestazioni = false;
        co_await AttesaScambio{scambio.get()};
    }
    const int status = statusDi(*reply);
    if (status == 0 || (scambio->finito && (erroreDiTrasporto(reply->error()) || scambio->interrottoCome))) {
        const velplat::HttpTransportKind tipo = tipoDiErrore(*scambio, reply->error());
        throw velplat::HttpTransportError(tipo, descriviOggetto(url, "no answer"));
    }
    RispostaOggettoStream risposta;
    risposta.status = status;
    risposta.corpo = std::make_unique<CorpoOggettoStream>(std::move(reply), scambio, url);
    co_return risposta;
}

} // namespace vl
