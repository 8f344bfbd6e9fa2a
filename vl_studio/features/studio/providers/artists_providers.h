#pragma once
// The artist lists the studio's screens watch. Both are read once and kept for the
// application's life; a list thrown away is read again at its next use. No write changes a
// list in place.
//
//   container.read(vl::artistsListProvider);  // AsyncValue of the raw list of artist objects
//   vl::invalidateArtistsScope(container);    // after a change to the artists

#include "platform/state/future_provider.h"

#include <nlohmann/json.hpp>

namespace velplat {
class ProviderContainer;
}

namespace vl::studio {

// The studio's artists: fetchStudioArtists.
extern const velplat::FutureProvider<nlohmann::ordered_json> artistsListProvider;
// The archived artists: fetchDeletedArtists.
extern const velplat::FutureProvider<nlohmann::ordered_json> deletedArtistsProvider;

// Throws away everything that shows the artists, in this order: this list, the application's
// artist list, the studio object and the archived artists.
void invalidateArtistsScope(velplat::ProviderContainer& container);

} // namespace vl::studio
