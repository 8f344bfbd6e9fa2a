#pragma once
// The one failure of the VELBLOB1 codec: a code ("MALFORMED", "CHUNK_AUTH_FAILED", ...) and a
// message.

#include <QString>

#include <stdexcept>

namespace vl {

class VelblobException : public std::runtime_error {
public:
    VelblobException(QString code, QString message);
    const QString& code() const { return m_code; }
    const QString& message() const { return m_message; }
    // "VelblobException(<code>): <message>".
    QString toString() const;

private:
    QString m_code;
    QString m_message;
};

} // namespace vl
