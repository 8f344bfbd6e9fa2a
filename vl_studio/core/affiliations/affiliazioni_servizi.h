#pragma once
// What the affiliation providers ask of subsystems that own the answer: the host envelope
// intake, the local store's enrichment of conversation rows, the finance period, the list of
// blocked studios, the appointments-to-close count and the conversation list's touch-ups and
// order. Their owners fill the seams at start-up by overriding affiliazioniServiziProvider; an
// empty seam means that the owner is not there yet, and each member says what it does then.

#include "vl_studio/core/api/api_client.h"

#include "platform/state/provider.h"

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace vl {

struct AffiliazioniServizi {
    using Json = nlohmann::ordered_json;

    // Brings the host envelope sessions in line with the relayed conversation rows given, not
    // awaited by the caller. Empty: no host envelopes are followed.
    std::function<void(const Json& righeRelay)> aggiornaOspitanti;
    // The conversation rows enriched from the local store for the studio id. Empty: the rows
    // as the back end sent them, as with no store on this device.
    std::function<QCoro::Task<Json>(Json righe, QString studioId)> componiElenco;
    // The query of a finance period ("day", "month", "year", else everything). Empty: the
    // earnings members fail, since the period cannot be told.
    std::function<ApiQuery(const QString& periodo)> parametriPeriodo;
    // Records that a host studio has blocked this studio. Empty: nothing is recorded.
    std::function<void(const QString& hostStudioId)> imparaBlocco;
    // The number of appointments waiting to be closed, watched through `ref`. Empty: 0.
    std::function<int(velplat::Ref& ref)> daChiudere;
    // The conversation list with the local touch-ups applied, the touch-ups watched through `ref`.
    // Empty: the list unchanged.
    std::function<Json(velplat::Ref& ref, Json elenco)> applicaRitocchi;
    // Sorts conversation rows newest first. Empty: the back end's order is kept.
    std::function<void(Json& elenco)> ordinaPerRecenza;
};

extern const velplat::Provider<std::shared_ptr<const AffiliazioniServizi>> affiliazioniServiziProvider;

} // namespace vl
