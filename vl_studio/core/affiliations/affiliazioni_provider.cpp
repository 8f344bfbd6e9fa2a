#include "vl_studio/core/affiliations/affiliazioni_provider.h"

#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/auth/auth_provider.h"

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

QCoro::Task<Json> leggiIncoming(bool entrato, std::shared_ptr<ApiClient> client)
{
    if (!entrato)
        co_return Json::object();
    co_return co_await client->get(QStringLiteral("/affiliations/incoming"));
}

} // namespace

const velplat::Provider<bool> affiliazioniEntratoProvider(QStringLiteral("affiliazioni_entrato"), [](velplat::Ref& ref) {
    const AuthState& sessione = ref.watch(authProvider);
    return sessione.isAuthenticated && !sessione.isLoading;
});

const velplat::FutureProvider<Json> affiliationsIncomingProvider(
    QStringLiteral("affiliations_incoming"), [](velplat::Ref& ref) {
        return leggiIncoming(ref.watch(affiliazioniEntratoProvider), ref.read(apiClientProvider));
    });

const velplat::Provider<Json> acceptedAffiliationsProvider(QStringLiteral("accepted_affiliations"), [](velplat::Ref& ref) {
    const velplat::AsyncValue<Json> incoming = ref.watch(affiliationsIncomingProvider);
    if (incoming.hasError() || !incoming.hasValue())
        return Json::array();
    const Json answer = *incoming.valueOrNull();
    if (!answer.is_object() || !answer.contains("accepted") || !answer["accepted"].is_array())
        return Json::array();
    return answer["accepted"];
});

const velplat::Provider<bool> hasAffiliationGuestAccessProvider(
    QStringLiteral("has_affiliation_guest_access"), [](velplat::Ref& ref) {
        return affiliationGuestAccess(ref.watch(authProvider), ref.watch(acceptedAffiliationsProvider));
    });

} // namespace vl
