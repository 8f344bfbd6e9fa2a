#pragma once
// The JSON pointer to an encrypted media blob that messages, envelopes and rows carry, and
// the ids of new media messages.

#include "platform/crypto/secret_bytes.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace vl {

inline constexpr qsizetype kMediaThumbnailMaxBytes = 8192;

struct MediaPointer {
    QString blobRef;
    velplat::SecretBytes cek;
    // SHA-256 of the whole stored blob.
    QByteArray sha256Ct;
    qint64 sizeCt = 0;
    qint64 plaintextLen = 0;
    // "image", "voice", "video" or "file".
    QString mediaType;
    QString mime = QStringLiteral("application/octet-stream");
    std::optional<qint64> durationMs;
    std::optional<qint64> width;
    std::optional<qint64> height;
    std::optional<QByteArray> thumb;
    QString caption;
    // "studio", "meta_inbound" or "migrated".
    QString origin = QStringLiteral("studio");
    std::optional<QDateTime> blobExpiresAt;

    // Throws MediaClientException (kind integrity, "POINTER_MALFORMED" or
    // "POINTER_UNSUPPORTED_SUITE").
    static MediaPointer fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
};

// A version 4 UUID in its usual 36-character text form, from the secure random source.
QString newClientMessageId();

} // namespace vl
