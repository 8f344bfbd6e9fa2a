#pragma once
// The studio's artists on the back end. Only the reads the artist lists use are here; the
// repository keeps no state and every call goes to the back end. Failures propagate.
//
//   auto repo = container.read(vl::artistsRepositoryProvider);
//   const auto artists = co_await repo->fetchStudioArtists();

#include "vl_studio/core/api/api_client.h"

#include "platform/state/provider.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace vl::studio {

class ArtistsRepository {
public:
    explicit ArtistsRepository(std::shared_ptr<ApiClient> client);

    // GET "/studio": the studio's "knowledge"."artists" (the studio object is the answer's
    // "studio", else the answer); empty when missing, a failure when it is not a list.
    QCoro::Task<nlohmann::ordered_json> fetchStudioArtists() const;

    // GET "/artists/deleted": its "artists"; empty when missing, a failure when not a list.
    QCoro::Task<nlohmann::ordered_json> fetchDeletedArtists() const;

private:
    std::shared_ptr<ApiClient> m_client;
};

// Made once, with the application's ApiClient read when first used.
extern const velplat::Provider<std::shared_ptr<ArtistsRepository>> artistsRepositoryProvider;

} // namespace vl::studio
