#include "vl_studio/core/affiliations/affiliazioni_unite.h"

#include "tests/support/fake_back_end.h"
#include "tests/support/task_wait.h"
#include "tests/vl_studio/core/affiliations/affiliazioni_fixture.h"

#include "vl_studio/core/dash_data/dash_data_providers.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace affiliazioni_unite_test {

namespace {

using Json = nlohmann::ordered_json;
using namespace affiliazioni_fixture;

QCoro::Task<Json> uniteTestFallisce()
{
    throw std::runtime_error("host down");
    co_return Json();
}

velplat::ProviderOverride guasto(const velplat::FutureProvider<Json>& provider)
{
    return provider.overrideWith([](velplat::Ref&) { return uniteTestFallisce(); });
}

class AffiliazioniUniteTest : public testing::Test {
protected:
    void avvia(bool accesso, std::vector<velplat::ProviderOverride> extra = {})
    {
        vl::AffiliazioniServizi servizi;
        servizi.ordinaPerRecenza = [](Json& righe) {
            std::stable_sort(righe.begin(), righe.end(), [](const Json& a, const Json& b) { return a["t"] > b["t"]; });
        };
        servizi.applicaRitocchi = [](velplat::Ref&, Json righe) {
            for (Json& row : righe)
                row["ritoccata"] = true;
            return righe;
        };
        auto overrides = baseOverrides(sessioneStudio(), server.origin());
        overrides.push_back(vl::affiliazioniServiziProvider.overrideWithValue(
            std::make_shared<const vl::AffiliazioniServizi>(std::move(servizi))));
        overrides.push_back(vl::hasAffiliationGuestAccessProvider.overrideWithValue(accesso));
        overrides.push_back(vl::acceptedAffiliationsProvider.overrideWithValue(Json::parse(
            R"([{"host_studio_id":"h1","host_studio_name":"Uno"},{"host_studio_id":"h2","host_studio_name":"Due"}])")));
        overrides.push_back(vl::chatConversationsProvider.overrideWithValue(
            Json::parse(R"([{"wa_user_id":"a","t":1},{"wa_user_id":"b","t":5}])")));
        overrides.push_back(vl::bookingsProvider.overrideWithValue(Json::parse(R"([{"id":"own"}])")));
        overrides.push_back(vl::bookingsByMonthProvider(QStringLiteral("2025-03"))
                                .overrideWithValue(Json::parse(R"([{"id":"own","wa_user_id":"c","local_date":"d"}])")));
        for (auto& override : extra)
            overrides.push_back(std::move(override));
        // What the test did not replace.
        const auto aggiungi = [&](const velplat::FutureProvider<Json>& provider, Json valore) {
            for (const auto& override : overrides) {
                if (&override.provider() == &provider.source())
                    return;
            }
            overrides.push_back(provider.overrideWithValue(std::move(valore)));
        };
        aggiungi(vl::affiliationRelayConversationsProvider,
                 Json::parse(R"([{"wa_user_id":"r","host_studio_id":"h1","t":3}])"));
        aggiungi(vl::affiliationBookingsProvider, Json::parse(R"([{"id":"aff"}])"));
        aggiungi(vl::affiliationCalendarForHostProvider(QStringLiteral("h1|2025-03")),
                 Json::parse(R"([{"id":"h1-row","wa_user_id":"c","local_date":"d"}])"));
        aggiungi(vl::affiliationCalendarForHostProvider(QStringLiteral("h2|2025-03")),
                 Json::parse(R"([{"id":"h2-row","wa_user_id":"e","local_date":"d"}])"));
        aggiungi(vl::affiliationPendingForHostProvider(QStringLiteral("h1")), Json::parse(R"([{"id":"p1"}])"));
        aggiungi(vl::affiliationPendingForHostProvider(QStringLiteral("h2")), Json::parse(R"([{"id":"p2"}])"));
        container = std::make_unique<velplat::ProviderContainer>(std::move(overrides));
    }

    Json leggi(const velplat::FutureProvider<Json>& provider)
    {
        return veltest::waitOrThrow(container->readFuture(provider));
    }

    static std::vector<std::string> ids(const Json& righe)
    {
        std::vector<std::string> fatti;
        for (const Json& row : righe)
            fatti.push_back(row.value("id", row.value("wa_user_id", std::string("?"))));
        return fatti;
    }

