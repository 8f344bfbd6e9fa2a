#include "vl_studio/features/consent/dati_fatture_completi.h"

#include "vl_studio/core/api/api_client_provider.h"

namespace vl::consent {

bool fattureComplete(const nlohmann::ordered_json& modello)
{
    const auto completo = modello.is_object() ? modello.find("complete") : modello.end();
    return completo != modello.end() && completo->is_boolean() && completo->get<bool>();
}

const velplat::FutureProvider<bool> datiFattureCompletiProvider(
    QStringLiteral("dati_fatture_completi"),
    [](velplat::Ref& ref) -> QCoro::Task<bool> {
        const std::shared_ptr<ApiClient> client = ref.read(apiClientProvider);
        const nlohmann::ordered_json modello = co_await client->get(QStringLiteral("/finance/invoice-template"));
        co_return fattureComplete(modello);
    },
    velplat::ProviderLifetime::AutoDispose);

} // namespace vl::consent
