#pragma once
// The pure parts of the overview page: the rows of the period, and the figures with the
// bookings and conversations that come through the studio's affiliations added in.

#include "vl_studio/features/overview/blocks/overview_chart_blocks.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace vl::overview {

// The last `giorni` rows of a list longer than that; any other value as it is.
nlohmann::ordered_json overviewSoloPeriodo(const nlohmann::ordered_json& righe, int giorni);
// The same over an asynchronous value: its rows (also an earlier value kept) cut, its state kept.
OverviewRigheToken overviewSoloPeriodo(const OverviewRigheToken& righe, int giorni);

// Affiliated bookings in the period: each entry counts unless its date ("date", "start",
// "starts_at", "created_at", the first present; a number is milliseconds since the epoch, any
// other value an ISO-8601 date-time) can be read and lies before `taglioMs`.
int overviewPrenotazioniAffiliate(const nlohmann::ordered_json& prenotazioni, qint64 taglioMs);
// Relay conversations in the period: each counts unless its "last_ts" is a number below `taglioMs`.
int overviewConversazioniAffiliate(const nlohmann::ordered_json& conversazioni, qint64 taglioMs);

struct OverviewAffiliazioniInput {
    bool attivo = false;
    nlohmann::ordered_json prenotazioni = nlohmann::ordered_json::array();
    nlohmann::ordered_json conversazioni = nlohmann::ordered_json::array();
};

// The figures shown with the affiliated counts added ("bookings_count" on top of
// "bookings_count" or "booked_clients", "conversations_count" on top of "conversations_count"
// or "total_clients"); none while no figures are shown. The period starts `giorni` days
// before `adessoMs`.
std::optional<nlohmann::ordered_json> overviewFigureUnite(const std::optional<nlohmann::ordered_json>& figure,
                                                          const OverviewAffiliazioniInput& affiliazioni, int giorni,
                                                          qint64 adessoMs);

} // namespace vl::overview
