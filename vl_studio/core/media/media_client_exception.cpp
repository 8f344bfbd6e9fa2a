#include "vl_studio/core/media/media_client_exception.h"

#include "vl_studio/core/media/velblob_exception.h"

namespace vl {

namespace {

QString nomeBreve(MediaFailureKind kind)
{
    switch (kind) {
    case MediaFailureKind::network: return QStringLiteral("network");
    case MediaFailureKind::integrity: return QStringLiteral("integrity");
    case MediaFailureKind::expired: return QStringLiteral("expired");
    case MediaFailureKind::denied: return QStringLiteral("denied");
    case MediaFailureKind::rejected: return QStringLiteral("rejected");
    case MediaFailureKind::unsupported: return QStringLiteral("unsupported");
    case MediaFailureKind::tooBig: return QStringLiteral("tooBig");
    case MediaFailureKind::keyUnavailable: return QStringLiteral("keyUnavailable");
    case MediaFailureKind::missing: return QStringLiteral("missing");
    }
    return QString();
}

QString testo(MediaFailureKind kind, const QString& code, const std::optional<QString>& message)
{
    return QStringLiteral("MediaClientException(") + nomeBreve(kind) + QLatin1Char('/') + code + QStringLiteral("): ")
        + message.value_or(code);
}

} // namespace

QString nomeDi(MediaFailureKind kind)
{
    return QStringLiteral("MediaFailureKind.") + nomeBreve(kind);
}

MediaClientException::MediaClientException(MediaFailureKind kind, QString code, std::optional<QString> message)
    : std::runtime_error(testo(kind, code, message).toStdString())
    , m_kind(kind)
    , m_code(std::move(code))
    , m_message(std::move(message))
{
}

MediaClientException MediaClientException::daVelblob(const VelblobException& error)
{
    return MediaClientException(MediaFailureKind::integrity, error.code(), error.message());
}

QString MediaClientException::toString() const
{
    return testo(m_kind, m_code, m_message);
}

} // namespace vl
