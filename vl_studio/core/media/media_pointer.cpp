#include "vl_studio/core/media/media_pointer.h"

#include "platform/crypto/secure_random.h"
#include "vl_studio/core/devices/base64_rigoroso.h"
#include "vl_studio/core/media/media_client_exception.h"

#include <QStringList>

#include <cmath>

namespace vl {

namespace {

[[noreturn]] void puntatoreMalformato(const QString& message, const char* code = "POINTER_MALFORMED")
{
    throw MediaClientException(MediaFailureKind::integrity, QString::fromLatin1(code), message);
}

// A JSON number truncated to an integer; nothing for anything else (or a value no 64-bit
// integer holds).
std::optional<qint64> interoDa(const nlohmann::ordered_json* value)
{
    if (!value || !value->is_number())
        return std::nullopt;
    if (value->is_number_float()) {
        const double number = std::trunc(value->get<double>());
        if (!std::isfinite(number) || number < -9.2e18 || number > 9.2e18)
            return std::nullopt;
        return qint64(number);
    }
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        if (number > std::uint64_t(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(number);
    }
    return value->get<qint64>();
}

const nlohmann::ordered_json* campo(const nlohmann::ordered_json& json, const char* key)
{
    const auto it = json.find(key);
    return it == json.end() ? nullptr : &*it;
}

std::optional<QString> testoDa(const nlohmann::ordered_json* value)
{
    if (!value || !value->is_string())
        return std::nullopt;
    return QString::fromStdString(value->get<std::string>());
}

QByteArray chiave32(const nlohmann::ordered_json& json, const char* key)
{
    const QString name = QString::fromLatin1(key);
    const auto text = testoDa(campo(json, key));
    if (!text || text->isEmpty())
        puntatoreMalformato(QStringLiteral("campo %1 mancante").arg(name));
    const auto bytes = daBase64(*text);
    if (!bytes)
        puntatoreMalformato(QStringLiteral("campo %1 non è base64").arg(name));
    if (bytes->size() != 32)
        puntatoreMalformato(QStringLiteral("campo %1 di %2 byte, attesi 32").arg(name).arg(bytes->size()));
    return *bytes;
}

qint64 numeroRichiesto(const nlohmann::ordered_json& json, const char* key)
{
    const auto number = interoDa(campo(json, key));
    // A negative size is as meaningless as a missing one.
    if (!number || *number < 0)
        puntatoreMalformato(QStringLiteral("campo %1 mancante o non numerico").arg(QString::fromLatin1(key)));
    return *number;
}

const QStringList kMediaTypes = {QStringLiteral("image"), QStringLiteral("voice"), QStringLiteral("video"),
                                 QStringLiteral("file")};
const QStringList kOrigins = {QStringLiteral("studio"), QStringLiteral("meta_inbound"), QStringLiteral("migrated")};

} // namespace

MediaPointer MediaPointer::fromJson(const nlohmann::ordered_json& json)
{
    if (!json.is_object())
        puntatoreMalformato(QStringLiteral("blob_ref mancante"));
    MediaPointer pointer;
    const auto blobRef = testoDa(campo(json, "blob_ref"));
    if (!blobRef || blobRef->isEmpty())
        puntatoreMalformato(QStringLiteral("blob_ref mancante"));
    pointer.blobRef = *blobRef;

    const auto* suiteValue = campo(json, "suite");
    if (suiteValue && suiteValue->is_number()) {
        const auto suite = interoDa(suiteValue);
        if (suite != 1) {
            const QString shown = suite ? QString::number(*suite) : QString::fromStdString(suiteValue->dump());
            puntatoreMalformato(QStringLiteral("suite %1 non supportata da questa versione").arg(shown), "POINTER_UNSUPPORTED_SUITE");
        }
    }

    const auto thumbText = testoDa(campo(json, "thumb"));
    if (thumbText && !thumbText->isEmpty()) {
        const auto thumb = daBase64(*thumbText);
        if (!thumb)
            puntatoreMalformato(QStringLiteral("campo thumb non è base64"));
        if (thumb->size() > kMediaThumbnailMaxBytes)
            puntatoreMalformato(QStringLiteral("miniatura di %1 byte, tetto 8192").arg(thumb->size()));
        pointer.thumb = *thumb;
    }

    const QString mediaType = testoDa(campo(json, "media_type")).value_or(QString());
    if (!kMediaTypes.contains(mediaType))
        puntatoreMalformato(QStringLiteral("media_type \"%1\" non riconosciuto").arg(mediaType));
    pointer.mediaType = mediaType;

    pointer.cek = velplat::SecretBytes::copyOf(chiave32(json, "cek"));
    pointer.sha256Ct = chiave32(json, "sha256_ct");
    pointer.sizeCt = numeroRichiesto(json, "size_ct");
    pointer.plaintextLen = numeroRichiesto(json, "plaintext_len");

    pointer.mime = testoDa(campo(json, "mime")).value_or(QStringLiteral("application/octet-stream"));
    pointer.durationMs = interoDa(campo(json, "duration_ms"));
    pointer.width = interoDa(campo(json, "width"));
    pointer.height = interoDa(campo(json, "height"));
    pointer.caption = testoDa(campo(json, "caption")).value_or(QString());
    const QString origin = testoDa(campo(json, "origin")).value_or(QString());
    pointer.origin = kOrigins.contains(origin) ? origin : QStringLiteral("studio");
    if (const auto expires = testoDa(campo(json, "blob_expires_at"))) {
        const QDateTime time = QDateTime::fromString(*expires, Qt::ISODateWithMs);
        if (time.isValid())
            pointer.blobExpiresAt = time;
    }
    return pointer;
}

nlohmann::ordered_json MediaPointer::toJson() const
{
    nlohmann::ordered_json json;
    json["blob_ref"] = blobRef.toStdString();
    json["suite"] = 1;
    json["cek"] = inBase64(cek.view()).toStdString();
    json["sha256_ct"] = inBase64(sha256Ct).toStdString();
    json["size_ct"] = sizeCt;
    json["plaintext_len"] = plaintextLen;
    json["media_type"] = mediaType.toStdString();
    json["mime"] = mime.toStdString();
    if (durationMs)
        json["duration_ms"] = *durationMs;
    if (width)
        json["width"] = *width;
    if (height)
        json["height"] = *height;
    if (thumb)
        json["thumb"] = inBase64(*thumb).toStdString();
    if (!caption.isEmpty())
        json["caption"] = caption.toStdString();
    json["origin"] = origin.toStdString();
    if (blobExpiresAt)
        json["blob_expires_at"] = blobExpiresAt->toString(Qt::ISODateWithMs).toStdString();
    return json;
}

QString newClientMessageId()
{
    QByteArray bytes = velplat::randomBytes(16);
    bytes[6] = char((quint8(bytes[6]) & 0x0F) | 0x40);
    bytes[8] = char((quint8(bytes[8]) & 0x3F) | 0x80);
    const QString hex = QString::fromLatin1(bytes.toHex());
    return hex.mid(0, 8) + QLatin1Char('-') + hex.mid(8, 4) + QLatin1Char('-') + hex.mid(12, 4) + QLatin1Char('-')
        + hex.mid(16, 4) + QLatin1Char('-') + hex.mid(20, 12);
}

} // namespace vl
