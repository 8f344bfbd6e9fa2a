#pragma once
// The support report: from an error panel, one tap opens a support ticket whose subject names
// the place of the failure and whose body holds the readable detail; a failure on the server
// side is marked urgent. Texts are taken from the current language at the moment of sending.

#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <optional>

namespace vl {

class SegnalazioneSupporto {
public:
    // Posts a JSON body to a back-end path ("/support/tickets") and completes when the post
    // does; the back end's HTTP client provides it.
    using Invio = std::function<QCoro::Task<>(QString percorso, nlohmann::ordered_json corpo)>;

    explicit SegnalazioneSupporto(Invio invio);

    // The ticket for a failure at `dove` (a place of only spaces, or none, reads as unknown):
    // {"subject", "body", "priority"}.
    static nlohmann::ordered_json corpoTicket(const std::optional<QString>& dove,
                                              const std::exception_ptr& errore);

    // Sends the ticket; a failed post reaches the caller unchanged (nothing is retried).
    QCoro::Task<> invia(std::optional<QString> dove, std::exception_ptr errore);

private:
    Invio m_invio;
};

} // namespace vl
