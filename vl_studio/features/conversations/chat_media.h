#pragma once
// The media of one message row as one value every media view takes, the one door from a media
// pointer to bytes or a local file, and the user message of every download state and failure.
//
//   const auto source = vl::conversations::ChatMediaSource::fromRow(row, client->baseUrl());
//   if (source.pointer) co_await resolver->ensure(*source.pointer);

#include "vl_studio/core/media/media_client_exception.h"
#include "vl_studio/core/media/media_download_machine.h"
#include "vl_studio/core/media/media_pointer.h"

#include "platform/state/provider.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

namespace vl {
class EncryptedMediaClient;
class MediaCache;
} // namespace vl

namespace vl::conversations {

struct ChatMediaSource {
    std::optional<MediaPointer> pointer;
    QString legacyUrl;  // absolute; empty with a pointer
    QString legacyType; // "image", "voice", "video", "file" or empty; empty with a pointer

    static ChatMediaSource fromRow(const nlohmann::ordered_json& riga, const QString& apiBase);
    // One image source per URL that resolves to an address.
    static std::vector<ChatMediaSource> fromLegacyUrls(const QStringList& urls, const QString& apiBase);

    QString mediaType() const { return pointer ? pointer->mediaType : legacyType; }
    // What media views compare to notice they were given other media.
    QString key() const { return pointer ? pointer->blobRef : legacyUrl; }
    bool isEmpty() const { return !pointer && legacyUrl.isEmpty(); }
    bool hasMedia() const { return !isEmpty(); }
};

// The row's encrypted media pointer ("media" as an object or its JSON text); none for anything
// unreadable or unsupported.
std::optional<MediaPointer> mediaPointerFromRow(const nlohmann::ordered_json& riga);
QString chatMediaTypeOf(const nlohmann::ordered_json& riga);
bool studioMessageShowsImage(const nlohmann::ordered_json& riga);
// The row announces encrypted media (a bare blob reference) that this device cannot open.
bool mediaPromessoNonApribile(const nlohmann::ordered_json& riga);

// ".jpg", ".png", ".m4a"... for a MIME type; empty when unknown.
QString mediaFileSuffix(const QString& mime);

struct MediaUserMessage {
    QString code;
    QString key; // "media.download.<code>"
    QString fallbackText;
    bool operator==(const MediaUserMessage&) const = default;
};
MediaUserMessage mediaDownloadMessage(const MediaDownloadStatus& status);
// For a failure met outside a download (opening, saving, playing).
MediaUserMessage chatMediaFailureMessage(MediaFailureKind kind);
// The label of the device authorisation button of the media overlay.
MediaUserMessage mediaAuthorizeDeviceMessage();
// The current language's text of the message, else its built-in text.
QString chatMediaMessageText(const MediaUserMessage& messaggio);

class ChatMediaResolver {
public:
    virtual ~ChatMediaResolver() = default;
    // Downloads, checks and decrypts into the media cache unless it is there already.
    virtual QCoro::Task<> ensure(MediaPointer pointer) = 0;
    // One attempt through the machine; never throws.
    virtual QCoro::Task<MediaDownloadStatus> download(std::shared_ptr<MediaDownloadMachine> machine,
                                                      MediaPointer pointer) = 0;
    // The decrypted content; throws MediaClientException (kind missing when not downloaded).
    virtual QCoro::Task<QByteArray> bytes(MediaPointer pointer) = 0;
    // A decrypted copy in the temporary folder, reused by later calls.
    virtual QCoro::Task<QString> localPath(MediaPointer pointer) = 0;
    virtual QCoro::Task<bool> isDownloaded(MediaPointer pointer) = 0;
};

class EncryptedChatMediaResolver final : public ChatMediaResolver {
public:
    EncryptedChatMediaResolver(std::shared_ptr<EncryptedMediaClient> client, std::shared_ptr<MediaCache> cache);
    QCoro::Task<> ensure(MediaPointer pointer) override;
    QCoro::Task<MediaDownloadStatus> download(std::shared_ptr<MediaDownloadMachine> machine, MediaPointer pointer) override;
    QCoro::Task<QByteArray> bytes(MediaPointer pointer) override;
    QCoro::Task<QString> localPath(MediaPointer pointer) override;
    QCoro::Task<bool> isDownloaded(MediaPointer pointer) override;

private:
    std::shared_ptr<EncryptedMediaClient> m_client;
    std::shared_ptr<MediaCache> m_cache;
};

extern const velplat::Provider<std::shared_ptr<ChatMediaResolver>> chatMediaResolverProvider;

// ensure, then localPath: for opening in another application and for audio playback.
QCoro::Task<QString> chatMediaLocalFile(std::shared_ptr<ChatMediaResolver> resolver, MediaPointer pointer);

} // namespace vl::conversations
