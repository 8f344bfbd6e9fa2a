#pragma once
// The one notification tap waiting for the interface: a tap that arrives before the session
// start-up has ended or while nobody is signed in is kept (only the newest) until it can be
// routed, and forgotten on sign-out.

#include <QString>

#include <optional>

namespace vl {

class ToccoInAttesa {
public:
    // The payload to route now, or none. The payload is trimmed; a blank one changes nothing.
    // When not ready the payload waits, replacing an older one.
    std::optional<QString> ricevi(const QString& payload, bool pronto);
    // The waiting payload, cleared.
    std::optional<QString> alPronto();
    void dimentica() { m_inAttesa.reset(); }

    const std::optional<QString>& inAttesa() const { return m_inAttesa; }

private:
    std::optional<QString> m_inAttesa;
};

} // namespace vl
