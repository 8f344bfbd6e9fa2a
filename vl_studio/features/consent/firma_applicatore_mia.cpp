#include "vl_studio/features/consent/firma_applicatore_mia.h"

#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/auth/auth_provider.h"
#include "vl_studio/core/dash_data/dash_data_providers.h"

#include "platform/state/future_build.h"

namespace vl::consent {

namespace {

using Json = nlohmann::ordered_json;

const QString kPercorsoFirma = QStringLiteral("/consent/artist-signature");

QString testoDi(const Json& valore)
{
    if (valore.is_string())
        return QString::fromStdString(valore.get<std::string>());
    if (valore.is_null())
        return {};
    return QString::fromStdString(valore.dump());
}

// The studio's artist list once loaded; a list that cannot be read counts as empty.
QCoro::Task<Json> artistiDelloStudio(velplat::ProviderContainer& container)
{
    try {
        co_return co_await container.readFuture(artistsProvider);
    } catch (...) {
        co_return Json::array();
    }
}

} // namespace

std::optional<QString> slugApplicatoreMio(const AuthState& sessione, const Json& artisti)
{
    if (sessione.isArtist())
        return std::nullopt;
    if (artisti.is_array()) {
        for (const Json& artista : artisti) {
            if (!artista.is_object())
                continue;
            const auto owner = artista.find("is_owner");
            if (owner == artista.end() || !owner->is_boolean() || !owner->get<bool>())
                continue;
            const auto slug = artista.find("slug");
            if (slug != artista.end() && !slug->is_null())
                return testoDi(*slug);
            const auto id = artista.find("id");
            return id != artista.end() ? testoDi(*id) : QString();
        }
    }
    return QStringLiteral("owner");
}

const velplat::FutureProvider<bool> firmaApplicatoreMiaProvider(
    QStringLiteral("firma_applicatore_mia"),
    [](velplat::Ref& ref) -> QCoro::Task<bool> {
        const AuthState sessione = ref.watch(authProvider);
        const std::shared_ptr<ApiClient> client = ref.read(apiClientProvider);
        Json artisti = Json::array();
        if (!sessione.isArtist()) {
            // Watched, so a changed artist list asks again for the right owner card.
            try {
                artisti = co_await ref.watchFuture(artistsProvider);
            } catch (const velplat::FutureBuildDroppedError&) {
                throw;
            } catch (...) {
                artisti = Json::array();
            }
        }
        ApiQuery query;
        if (const std::optional<QString> slug = slugApplicatoreMio(sessione, artisti))
            query.append({QStringLiteral("artist_slug"), *slug});
        const Json risposta = co_await client->get(kPercorsoFirma, query);
        const auto ha = risposta.is_object() ? risposta.find("has_signature") : risposta.end();
        co_return ha != risposta.end() && ha->is_boolean() && ha->get<bool>();
    },
    velplat::ProviderLifetime::AutoDispose);

QCoro::Task<> salvaFirmaApplicatoreMia(velplat::ProviderContainer& container, QString firma)
{
    const AuthState sessione = container.read(authProvider);
    const std::shared_ptr<ApiClient> client = container.read(apiClientProvider);
    Json corpo = Json::object();
    if (!sessione.isArtist()) {
        const Json artisti = co_await artistiDelloStudio(container);
        if (const std::optional<QString> slug = slugApplicatoreMio(sessione, artisti))
            corpo["artist_slug"] = slug->toStdString();
    }
    corpo["signature_data"] = firma.toStdString();
    co_await client->put(kPercorsoFirma, std::move(corpo));
}

} // namespace vl::consent
