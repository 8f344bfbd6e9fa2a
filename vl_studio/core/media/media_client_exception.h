#pragma once
// The one failure of the media layer.

#include <QString>

#include <optional>
#include <stdexcept>

namespace vl {

class VelblobException;

enum class MediaFailureKind { network, integrity, expired, denied, rejected, unsupported, tooBig, keyUnavailable, missing };

// "MediaFailureKind.<name>".
QString nomeDi(MediaFailureKind kind);

class MediaClientException : public std::runtime_error {
public:
    MediaClientException(MediaFailureKind kind, QString code, std::optional<QString> message = std::nullopt);
    // A codec failure as a media failure: kind integrity, same code and message.
    static MediaClientException daVelblob(const VelblobException& error);

    MediaFailureKind kind() const { return m_kind; }
    const QString& code() const { return m_code; }
    const std::optional<QString>& message() const { return m_message; }
    // "MediaClientException(<kind name>/<code>): <message or code>".
    QString toString() const;

private:
    MediaFailureKind m_kind;
    QString m_code;
    std::optional<QString> m_message;
};

} // namespace vl
