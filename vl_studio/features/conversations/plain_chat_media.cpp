#include "vl_studio/features/conversations/plain_chat_media.h"

#include "vl_studio/features/conversations/conversation_records.h"

#include "vl_studio/core/demo/http_con_guardia.h"
#include "vl_studio/core/demo/media_della_prova.h"

#include "platform/http/http_cancel_token.h"

#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <memory>
#include <stdexcept>

namespace vl::conversations {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

bool eRiferimentoBlob(const std::optional<QString>& testo)
{
    static const QRegularExpression forma(QStringLiteral("^velblob:[0-9a-f]{32}$"));
    return forma.match(testo.value_or(QString()).trimmed()).hasMatch();
}

namespace {

bool inizia(const QString& testo, const char* prefisso)
{
    return testo.startsWith(QLatin1String(prefisso));
}

} // namespace

QString resolveChatMediaUrl(const std::optional<QString>& grezzo, const QString& apiBase)
{
    const QString testo = grezzo.value_or(QString()).trimmed();
    if (testo.isEmpty() || eRiferimentoBlob(testo))
        return QString();
    if (inizia(testo, "https://") || inizia(testo, "http://"))
        return testo;
    if (inizia(testo, "//"))
        return QStringLiteral("https:") + testo;
    // Anything else is a path on the back end's host, whatever it looks like ("file:..." too).
    if (!inizia(testo, "/"))
        return resolveChatMediaUrl(QLatin1Char('/') + testo, apiBase);
    const QUrl base(apiBase, QUrl::StrictMode);
    if (!base.isValid() || base.scheme().isEmpty() || base.host().isEmpty())
        return testo;
    QString host = base.host();
    if (host.startsWith(QStringLiteral("api.")) && (inizia(testo, "/downloads/") || inizia(testo, "/media/")))
        host = host.mid(4);
    return base.scheme() + QStringLiteral("://") + host + testo;
}

QString legacyMediaTypeOf(const Json& riga)
{
    const QString url = rigaTesto(riga, "media_url").trimmed();
    const QString tipo = rigaTesto(riga, "media_type").trimmed().toLower();
    if (eRiferimentoBlob(url) || (url.isEmpty() && tipo.isEmpty()))
        return QString();
    if (tipo.startsWith(QStringLiteral("image")))
        return QStringLiteral("image");
    if (tipo.startsWith(QStringLiteral("audio")) || tipo == QStringLiteral("voice") || tipo == QStringLiteral("ptt"))
        return QStringLiteral("voice");
    if (tipo.startsWith(QStringLiteral("video")))
        return QStringLiteral("video");
    if (!tipo.isEmpty())
        return QStringLiteral("file");
    const QString minuscolo = url.toLower();
    for (const char* estensione : {".jpg", ".jpeg", ".png", ".gif", ".webp"}) {
        if (minuscolo.endsWith(QLatin1String(estensione)))
            return QStringLiteral("image");
    }
    if (minuscolo.contains(QStringLiteral("/downloads/")) || minuscolo.contains(QStringLiteral("/media/")))
        return QStringLiteral("image");
    for (const char* estensione : {".ogg", ".opus", ".m4a", ".aac", ".mp3", ".wav"}) {
        if (minuscolo.endsWith(QLatin1String(estensione)))
            return QStringLiteral("voice");
    }
    return QStringLiteral("file");
}

namespace {

bool indirizzoWeb(const QUrl& url)
{
    return url.isValid() && (url.scheme() == QStringLiteral("https") || url.scheme() == QStringLiteral("http"))
        && !url.host().isEmpty();
}

ClientHttp& clientMedia()
{
    static const std::unique_ptr<ClientHttp> client = [] {
        OpzioniHttp opzioni;
        opzioni.timeouts.connect = 25s;
        opzioni.timeouts.receive = 90s;
        return httpConGuardia(opzioni);
    }();
    return *client;
}

ClientHttp& clientRegistrazioni()
{
    static const std::unique_ptr<ClientHttp> client = [] {
        OpzioniHttp opzioni;
        opzioni.timeouts.receive = 30s;
        return httpConGuardia(opzioni);
    }();
    return *client;
}

} // namespace

QCoro::Task<QByteArray> legacyChatMediaBytes(QString url)
{
    if (std::optional<QByteArray> dellaProva = co_await byteDellaProva(url))
        co_return *dellaProva;
    const QUrl indirizzo(url);
    if (!indirizzoWeb(indirizzo))
        throw std::runtime_error("vecchio percorso media: indirizzo non web");
    ClientHttp& client = clientMedia();
    velplat::HttpRequest richiesta = client.request("GET", indirizzo);
    richiesta.timeouts.receive = 28s;
    richiesta.maxBodyBytes = kMaxPlainMediaBytes;
    // The whole request is given up after 30 s, however the answer trickles in.
    velplat::HttpCancelToken annulla;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, [annulla]() mutable { annulla.cancel(); });
    limite.start(30s);
    const velplat::HttpResponse risposta = co_await client.send(std::move(richiesta), annulla);
    limite.stop();
    if (risposta.status < 200 || risposta.status > 299 || risposta.body.isEmpty())
        throw std::runtime_error("vecchio percorso media: stato " + std::to_string(risposta.status));
    co_return risposta.body;
}

QCoro::Task<std::optional<QByteArray>> readRecordingBlobBytes(QString url)
{
    const QUrl indirizzo(url);
    if (url.isEmpty() || !indirizzoWeb(indirizzo))
        co_return std::nullopt;
    try {
        ClientHttp& client = clientRegistrazioni();
        velplat::HttpRequest richiesta = client.request("GET", indirizzo);
        richiesta.maxBodyBytes = kMaxPlainMediaBytes;
        const velplat::HttpResponse risposta = co_await client.send(std::move(richiesta));
        if (risposta.status < 200 || risposta.status > 299 || risposta.body.isEmpty())
            co_return std::nullopt;
        co_return risposta.body;
    } catch (...) {
        co_return std::nullopt;
    }
}

} // namespace vl::conversations
