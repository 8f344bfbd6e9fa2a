#include "vl_studio/features/agent/agent_functions_data.h"

#include "vl_studio/core/api/api_client_provider.h"
#include "platform/http/http_failure.h"
#include "vl_studio/core/dash_data/dash_data_providers.h"

namespace vl::agent {

namespace {

using Json = nlohmann::ordered_json;

// A copy of `chiave` of `oggetto` when it is an object, else an empty object.
Json oggettoSicuro(const Json& oggetto, const char* chiave)
{
    if (!oggetto.is_object())
        return Json::object();
    const auto it = oggetto.find(chiave);
    return it != oggetto.end() && it->is_object() ? *it : Json::object();
}

} // namespace

const std::vector<AgentFunctionId>& agentFunctionIds()
{
    static const std::vector<AgentFunctionId> ids = {AgentFunctionId::faqStudio, AgentFunctionId::appointments,
                                                     AgentFunctionId::estimates, AgentFunctionId::generation};
    return ids;
}

const QStringList& capabilityKeys(AgentFunctionId function)
{
    static const QStringList faq = {QStringLiteral("faq"), QStringLiteral("studio")};
    static const QStringList appuntamenti = {QStringLiteral("booking"), QStringLiteral("calendar"),
                                             QStringLiteral("secretary"), QStringLiteral("email")};
    static const QStringList stime = {QStringLiteral("estimate"), QStringLiteral("vision")};
    static const QStringList generazione = {QStringLiteral("generation")};
    switch (function) {
    case AgentFunctionId::faqStudio:
        return faq;
    case AgentFunctionId::appointments:
        return appuntamenti;
    case AgentFunctionId::estimates:
        return stime;
    case AgentFunctionId::generation:
        break;
    }
    return generazione;
}

AgentFunctionsData AgentFunctionsData::daRisposte(const Json& studio, const Json& settings)
{
    AgentFunctionsData dati;
    dati.studio = studio.is_object() ? studio : Json::object();
    dati.agentSettings = oggettoSicuro(settings, "agent");
    const auto propria = dati.agentSettings.find("capabilities");
    const bool usaPropria = propria != dati.agentSettings.end() && !propria->is_null();
    const Json capacita = usaPropria ? oggettoSicuro(dati.agentSettings, "capabilities")
                                     : oggettoSicuro(settings, "capabilities");
    for (const AgentFunctionId function : agentFunctionIds()) {
        for (const QString& chiave : capabilityKeys(function)) {
            const auto valore = capacita.find(chiave.toStdString());
            const bool spenta = valore != capacita.end() && valore->is_boolean() && !valore->get<bool>();
            dati.caps.insert(chiave, !spenta);
        }
    }
    return dati;
}

const velplat::FutureProvider<AgentFunctionsData> agentFunctionsDataProvider(
    QStringLiteral("agent_functions_data"),
    [](velplat::Ref& ref) -> QCoro::Task<AgentFunctionsData> {
        auto studioLetto = ref.watchFuture(studioProvider);
        const std::shared_ptr<ApiClient> client = ref.read(apiClientProvider);
        const Json studio = co_await std::move(studioLetto);
        Json settings = Json::object();
        try {
            settings = oggettoSicuro(co_await client->get(QStringLiteral("/tool-settings")), "settings");
        } catch (const HttpFailure& failure) {
            // A back end without tool settings leaves every capability on.
            if (failure.status() != 404)
                throw;
        }
        co_return AgentFunctionsData::daRisposte(studio, settings);
    },
    velplat::ProviderLifetime::AutoDispose);

} // namespace vl::agent
