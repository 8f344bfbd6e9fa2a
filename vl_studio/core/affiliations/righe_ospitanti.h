#pragma once
// The rows host studios add to the studio's own lists. Host rows are always copies, marked
// with the host they come from, so that screens can tell them from the studio's own rows and
// nothing a provider still holds is changed under it.

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace vl {

// The member `key` of `row` as text: a string as it is, another value in its JSON form, empty
// when `row` is not an object or the member is absent or null.
QString affiliazioneTesto(const nlohmann::ordered_json& row, const char* key);

// An accepted affiliation with a host: its id, and its "host_studio_name" (the id when empty).
struct OspiteAccettato {
    QString id;
    QString nome;
};

// The accepted affiliations with a non-empty "host_studio_id", in order.
std::vector<OspiteAccettato> ospitiAccettati(const nlohmann::ordered_json& accepted);

// The elements of `righe` whose "host_studio_id" as text is `hostStudioId`, copied.
nlohmann::ordered_json righeDellOspite(const nlohmann::ordered_json& righe, const QString& hostStudioId);

// The studio's conversations followed by the relayed ones that it does not already show
// (same host and client), each marked "_affiliation_relay"; relayed rows without a client are
// left out. Not sorted.
nlohmann::ordered_json unisciConversazioniRelay(const nlohmann::ordered_json& proprie,
                                                const nlohmann::ordered_json& relay);

struct CalendarioOspite {
    OspiteAccettato ospite;
    nlohmann::ordered_json righe; // the host's month calendar
};

// The month's own bookings followed by each host's calendar rows (client names filled from
// `prenotazioniAffiliazione`), marked with "source", "host_studio_id" and "host_studio_name".
// A host row repeating an earlier row of the same host for the same client and day is dropped;
// own rows are never dropped.
nlohmann::ordered_json unisciCalendarioMese(const nlohmann::ordered_json& proprie,
                                            const std::vector<CalendarioOspite>& ospiti,
                                            const nlohmann::ordered_json& prenotazioniAffiliazione);

// Copies of a host's pending clients marked with the host id and name (the row's own name
// first). Throws ApiTypeError when a row is not an object or `clienti` is not a list.
nlohmann::ordered_json inAttesaDellOspite(const OspiteAccettato& ospite, const nlohmann::ordered_json& clienti);

// The group {"host_studio_id", "host_studio_name", `membro`: rows} of a host's consent
// sessions or forms, each row copied and marked with "source" "affiliation"; with `soloAperte`
// the "completed" sessions are left out. None when no row is left.
std::optional<nlohmann::ordered_json> gruppoConsensiOspite(const OspiteAccettato& ospite,
                                                           const nlohmann::ordered_json& righe, const char* membro,
                                                           bool soloAperte);

} // namespace vl
