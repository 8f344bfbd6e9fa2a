#pragma once
// Which text names a client in a request path. The back end knows each client by an opaque
// reference ("cli_abcd_" and 28 letters); older rows and many screens know only the WhatsApp
// user id (a phone number, or "ig_..." for Instagram). IndirizzoCliente learns the pairs from
// every list the application reads and gives the reference when it knows one, else the plain
// id. Process-wide, UI thread only, never cleared (a restart is the only reset).
//
//   IndirizzoCliente::imparaDaElenco(rows);
//   client.get(apiPath({"chat", "messages", IndirizzoCliente::segmento(waUserId)}));
//
// The segment is a raw text: it still goes through apiPath, which encodes it.

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace vl {

class IndirizzoCliente {
public:
    // Shown in diagnostics only: when plain-id addressing is due to end.
    static inline const QString kConvivenzaMuoreIl = QStringLiteral("2026-11-15");

    // "cli_" + 4 lower-case letters + "_" + 28 lower-case letters.
    static bool eRiferimento(const QString& text);
    // An own event id ("evt_" + 16 lower-case hex digits) or a calendar one ("gcal_" + 1 to 256
    // of [A-Za-z0-9_-]): used in paths unchanged.
    static bool eEvento(const QString& text);
    // The learning key: "<host>|<id>" with a host, the id alone without.
    static QString chiave(const QString& clientId, const QString& hostStudioId);

    // Learns from one row with "wa_user_id" and a well-formed "client_ref"; anything else is
    // ignored. The row's own "host_studio_id" wins over `hostStudioId`.
    static void impara(const nlohmann::ordered_json& row, const std::optional<QString>& hostStudioId = std::nullopt);
    static void imparaDaElenco(const nlohmann::ordered_json& rows,
                               const std::optional<QString>& hostStudioId = std::nullopt);

    // The path segment for a client: a reference or event id as given (trimmed), else the learnt
    // reference under this host, else the plain id. "" for an empty id.
    static QString segmento(const QString& clientId, const std::optional<QString>& hostStudioId = std::nullopt);
    static std::optional<QString> riferimentoDi(const QString& clientId,
                                                const std::optional<QString>& hostStudioId = std::nullopt);

    // {"riferimenti_appresi", "indirizzi_opachi", "ripieghi_sul_numero", "convivenza_muore_il"}.
    static nlohmann::ordered_json stato();
};

} // namespace vl
