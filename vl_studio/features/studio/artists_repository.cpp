#include "vl_studio/features/studio/artists_repository.h"

#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/dash_data/dash_data_providers.h"

namespace vl::studio {

ArtistsRepository::ArtistsRepository(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

QCoro::Task<nlohmann::ordered_json> ArtistsRepository::fetchStudioArtists() const
{
    // The same reading as the rest of the application's artist list.
    return leggiArtistiDelloStudio(m_client);
}

QCoro::Task<nlohmann::ordered_json> ArtistsRepository::fetchDeletedArtists() const
{
    const std::shared_ptr<ApiClient> client = m_client;
    const nlohmann::ordered_json risposta = co_await client->get(QStringLiteral("/artists/deleted"));
    co_return dashElenco(risposta, "artists");
}

const velplat::Provider<std::shared_ptr<ArtistsRepository>> artistsRepositoryProvider(
    QStringLiteral("artists_repository"),
    [](velplat::Ref& ref) { return std::make_shared<ArtistsRepository>(ref.read(apiClientProvider)); });

} // namespace vl::studio
