#include "vl_studio/features/studio/visible_studio_artists.h"

#include <gtest/gtest.h>

namespace visible_studio_artists_test {

namespace {

using Json = nlohmann::ordered_json;

TEST(VisibleStudioArtists, KeepsActiveArtistsWithoutManualGuestsInOrder)
{
    const Json artisti = Json::parse(R"([
      {"slug": "a"},
      {"slug": "b", "active": false},
      {"slug": "c", "active": "false"},
      {"slug": "d", "guest": true},
      {"slug": "e", "guest": true, "affiliation_id": "af1"},
      {"slug": "f", "guest": true, "linked_studio_id": "  "},
      {"slug": "g", "guest": "true"},
      42, "h", null
    ])");
    const Json attesi = Json::parse(R"([
      {"slug": "a"}, {"slug": "c", "active": "false"}, {"slug": "e", "guest": true, "affiliation_id": "af1"},
      {"slug": "g", "guest": "true"}
    ])");
    EXPECT_EQ(vl::studio::visibleStudioArtists(artisti), attesi);
    EXPECT_EQ(vl::studio::visibleStudioArtists(Json::object()), Json::array());
}

} // namespace

} // namespace visible_studio_artists_test
