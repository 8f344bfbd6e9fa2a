#include "vl_studio/features/conversations/chat_media.h"

#include "vl_studio/features/conversations/conversation_records.h"
#include "vl_studio/features/conversations/plain_chat_media.h"

#include "vl_studio/core/envelopes_provider/media_providers.h"
#include "vl_studio/core/media/encrypted_media_client.h"
#include "vl_studio/core/media/media_cache.h"

#include "vel_kit/i18n/s.h"

#include "platform/state/ref.h"

namespace vl::conversations {

using Json = nlohmann::ordered_json;

std::optional<MediaPointer> mediaPointerFromRow(const Json& riga)
{
    if (!riga.is_object())
        return std::nullopt;
    const auto media = riga.find("media");
    if (media == riga.end())
        return std::nullopt;
    Json mappa;
    if (media->is_object()) {
        mappa = *media;
    } else if (media->is_string()) {
        const std::string& testo = media->get_ref<const std::string&>();
        const auto inizio = testo.find_first_not_of(" \t\r\n");
        if (inizio == std::string::npos || testo[inizio] != '{')
            return std::nullopt;
        mappa = Json::parse(testo, nullptr, false);
        if (!mappa.is_object())
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    try {
        return MediaPointer::fromJson(mappa);
    } catch (const MediaClientException&) {
        return std::nullopt;
    }
}

ChatMediaSource ChatMediaSource::fromRow(const Json& riga, const QString& apiBase)
{
    if (std::optional<MediaPointer> pointer = mediaPointerFromRow(riga))
        return ChatMediaSource{std::move(pointer), QString(), QString()};
    const std::optional<QString> url = rigaHa(riga, "media_url") ? std::optional<QString>(rigaTesto(riga, "media_url")) : std::nullopt;
    return ChatMediaSource{std::nullopt, resolveChatMediaUrl(url, apiBase), legacyMediaTypeOf(riga)};
}

std::vector<ChatMediaSource> ChatMediaSource::fromLegacyUrls(const QStringList& urls, const QString& apiBase)
{
    std::vector<ChatMediaSource> sorgenti;
    for (const QString& url : urls) {
        const QString risolto = resolveChatMediaUrl(url, apiBase);
        if (!risolto.isEmpty())
            sorgenti.push_back(ChatMediaSource{std::nullopt, risolto, QStringLiteral("image")});
    }
    return sorgenti;
}

QString chatMediaTypeOf(const Json& riga)
{
    if (const std::optional<MediaPointer> pointer = mediaPointerFromRow(riga))
        return pointer->mediaType;
    return legacyMediaTypeOf(riga);
}

bool studioMessageShowsImage(const Json& riga)
{
    return chatMediaTypeOf(riga) == QStringLiteral("image");
}

bool mediaPromessoNonApribile(const Json& riga)
{
    return !mediaPointerFromRow(riga) && eRiferimentoBlob(rigaTesto(riga, "media_url"));
}

QString mediaFileSuffix(const QString& mime)
{
    static const QHash<QString, QString> suffissi = {
        {QStringLiteral("image/jpeg"), QStringLiteral(".jpg")}, {QStringLiteral("image/jpg"), QStringLiteral(".jpg")},
        {QStringLiteral("image/png"), QStringLiteral(".png")},  {QStringLiteral("image/gif"), QStringLiteral(".gif")},
        {QStringLiteral("image/webp"), QStringLiteral(".webp")}, {QStringLiteral("audio/mp4"), QStringLiteral(".m4a")},
        {QStringLiteral("audio/m4a"), QStringLiteral(".m4a")},  {QStringLiteral("audio/mpeg"), QStringLiteral(".mp3")},
        {QStringLiteral("audio/ogg"), QStringLiteral(".ogg")},  {QStringLiteral("audio/opus"), QStringLiteral(".ogg")},
        {QStringLiteral("audio/wav"), QStringLiteral(".wav")},  {QStringLiteral("audio/x-wav"), QStringLiteral(".wav")},
        {QStringLiteral("video/mp4"), QStringLiteral(".mp4")},
    };
    return suffissi.value(mime.trimmed().toLower());
}

namespace {

MediaUserMessage messaggio(const char* codice, const QString& testo)
{
    const QString code = QString::fromLatin1(codice);
    return MediaUserMessage{code, QStringLiteral("media.download.") + code, testo};
}

MediaUserMessage negato(std::optional<MediaFailureKind> motivo)
{
    switch (motivo.value_or(MediaFailureKind::denied)) {
    case MediaFailureKind::unsupported:
        return messaggio("unsupported", QStringLiteral("Su questa piattaforma i media cifrati non si possono aprire"));
    case MediaFailureKind::keyUnavailable:
        return messaggio("key_unavailable", QStringLiteral("Le chiavi non sono disponibili su questo dispositivo: i media cifrati restano chiusi"));
    case MediaFailureKind::tooBig:
        return messaggio("too_big", QStringLiteral("Troppo grande per aprirsi qui: aprilo dall'app del telefono"));
    case MediaFailureKind::rejected:
        return messaggio("rejected", QStringLiteral("Il server ha rifiutato la richiesta"));
    default:
        return messaggio("denied", QStringLiteral("Non hai accesso a questo file"));
    }
}

MediaUserMessage reteEsaurita()
{
    return messaggio("retry_net_exhausted", QStringLiteral("Non riesco a scaricarlo: controlla la rete e riprova"));
}

MediaUserMessage daScaricare()
{
    return messaggio("pending", QStringLiteral("Tocca per scaricare"));
}

MediaUserMessage danneggiato()
{
    return messaggio("corrupt", QStringLiteral("File danneggiato — chiedi di rimandarlo"));
}

MediaUserMessage scaduto()
{
    return messaggio("expired", QStringLiteral("Non è più disponibile sul server (30 giorni)"));
}

} // namespace

MediaUserMessage mediaDownloadMessage(const MediaDownloadStatus& status)
{
    switch (status.state) {
    case MediaDownloadState::pending: return daScaricare();
    case MediaDownloadState::fetching: return messaggio("fetching", QStringLiteral("Scarico in corso…"));
    case MediaDownloadState::ok: return messaggio("ok", QString());
    case MediaDownloadState::retryNet:
        return status.netAttempts <= 5 ? messaggio("retry_net", QStringLiteral("Riprovo…")) : reteEsaurita();
    case MediaDownloadState::retryIntegrity: return messaggio("retry_integrity", QStringLiteral("Riprovo…"));
    case MediaDownloadState::corrupt: return danneggiato();
    case MediaDownloadState::expired: return scaduto();
    case MediaDownloadState::denied: return negato(status.failure);
    }
    return daScaricare();
}

MediaUserMessage chatMediaFailureMessage(MediaFailureKind kind)
{
    switch (kind) {
    case MediaFailureKind::network: return reteEsaurita();
    case MediaFailureKind::integrity: return danneggiato();
    case MediaFailureKind::expired: return scaduto();
    case MediaFailureKind::missing: return daScaricare();
    default: return negato(kind);
    }
}

MediaUserMessage mediaAuthorizeDeviceMessage()
{
    return messaggio("autorizza_dispositivo", QStringLiteral("Autorizza questo dispositivo"));
}

QString chatMediaMessageText(const MediaUserMessage& messaggio)
{
    const QString testo = S::current().t(messaggio.key);
    return testo == messaggio.key ? messaggio.fallbackText : testo;
}

EncryptedChatMediaResolver::EncryptedChatMediaResolver(std::shared_ptr<EncryptedMediaClient> client,
                                                       std::shared_ptr<MediaCache> cache)
    : m_client(std::move(client))
    , m_cache(std::move(cache))
{
}

QCoro::Task<> EncryptedChatMediaResolver::ensure(MediaPointer pointer)
{
    co_await m_client->fetchMedia(std::move(pointer));
}

QCoro::Task<MediaDownloadStatus> EncryptedChatMediaResolver::download(std::shared_ptr<MediaDownloadMachine> machine,
                                                                      MediaPointer pointer)
{
    co_return co_await m_client->fetchWithMachine(std::move(machine), std::move(pointer));
}

QCoro::Task<QByteArray> EncryptedChatMediaResolver::bytes(MediaPointer pointer)
{
    co_return co_await m_cache->readBytes(pointer.blobRef);
}

QCoro::Task<QString> EncryptedChatMediaResolver::localPath(MediaPointer pointer)
{
    const QString suffisso = mediaFileSuffix(pointer.mime);
    co_return co_await m_cache->materializeShared(pointer.blobRef, suffisso);
}

QCoro::Task<bool> EncryptedChatMediaResolver::isDownloaded(MediaPointer pointer)
{
    co_return co_await m_cache->contains(pointer.blobRef);
}

const velplat::Provider<std::shared_ptr<ChatMediaResolver>> chatMediaResolverProvider(
    QStringLiteral("chat_media_resolver"), [](velplat::Ref& ref) -> std::shared_ptr<ChatMediaResolver> {
        return std::make_shared<EncryptedChatMediaResolver>(ref.read(encryptedMediaClientProvider),
                                                            ref.read(mediaCacheProvider));
    });

QCoro::Task<QString> chatMediaLocalFile(std::shared_ptr<ChatMediaResolver> resolver, MediaPointer pointer)
{
    co_await resolver->ensure(pointer);
    co_return co_await resolver->localPath(std::move(pointer));
}

} // namespace vl::conversations
