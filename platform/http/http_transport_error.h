#pragma once
// A request that got no HTTP answer at all (every status, error or not, is an answer).

#include <QString>

#include <stdexcept>

namespace velplat {

enum class HttpTransportKind {
    ConnectionTimeout,
    SendTimeout,
    ReceiveTimeout,
    BadCertificate,
    Cancelled,
    ConnectionError,
    // The answer's body passed the request's size limit.
    TooLarge,
    Unknown,
};

class HttpTransportError : public std::runtime_error {
public:
    // `detail` must not hold headers or bodies: it reaches log lines.
    HttpTransportError(HttpTransportKind kind, const QString& detail);

    HttpTransportKind kind() const { return m_kind; }
    QString detail() const { return QString::fromUtf8(what()); }

private:
    HttpTransportKind m_kind;
};

} // namespace velplat