    veltest::FakeBackEnd server{[](const veltest::SeenRequest& request, int) {
        if (request.path == "/dash/affiliations/host/h1/consent/sessions")
            return veltest::answer(200, R"({"sessions":[{"id":"s1","status":"open"},{"id":"s2","status":"completed"}]})");
        if (request.path == "/dash/affiliations/host/h1/consent/forms")
            return veltest::answer(200, R"({"forms":[{"id":"f1","status":"completed"}]})");
        return veltest::answer(500, R"({"error":"boom"})");
    }};
    std::unique_ptr<velplat::ProviderContainer> container;
};

TEST_F(AffiliazioniUniteTest, WithoutGuestAccessEveryMemberGivesTheStudiosOwnData)
{
    avvia(false);
    const Json chat = leggi(vl::mergedChatConversationsProvider);
    EXPECT_EQ(ids(chat), (std::vector<std::string>{"b", "a"})) << "still sorted by recency";
    EXPECT_EQ(chat[0]["ritoccata"], true);
    EXPECT_EQ(ids(leggi(vl::mergedBookingsProvider)), std::vector<std::string>{"own"});
    EXPECT_EQ(ids(leggi(vl::shellBookingsByMonthProvider(QStringLiteral("2025-03")))), std::vector<std::string>{"own"});
    EXPECT_TRUE(leggi(vl::mergedAffiliationPendingProvider).empty());
    EXPECT_TRUE(leggi(vl::mergedAffiliationConsentSessionsProvider).empty());
    EXPECT_TRUE(leggi(vl::mergedAffiliationConsentFormsProvider).empty());
    EXPECT_TRUE(server.seen().empty());
}

TEST_F(AffiliazioniUniteTest, MergedMembersPutOwnRowsFirstThenEachHostInOrder)
{
    avvia(true);
    const Json chat = leggi(vl::mergedChatConversationsProvider);
    EXPECT_EQ(ids(chat), (std::vector<std::string>{"b", "r", "a"}));
    EXPECT_EQ(chat[1]["_affiliation_relay"], true);
    EXPECT_EQ(ids(leggi(vl::mergedBookingsProvider)), (std::vector<std::string>{"own", "aff"}));

    const Json mese = leggi(vl::shellBookingsByMonthProvider(QStringLiteral("2025-03")));
    EXPECT_EQ(ids(mese), (std::vector<std::string>{"own", "h1-row", "h2-row"}));
    EXPECT_EQ(mese[2]["host_studio_name"], "Due");

    const Json attesa = leggi(vl::mergedAffiliationPendingProvider);
    EXPECT_EQ(ids(attesa), (std::vector<std::string>{"p1", "p2"}));
    EXPECT_EQ(attesa[1]["host_studio_id"], "h2");
}

TEST_F(AffiliazioniUniteTest, FailingAffiliationBookingsCountAsNone)
{
    std::vector<velplat::ProviderOverride> extra;
    extra.push_back(guasto(vl::affiliationBookingsProvider));
    avvia(true, std::move(extra));
    EXPECT_EQ(ids(leggi(vl::mergedBookingsProvider)), std::vector<std::string>{"own"});
    EXPECT_EQ(leggi(vl::shellBookingsByMonthProvider(QStringLiteral("2025-03"))).size(), 3u);
}

TEST_F(AffiliazioniUniteTest, OneFailingHostFailsTheMonthAndThePendingList)
{
    std::vector<velplat::ProviderOverride> extra;
    extra.push_back(guasto(vl::affiliationCalendarForHostProvider(QStringLiteral("h2|2025-03"))));
    extra.push_back(guasto(vl::affiliationPendingForHostProvider(QStringLiteral("h2"))));
    avvia(true, std::move(extra));
    EXPECT_THROW(leggi(vl::shellBookingsByMonthProvider(QStringLiteral("2025-03"))), std::runtime_error);
    EXPECT_THROW(leggi(vl::mergedAffiliationPendingProvider), std::runtime_error);
}

TEST_F(AffiliazioniUniteTest, AFailingHostsConsentsAreSkipped)
{
    avvia(true);
    const Json sessioni = leggi(vl::mergedAffiliationConsentSessionsProvider);
    ASSERT_EQ(sessioni.size(), 1u) << "h2 answered 500 and is left out";
    EXPECT_EQ(sessioni[0]["host_studio_id"], "h1");
    EXPECT_EQ(ids(sessioni[0]["sessions"]), std::vector<std::string>{"s1"});
    const Json moduli = leggi(vl::mergedAffiliationConsentFormsProvider);
    ASSERT_EQ(moduli.size(), 1u);
    EXPECT_EQ(ids(moduli[0]["forms"]), std::vector<std::string>{"f1"});
}

} // namespace

} // namespace affiliazioni_unite_test
