#include "vl_studio/core/dash_data/rareve_dedi.h"

#include "vl_studio/core/api/api_client_provider.h"

#include "platform/async/exception_text.h"

#include <QDebug>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

std::optional<QString> testoSede(const Json& json, const char* chiave)
{
    if (!json.is_object())
        return std::nullopt;
    const auto it = json.find(chiave);
    if (it == json.end() || it->is_null())
        return std::nullopt;
    return it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString::fromStdString(it->dump());
}

bool veroEsatto(const Json& json, const char* chiave)
{
    const auto it = json.find(chiave);
    return it != json.end() && it->is_boolean() && it->get<bool>();
}

// Absent means true; only the value false turns it off.
bool salvoFalso(const Json& json, const char* chiave)
{
    const auto it = json.find(chiave);
    return it == json.end() || !(it->is_boolean() && !it->get<bool>());
}

QCoro::Task<RareveDediState> leggiSedi(std::shared_ptr<ApiClient> client)
{
    if (!client->isAuthenticated() || client->userType() == QLatin1String("artist"))
        co_return RareveDediState::vuoto();
    try {
        const Json risposta = co_await client->get(QStringLiteral("/studio/sedi"));
        if (risposta.is_object() && veroEsatto(risposta, "ok"))
            co_return RareveDediState::fromJson(risposta);
    } catch (...) {
        qWarning().noquote() << "[sedi] sedi non lette: " + velplat::exceptionText(std::current_exception());
    }
    co_return RareveDediState::vuoto();
}

} // namespace

SedeInfo SedeInfo::fromJson(const Json& json)
{
    SedeInfo sede;
    sede.studioId = testoSede(json, "studio_id").value_or(QString());
    sede.name = testoSede(json, "name").value_or(QString());
    sede.label = testoSede(json, "label").value_or(QString());
    sede.isPrimary = json.is_object() && veroEsatto(json, "is_primary");
    sede.country = testoSede(json, "country");
    sede.region = testoSede(json, "region");
    return sede;
}

SedeShareOptions SedeShareOptions::fromJson(const std::optional<Json>& json)
{
    if (!json || !json->is_object())
        return {};
    const Json& j = *json;
    return SedeShareOptions{salvoFalso(j, "phone"),    salvoFalso(j, "email"),  veroEsatto(j, "whatsapp"),
                            veroEsatto(j, "instagram"), veroEsatto(j, "google"), veroEsatto(j, "openai")};
}

Json SedeShareOptions::toJson() const
{
    return Json{{"phone", phone},         {"email", email},   {"whatsapp", whatsapp},
                {"instagram", instagram}, {"google", google}, {"openai", openai}};
}

SedeShareOptions SedeShareOptions::copyWith(std::optional<bool> phone_, std::optional<bool> email_,
                                            std::optional<bool> whatsapp_, std::optional<bool> instagram_,
                                            std::optional<bool> google_, std::optional<bool> openai_) const
{
    return SedeShareOptions{phone_.value_or(phone),         email_.value_or(email),   whatsapp_.value_or(whatsapp),
                            instagram_.value_or(instagram), google_.value_or(google), openai_.value_or(openai)};
}

RareveDediState RareveDediState::fromJson(const Json& json)
{
    if (!json.is_object())
        return vuoto();
    RareveDediState stato;
    stato.multiSedeEnabled = veroEsatto(json, "multi_sede_enabled");
    stato.currentStudioId = testoSede(json, "current_studio_id").value_or(QString());
    const auto sedi = json.find("sedi");
    if (sedi != json.end() && sedi->is_array())
        for (const Json& sede : *sedi)
            if (sede.is_object())
                stato.sedi.append(SedeInfo::fromJson(sede));
    const auto share = json.find("sede_share");
    stato.sedeShare = SedeShareOptions::fromJson(share == json.end() ? std::nullopt : std::optional<Json>(*share));
    return stato;
}

const RareveDediState& RareveDediState::vuoto()
{
    static const RareveDediState empty;
    return empty;
}

std::optional<SedeInfo> RareveDediState::currentSede() const
{
    for (const SedeInfo& sede : sedi)
        if (sede.studioId == currentStudioId)
            return sede;
    if (sedi.isEmpty())
        return std::nullopt;
    return sedi.first();
}

const velplat::FutureProvider<RareveDediState> rareveDediProvider(
    QStringLiteral("rareve_dedi"), [](velplat::Ref& ref) { return leggiSedi(ref.watch(apiClientProvider)); });

void invalidateSediProviders(velplat::ProviderContainer& container)
{
    container.invalidate(rareveDediProvider);
}

} // namespace vl
