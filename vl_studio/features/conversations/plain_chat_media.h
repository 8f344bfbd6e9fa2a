#pragma once
// Media that messages carry as a plain location ("media_url" with a "media_type" word): the
// absolute address, the media type, the bare blob references of media this device cannot open,
// and fetching the bytes of such an address with a client that carries no session.

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <optional>

namespace vl::conversations {

// The most a plain media address may send; a larger answer is cut off and fails.
inline constexpr qint64 kMaxPlainMediaBytes = 64LL * 1024 * 1024;

// "velblob:" and exactly 32 lower-case hex digits (trimmed).
bool eRiferimentoBlob(const std::optional<QString>& testo);
// The absolute address of a media location: an http(s) address as it is, anything else as a
// path on the back end's host; empty for none or a blob reference.
QString resolveChatMediaUrl(const std::optional<QString>& grezzo, const QString& apiBase);
// "image", "voice", "video", "file" or empty.
QString legacyMediaTypeOf(const nlohmann::ordered_json& riga);

// The bytes of a plain media address (the demo's own pictures while the demo runs). Throws for
// an address that is not http(s), an answer of 500 or more, no connection, 30 s without the
// whole answer, an answer over kMaxPlainMediaBytes, and (std::runtime_error "vecchio percorso
// media: stato N") any other status than 2xx or an empty body.
QCoro::Task<QByteArray> legacyChatMediaBytes(QString url);
// The bytes of a recorder's output address; none for anything but a non-empty 2xx answer.
QCoro::Task<std::optional<QByteArray>> readRecordingBlobBytes(QString url);

} // namespace vl::conversations
