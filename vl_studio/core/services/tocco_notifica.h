#pragma once
// Readers of notification payloads: what a tap on a notification must open.
//
// Payloads: a chat key ("<wa_user_id>[:host:<studio>]"), "rif:<client ref>[:host:<studio>]",
// "richiama:<client ref>[:host:<studio>]", "appuntamento:<ref>", "canali:<channel>",
// "booking:...", "calendar:...", "chiamata_wa:<call id>", "payment:<chat key>" and a few fixed
// words (see the application root's tap routing).

#include <QCoro/QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

namespace vl {

// The studio's opaque reference to a client: "cli_" + 4 letters + "_" + 28 letters.
bool eRiferimentoChat(const QString& text);

struct CaricoRiferimento {
    QString riferimento;
    std::optional<QString> hostStudioId;
    bool operator==(const CaricoRiferimento&) const = default;
};

// "rif:<ref>[:host:<studio>]" with a well-formed reference, else none.
std::optional<CaricoRiferimento> leggiCaricoRiferimento(const QString& payload);
// "richiama:<ref>[:host:<studio>]" read like the above, else none.
std::optional<CaricoRiferimento> leggiCaricoRichiama(const QString& payload);
// "/appointments?apri=<encoded ref>", "/appointments" for a blank ref, none for other payloads.
std::optional<QString> rottaDaCaricoAppuntamento(const QString& payload);
// "/channels?canale=<channel>" for the four known channels, "/channels" for any other, none for
// payloads that are not "canali:".
std::optional<QString> rottaDaPayloadCanali(const QString& payload);

// Splits a chat key at ":host:". Missing, or standing at the very start: the whole trimmed
// text is the id, no host. A blank host is none.
struct ChiaveChat {
    QString id;
    std::optional<QString> hostStudioId;
};
ChiaveChat dividiChiaveChat(const QString& text);

// A JSON POST to the back end (the client's post): path, body -> answer.
using PostJson = std::function<QCoro::Task<nlohmann::ordered_json>(QString, nlohmann::ordered_json)>;

// The client's wa_user_id for a client reference, asking the back end; none for a malformed
// reference (no request), a blank answer or any failure.
QCoro::Task<std::optional<QString>> risolviRiferimentoChat(QString riferimento, PostJson post,
                                                            std::optional<QString> hostStudioId);

} // namespace vl
