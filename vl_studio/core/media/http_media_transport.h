#pragma once
// The relay's blob calls ("/relay/blobs/...", through the back end's client with its session
// headers) and the object-store calls (a separate streaming client, addresses from the relay).
// Every failure is a MediaClientException.

#include "platform/http/http_types.h"
#include "vl_studio/core/media/http_oggetti_media.h"
#include "vl_studio/core/media/media_byte_source.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace vl {

class ApiClient;
class MediaClientException;

struct MediaUploadGrant {
    QString blobRef;
    QString uploadUrl;
    QList<QPair<QString, QString>> uploadHeaders;
};

struct MediaObjectResponse {
    int status = 0;
    std::unique_ptr<MediaByteSource> body;
};

// A failed transport call as a media failure: `code` is the call's own, the message is
// "stato <status>" when an answer came, else `messaggio`.
MediaClientException mediaHttpError(const QString& code, std::optional<int> status, const nlohmann::ordered_json& corpo,
                                    const QString& messaggio);

class HttpMediaTransport {
public:
    HttpMediaTransport(std::shared_ptr<ApiClient> api, std::shared_ptr<HttpOggettiMedia> oggetti);

    QCoro::Task<MediaUploadGrant> initUpload(QString mediaType, QByteArray sha256, qint64 storedSize);
    // Streams the file at `percorso`.
    QCoro::Task<> putObject(QString percorso, qint64 storedSize, QList<QPair<QString, QString>> headers, QString url);
    QCoro::Task<> commitUpload(QString blobRef, QByteArray sha256, qint64 storedSize);
    QCoro::Task<QString> downloadUrl(QString blobRef);
    // Statuses 200 and 206 with their body; "range" from `offset` when above 0.
    QCoro::Task<MediaObjectResponse> getObject(QString url, qint64 offset = 0);
    QCoro::Task<> ackBlob(QString blobRef);

private:
    QCoro::Task<nlohmann::ordered_json> relay(QString metodo, QString percorso, std::optional<nlohmann::ordered_json> corpo,
                                              QString codice);

    std::shared_ptr<ApiClient> m_api;
    std::shared_ptr<HttpOggettiMedia> m_oggetti;
};

} // namespace vl
