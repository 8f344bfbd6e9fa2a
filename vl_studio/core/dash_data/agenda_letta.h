#pragma once
// The bookings list of the last twelve months, read again after every calendar change: the
// last list read is remembered with the server's version of it, so a re-read asks only for the
// rows changed since and stitches them in. Any doubt gives a full reading.

#include "platform/state/provider.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace vl {

// The agenda as last read, in memory only.
struct AgendaLetta {
    std::optional<QString> chiave;   // "<studio id>|<e-mail>" of the account it belongs to
    std::optional<QString> versione; // the server's version token of `righe`
    nlohmann::ordered_json righe = nlohmann::ordered_json::array();

    void dimentica();
};

// One instance per session: a new studio id, e-mail or signed-in flag gives a fresh, empty one.
extern const velplat::Provider<std::shared_ptr<AgendaLetta>> agendaLettaProvider;

// "<host_studio_id>|<id, else event_id>|<wa_user_id>|<date, else local_date>|<time, else local_time>",
// each value as trimmed text.
QString chiaveRigaAgenda(const nlohmann::ordered_json& riga);

// The remembered list with the changes of `risposta` applied, or nothing when they cannot be
// applied safely.
std::optional<nlohmann::ordered_json> cuciRigheCambiate(const nlohmann::ordered_json& ricordate,
                                                        const nlohmann::ordered_json& risposta);

} // namespace vl
