#pragma once
// Moves media between this device and the relay's blob store. Sending seals the content into a
// padded VELBLOB1 blob under a fresh key in a temporary file, uploads it to the address the
// relay grants, commits it, keeps the plaintext in the media cache and returns the message
// whose pointer lets a recipient fetch it. Fetching downloads the stored blob (resuming a
// partial download with a byte range), checks it against the pointer and decrypts it into the
// cache. Neither direction holds a whole sealed blob in memory.

#include "vl_studio/core/media/http_media_transport.h"
#include "vl_studio/core/media/media_download_machine.h"
#include "vl_studio/core/media/media_pointer.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace vl {

class IoMediaFileSystem;
class MediaCache;
class VelblobWriter;

// Media content held in memory.
struct BytesMediaSource {
    QByteArray bytes;

    qint64 length() const { return bytes.size(); }
    std::unique_ptr<MediaByteSource> openRead() const;
};

// What sendMedia returns; the conversations core sends it on.
struct MediaMessage {
    int version = 1;
    QString kind = QStringLiteral("media");
    QString clientMessageId;
    QDateTime sentAt;
    MediaPointer pointer;

    // The body the conversations core sends to the back end: "v", "kind", "client_msg_id",
    // "sent_at" (UTC, ISO-8601) and "media" (the pointer).
    nlohmann::ordered_json toJson() const;
};

// An incremental SHA-256 of a sealed blob.
class StreamingSha256 {
public:
    StreamingSha256();
    void add(const QByteArray& bytes);
    // The 32-byte digest; MediaClientException integrity "SHA256_NOT_PRODUCED" when none came out.
    QByteArray close();

private:
    QCryptographicHash m_hash;
};

class EncryptedMediaClient {
public:
    // Called with the bytes received so far and the stored size.
    using Progress = std::function<void(qint64 received, qint64 total)>;

    EncryptedMediaClient(std::shared_ptr<HttpMediaTransport> transport, std::shared_ptr<MediaCache> cache,
                         std::shared_ptr<IoMediaFileSystem> fileSystem);

    // `mediaType` is "image", "voice", "video" or "file"; `thumb` PNG bytes of at most 8,192.
    QCoro::Task<MediaMessage> sendMedia(QString mediaType, QString mime, BytesMediaSource source,
                                        std::optional<QByteArray> thumb = std::nullopt);
    // Returns once the content is in the media cache. A download cut short stays on disk and
    // the next fetch of the same pointer resumes it; callers run one fetch per pointer at a time.
    QCoro::Task<> fetchMedia(MediaPointer pointer, Progress onProgress = {});
    // One attempt driven through `machine`; the status after it.
    QCoro::Task<MediaDownloadStatus> fetchWithMachine(std::shared_ptr<MediaDownloadMachine> machine,
                                                      MediaPointer pointer);

private:
    struct Sigillato {
        std::shared_ptr<VelblobWriter> writer;
        QByteArray sha256;
    };
    QCoro::Task<Sigillato> sigillaInFile(const BytesMediaSource& source, QString percorso);
    QCoro::Task<> scaricaNellaCache(const MediaPointer& pointer, const Progress& onProgress);

    std::shared_ptr<HttpMediaTransport> m_transport;
    std::shared_ptr<MediaCache> m_cache;
    std::shared_ptr<IoMediaFileSystem> m_fs;
};

} // namespace vl
