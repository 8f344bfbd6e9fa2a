#include "vl_studio/features/studio/providers/artists_providers.h"

#include "vl_studio/features/studio/artists_repository.h"

#include "vl_studio/core/dash_data/dash_data_providers.h"

#include "platform/state/provider_container.h"

namespace vl::studio {

const velplat::FutureProvider<nlohmann::ordered_json> artistsListProvider(
    QStringLiteral("artists_list"),
    [](velplat::Ref& ref) { return ref.read(artistsRepositoryProvider)->fetchStudioArtists(); });

const velplat::FutureProvider<nlohmann::ordered_json> deletedArtistsProvider(
    QStringLiteral("deleted_artists"),
    [](velplat::Ref& ref) { return ref.read(artistsRepositoryProvider)->fetchDeletedArtists(); });

void invalidateArtistsScope(velplat::ProviderContainer& container)
{
    container.invalidate(artistsListProvider);
    container.invalidate(artistsProvider);
    container.invalidate(studioProvider);
    container.invalidate(deletedArtistsProvider);
}

} // namespace vl::studio
