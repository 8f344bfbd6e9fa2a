#pragma once
// The one failure of the backup container layer: a code ("TRONCATO", "FIRMA", ...) and an
// optional message. Messages never carry key material or a recovery code.

#include <QString>

#include <optional>
#include <stdexcept>

namespace vl {

class VlsbakException : public std::runtime_error {
public:
    explicit VlsbakException(QString codice, std::optional<QString> messaggio = std::nullopt);

    const QString& codice() const { return m_codice; }
    const std::optional<QString>& messaggio() const { return m_messaggio; }
    // "VlsbakException(<codice>): <messaggio>", the code again when there is no message.
    QString toString() const;

private:
    QString m_codice;
    std::optional<QString> m_messaggio;
};

} // namespace vl
