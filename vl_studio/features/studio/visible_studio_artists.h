#pragma once
// Which of the studio's artists the artist pickers offer: the active ones, without the guest
// artists added by hand (a guest with neither an affiliation nor a linked studio).

#include <nlohmann/json.hpp>

namespace vl::studio {

// "guest" exactly true and both "affiliation_id" and "linked_studio_id" absent or blank.
bool isManualGuestArtist(const nlohmann::ordered_json& artista);

// Copies of the objects whose "active" is not exactly false and that are not manual guests, in
// order; anything that is not an object is dropped, as is everything when `artisti` is no list.
nlohmann::ordered_json visibleStudioArtists(const nlohmann::ordered_json& artisti);

} // namespace vl::studio
