#pragma once
// The records the WhatsApp call service reads from the back end: a client's call permission,
// one call's detail and the studio's calling settings. Each reads a JSON object tolerantly:
// missing or odd members take the defaults written beside them.

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace vl::conversations {

// The client's consent to receive calls.
struct PermessoChiamata {
    QString stato = QStringLiteral("no_permission"); // "temporary": expires at `scade`
    bool puoChiamare = false;                        // only an exact true
    bool puoChiedere = true;                         // only an exact false turns it off
    std::optional<QDateTime> scade;

    static PermessoChiamata fromJson(const nlohmann::ordered_json& json);
};

// One call as the back end knows it; the answer is the call itself or holds it under
// "chiamata".
struct DettaglioChiamata {
    QString waUserId;
    QString direzione; // "entrata" or "uscita"
    QString stato;     // "squilla", "in_corso", "finita", "persa", "rifiutata", "fallita"
    std::optional<QString> sdpOfferta;

    static DettaglioChiamata fromJson(const nlohmann::ordered_json& json);
};

// The studio's calling settings.
struct ImpostazioniChiamate {
    bool attive = false;
    // Why switching calling on failed: the detail and "#" + code; none when nothing is known.
    std::optional<QString> erroreAccensione;

    static ImpostazioniChiamate fromJson(const nlohmann::ordered_json& json);
};

} // namespace vl::conversations
