#pragma once
// Whether a booking's consent is signed, waiting (a signing session is open) or missing, and
// how many signatures still need the applying artist. From the back end for the studio's own
// bookings; derived from the host studio's forms and sessions for a guest booking. Never fails:
// every failure reads as {"status": "none"}.

#include "vl_studio/core/dash_data/dash_family.h"
#include "vel_kit/i18n/s.h"
// statoConsensoDaiModuli and consensoDaCompletare: the demo server derives its answers with them too.
#include "vl_studio/core/demo/stato_consenso_dai_moduli.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <tuple>

namespace vl {

// A guest booking in a host studio.
struct ConsensoOspite {
    QString host; // host studio id
    QString wa;   // the booking reference
    bool operator==(const ConsensoOspite&) const = default;
    bool operator<(const ConsensoOspite& o) const { return std::tie(host, wa) < std::tie(o.host, o.wa); }
};

// GET "/consent/status" with "booking_ref".
extern const DashFamily<nlohmann::ordered_json, QString> consentStatusProvider;
// Derived from "/affiliations/host/<host>/consent/forms" and ".../consent/sessions".
extern const DashFamily<nlohmann::ordered_json, ConsensoOspite> consentStatusOspiteProvider;

// The member to watch for a booking: the host variant when the trimmed host id is not empty.
const velplat::FutureProvider<nlohmann::ordered_json>& statoConsensoDi(const QString& chiave,
                                                                       const std::optional<QString>& hostStudioId);

// The short count text of a status object; `frase` phrases a text key with its parameters.
QString conteggioConsensi(const std::optional<nlohmann::ordered_json>& stato, const S::Lookup& frase);

} // namespace vl
