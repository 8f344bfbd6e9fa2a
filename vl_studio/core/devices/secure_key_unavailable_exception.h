#pragma once
// The failure of the platform secure store as the device keys see it: "read_failed: " or
// "write_failed: " followed by the store's reason, or a keychain reason code.

#include <QString>

#include <stdexcept>

namespace vl {

class SecureKeyUnavailableException : public std::runtime_error {
public:
    explicit SecureKeyUnavailableException(const QString& message);
    const QString& message() const { return m_message; }
    // "SecureKeyUnavailableException(<message>)".
    QString toString() const;

private:
    QString m_message;
};

} // namespace vl
