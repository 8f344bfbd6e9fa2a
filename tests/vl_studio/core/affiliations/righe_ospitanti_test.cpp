#include "vl_studio/core/affiliations/righe_ospitanti.h"

#include "vl_studio/core/api/api_errors.h"

#include <gtest/gtest.h>

namespace righe_ospitanti_test {

namespace {

using Json = nlohmann::ordered_json;

TEST(RigheOspitantiRelay, OwnRowsFirstThenNewRelayedRowsMarkedAndCopied)
{
    const Json proprie = Json::parse(R"([{"wa_user_id":"1","name":"own"},{"wa_user_id":"2","host_studio_id":"h1"}])");
    const Json relay = Json::parse(R"([
        {"wa_user_id":"2","host_studio_id":"h1","name":"same host and client"},
        {"host_studio_id":"h1","name":"no client"},
        {"wa_user_id":"3","host_studio_id":"h1","name":"new"},
        {"wa_user_id":"3","host_studio_id":"h1","name":"repeat"},
        {"wa_user_id":"1","host_studio_id":"h2","name":"other host, same client as own"},
        7])");
    const Json relayPrima = relay;
    const Json unite = vl::unisciConversazioniRelay(proprie, relay);
    ASSERT_EQ(unite.size(), 4u);
    EXPECT_EQ(unite[0], proprie[0]);
    EXPECT_EQ(unite[1], proprie[1]);
    EXPECT_EQ(unite[2]["name"], "new");
    EXPECT_EQ(unite[2]["_affiliation_relay"], true);
    EXPECT_EQ(unite[3]["name"], "other host, same client as own");
    EXPECT_FALSE(unite[0].contains("_affiliation_relay"));
    EXPECT_EQ(relay, relayPrima) << "the relayed rows are copied, never marked in place";
}

TEST(RigheOspitantiCalendario, HostRowsFollowOwnRowsDedupedPerHostOnly)
{
    const Json proprie = Json::parse(R"([{"wa_user_id":"c1","local_date":"2025-03-04","who":"own"}])");
    std::vector<vl::CalendarioOspite> ospiti;
    ospiti.push_back({{"h1", "Host One"}, Json::parse(R"([
        {"wa_user_id":"c1","local_date":"2025-03-04","who":"h1 beside own"},
        {"wa_user_id":"c2","date":"2025-03-05","who":"h1 first","source":"own_source"},
        {"wa_user_id":"c2","date":"2025-03-05","who":"h1 repeat"},
        "not an object"])")});
    ospiti.push_back({{"h2", "h2"}, Json::parse(R"([
        {"wa_user_id":"c2","date":"2025-03-05","who":"h2 same client and day","host_studio_name":"Kept"}])")});
    const std::vector<vl::CalendarioOspite> prima = ospiti;

    const Json unite = vl::unisciCalendarioMese(proprie, ospiti, Json::array());
    ASSERT_EQ(unite.size(), 4u);
    const char* attesi[] = {"own", "h1 beside own", "h1 first", "h2 same client and day"};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(unite[i]["who"], attesi[i]) << i;
    EXPECT_FALSE(unite[0].contains("host_studio_id"));
    EXPECT_EQ(unite[1]["source"], "affiliation");
    EXPECT_EQ(unite[1]["host_studio_id"], "h1");
    EXPECT_EQ(unite[1]["host_studio_name"], "Host One");
    EXPECT_EQ(unite[2]["source"], "own_source") << "a source the row has is kept";
    EXPECT_EQ(unite[3]["host_studio_name"], "Kept") << "a name the row has is kept";
    EXPECT_EQ(ospiti[0].righe, prima[0].righe) << "host rows are never changed in place";
}

TEST(RigheOspitantiInAttesa, MarksCopiesWithTheHostAndTheBestName)
{
    const Json clienti = Json::parse(R"([{"id":"a"},{"id":"b","host_studio_name":"Own Name"}])");
    const Json marcate = vl::inAttesaDellOspite({"h1", "Host One"}, clienti);
    ASSERT_EQ(marcate.size(), 2u);
    EXPECT_EQ(marcate[0]["host_studio_id"], "h1");
    EXPECT_EQ(marcate[0]["host_studio_name"], "Host One");
    EXPECT_EQ(marcate[1]["host_studio_name"], "Own Name");
    EXPECT_FALSE(clienti[0].contains("host_studio_id"));

    EXPECT_THROW(vl::inAttesaDellOspite({"h1", "h1"}, Json::parse(R"([{"id":"a"}, 3])")), vl::ApiTypeError);
    EXPECT_THROW(vl::inAttesaDellOspite({"h1", "h1"}, Json::object()), vl::ApiTypeError);
}

TEST(RigheOspitantiConsensi, GroupsOpenSessionsAndDropsAnEmptyGroup)
{
    const vl::OspiteAccettato ospite{"h1", "Host One"};
    const Json sessioni = Json::parse(R"([{"id":1,"status":"open"},{"id":2,"status":"completed"}])");
    const auto gruppo = vl::gruppoConsensiOspite(ospite, sessioni, "sessions", true);
    ASSERT_TRUE(gruppo);
    EXPECT_EQ((*gruppo)["host_studio_id"], "h1");
    EXPECT_EQ((*gruppo)["host_studio_name"], "Host One");
    ASSERT_EQ((*gruppo)["sessions"].size(), 1u);
    EXPECT_EQ((*gruppo)["sessions"][0]["id"], 1);
    EXPECT_EQ((*gruppo)["sessions"][0]["source"], "affiliation");
    EXPECT_FALSE(sessioni[0].contains("source"));

    EXPECT_FALSE(vl::gruppoConsensiOspite(ospite, Json::parse(R"([{"status":"completed"}])"), "sessions", true));
    const auto moduli = vl::gruppoConsensiOspite(ospite, Json::parse(R"([{"status":"completed"}])"), "forms", false);
    ASSERT_TRUE(moduli) << "forms are not filtered by status";
    EXPECT_EQ((*moduli)["forms"].size(), 1u);
}

TEST(RigheOspitantiAccettati, HostsWithAnIdInOrderNamedOrById)
{
    const auto ospiti = vl::ospitiAccettati(Json::parse(
        R"([{"host_studio_id":"h1","host_studio_name":"One"},{"host_studio_id":""},{"host_studio_id":42}])"));
    ASSERT_EQ(ospiti.size(), 2u);
    EXPECT_EQ(ospiti[0].nome, "One");
    EXPECT_EQ(ospiti[1].id, "42");
    EXPECT_EQ(ospiti[1].nome, "42");
}

} // namespace

} // namespace righe_ospitanti_test
