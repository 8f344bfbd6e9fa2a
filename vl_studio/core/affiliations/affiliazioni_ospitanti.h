#pragma once
// The data of the studio's affiliations: requests sent, what host studios relay, earnings, and
// each host studio's own data (family members keyed by host id, a calendar key or an earnings
// key). Every member asks once and keeps its answer until thrown away (affiliazioni_refresh.h).
//
// "Guarded" members go through affiliationApiGet and fail with AffiliationApiException; the
// others fail with the HTTP client's failure unchanged. A list taken under a key is empty when
// the key is absent; another kind of value (or an answer that is not an object) fails the member
// with ApiTypeError.

#include "vl_studio/core/affiliations/affiliazioni_provider.h"
#include "vl_studio/core/affiliations/affiliazioni_servizi.h"

#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/dash_data/dash_family.h"

#include "platform/state/future_provider.h"
#include "platform/state/provider.h"

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <memory>
#include <stdexcept>
#include <tuple>

namespace vl {

using AffiliazioneJson = nlohmann::ordered_json;
template<class Arg>
using AffiliazioniFamiglia = DashFamily<AffiliazioneJson, Arg>;

// A member whose owning subsystem has not filled its seam (affiliazioni_servizi.h).
class AffiliazioniServizioMancante : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The key of one host's earnings over a period.
struct GuadagniOspiteChiave {
    QString hostStudioId;
    QString period;
    bool operator==(const GuadagniOspiteChiave&) const = default;
    bool operator<(const GuadagniOspiteChiave& other) const
    {
        return std::tie(hostStudioId, period) < std::tie(other.hostStudioId, other.period);
    }
};

// GET `path` for a signed-in, loaded session (watched through `ref`): fails with code
// "not_authenticated" before that, with 401 "unauthorized" when the client has no session, and
// turns an HTTP failure into an AffiliationApiException.
QCoro::Task<AffiliazioneJson> affiliationApiGet(velplat::Ref& ref, std::shared_ptr<ApiClient> client, QString path,
                                                ApiQuery query = {});

// The list under `chiave` of an answer: empty when absent; ApiTypeError for another kind.
AffiliazioneJson affiliazioniElenco(const AffiliazioneJson& risposta, const char* chiave);

// The host id and the month of a calendar key ("<host>|<YYYY-MM>", or a host id alone).
std::pair<QString, QString> dividiChiaveCalendario(const QString& chiave);

extern const velplat::FutureProvider<AffiliazioneJson> affiliationsOutgoingProvider;
extern const velplat::FutureProvider<AffiliazioneJson> affiliationRelayConversationsProvider;
extern const velplat::FutureProvider<AffiliazioneJson> affiliationBookingsProvider;
extern const AffiliazioniFamiglia<QString> affiliationEarningsAllHostsProvider; // key: period
extern const AffiliazioniFamiglia<GuadagniOspiteChiave> affiliationEarningsForHostProvider;
extern const AffiliazioniFamiglia<QString> affiliationHostMeProvider;      // key: host id
extern const AffiliazioniFamiglia<QString> affiliationHostShowcaseProvider;
extern const AffiliazioniFamiglia<QString> affiliationPendingForHostProvider;
extern const AffiliazioniFamiglia<QString> affiliationBookingsForHostProvider;
extern const AffiliazioniFamiglia<QString> affiliationInventoryForHostProvider;
extern const AffiliazioniFamiglia<QString> affiliationInventoryCategoriesForHostProvider;
extern const AffiliazioniFamiglia<QString> affiliationCalendarForHostProvider; // key: calendar key
extern const AffiliazioniFamiglia<QString> affiliationRelayConversationsForHostProvider;
extern const velplat::FutureProvider<AffiliazioneJson> rarevedMapDirectoryProvider;
extern const velplat::Provider<int> calendarCompletionCountProvider;
// A separate collaborations entry in the navigation: never while the host data is merged.
extern const velplat::Provider<bool> hasCollaborationsNavProvider;

} // namespace vl
