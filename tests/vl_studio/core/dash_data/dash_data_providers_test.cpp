#include "vl_studio/core/dash_data/dash_data_providers.h"

#include "vl_studio/core/clienti/indirizzo_cliente.h"

#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"
#include "tests/vl_studio/core/dash_data/dash_back_end.h"

#include <gtest/gtest.h>

namespace dash_data_providers_test {

namespace {

using Json = nlohmann::ordered_json;

struct CasoElenco {
    const char* nome;
    const char* risposta;
    std::optional<int> righe; // none: the member fails
};

TEST(DashDataUnwrap, FirstKeyThenSecondKeyThenEmptyAndAWrongKindFails)
{
    const CasoElenco casi[] = {
        {"first key", R"({"costs":[{"a":1},{"a":2}],"rows":[{"a":3}]})", 2},
        {"second key", R"({"rows":[{"a":3}]})", 1},
        {"first key null", R"({"costs":null,"rows":[{"a":3}]})", 1},
        {"neither", R"({"ok":true})", 0},
        {"object under the first key", R"({"costs":{"a":1}})", std::nullopt},
        {"text under the second key", R"({"rows":"x"})", std::nullopt},
    };
    dash_back_end::DashBackEnd back;
    for (const CasoElenco& caso : casi) {
        back.rispondi("/finance/costs", caso.risposta);
        auto container = back.contenitore();
        if (caso.righe) {
            const Json righe = veltest::waitOrThrow(container->readFuture(vl::financeCostsProvider));
            EXPECT_EQ(righe.size(), static_cast<size_t>(*caso.righe)) << caso.nome;
        } else {
            EXPECT_THROW(veltest::waitOrThrow(container->readFuture(vl::financeCostsProvider)), vl::DashFormaInattesa)
                << caso.nome;
        }
    }
}

TEST(DashDataUnwrap, MapMembersTakeTheInnerObjectOrTheWholeAnswer)
{
    dash_back_end::DashBackEnd back;
    back.rispondi("/studio", R"({"ok":true,"name":"Nord"})");
    auto container = back.contenitore();
    EXPECT_EQ(veltest::waitOrThrow(container->readFuture(vl::studioProvider))["name"], "Nord");
    EXPECT_TRUE(veltest::waitOrThrow(container->readFuture(vl::artistsProvider)).empty());

    back.rispondi("/studio", R"({"studio":{"name":"Sud","knowledge":{"artists":[{"name":"Ada"}]}}})");
    auto secondo = back.contenitore();
    EXPECT_EQ(veltest::waitOrThrow(secondo->readFuture(vl::studioProvider))["name"], "Sud");
    EXPECT_EQ(veltest::waitOrThrow(secondo->readFuture(vl::artistsProvider)).at(0)["name"], "Ada");
}

TEST(DashDataFamilies, EachKeyIsAMemberOfItsOwnAndAnEmptyMonthSendsNoQuery)
{
    dash_back_end::DashBackEnd back;
    back.rispondi("/bookings", R"({"bookings":[{"id":"b1"}]})");
    auto container = back.contenitore();
    EXPECT_EQ(&vl::bookingsByMonthProvider(QStringLiteral("2025-03")),
              &vl::bookingsByMonthProvider(QStringLiteral("2025-03")));
    veltest::waitOrThrow(container->readFuture(vl::bookingsByMonthProvider(QStringLiteral("2025-03"))));
    EXPECT_EQ(back.ultimaQuery("/bookings"), "gcal_month=2025-03");
    veltest::waitOrThrow(container->readFuture(vl::bookingsByMonthProvider(QString())));
    EXPECT_EQ(back.ultimaQuery("/bookings"), "");
    veltest::waitOrThrow(container->readFuture(vl::bookingsByMonthProvider(QStringLiteral("2025-03"))));
    EXPECT_EQ(back.richiesteA("/bookings"), 2) << "a read member keeps its value";
}

TEST(DashDataFamilies, TheStudioRoomIsAskedWithoutAHost)
{
    dash_back_end::DashBackEnd back;
    back.rispondi("/studio/chat/room/messages", R"({"messages":[{"t":"room"}]})");
    back.rispondi("/studio/chat/messages/peer-1", R"({"messages":[{"t":"peer"}]})");
    auto container = back.contenitore();
    const Json stanza =
        veltest::waitOrThrow(container->readFuture(vl::studioMessagesProvider(QStringLiteral("host-9::__studio_room__"))));
    EXPECT_EQ(stanza.at(0)["t"], "room");
    EXPECT_EQ(back.ultimaQuery("/studio/chat/room/messages"), "");
    const Json collega = veltest::waitOrThrow(container->readFuture(vl::studioMessagesProvider(QStringLiteral("host-9::peer-1"))));
    EXPECT_EQ(collega.at(0)["t"], "peer");
    EXPECT_EQ(back.ultimaQuery("/studio/chat/messages/peer-1"), "host_studio_id=host-9");
}

TEST(DashDataInvalidation, TheNextReadAsksAgainAndThePeriodIsKept)
{
    dash_back_end::DashBackEnd back;
    back.rispondi("/inventory/items", R"({"items":[]})");
    back.rispondi("/artist/earnings", R"({"total":1})");
    back.rispondi("/stats/tokens", R"({"rows":[]})");
    auto container = back.contenitore();
    container->readNotifier(vl::artistEarningsPeriodProvider).imposta(QStringLiteral("year"));
    veltest::waitOrThrow(container->readFuture(vl::inventoryItemsProvider));
    veltest::waitOrThrow(container->readFuture(vl::artistEarningsScopedProvider));
    veltest::waitOrThrow(container->readFuture(vl::tokenStatsProvider(7)));

    vl::invalidateDashDataProviders(*container);
    veltest::waitOrThrow(container->readFuture(vl::inventoryItemsProvider));
    veltest::waitOrThrow(container->readFuture(vl::artistEarningsScopedProvider));
    veltest::waitOrThrow(container->readFuture(vl::tokenStatsProvider(7)));

    EXPECT_EQ(back.richiesteA("/inventory/items"), 2);
    EXPECT_EQ(back.richiesteA("/stats/tokens"), 2) << "a family is thrown away whole";
    EXPECT_EQ(back.richiesteA("/artist/earnings"), 2);
    EXPECT_EQ(container->read(vl::artistEarningsPeriodProvider), QStringLiteral("year"));
    const QString anno = QString::number(QDate::currentDate().year());
    EXPECT_EQ(back.ultimaQuery("/artist/earnings"),
              "from_date=" + anno.toStdString() + "-01-01&to_date=" + QDate::currentDate().toString(Qt::ISODate).toStdString());
}

TEST(DashDataEarnings, ThePeriodGivesTheDates)
{
    const QDate capodanno(2026, 1, 1);
    const QDate estate(2026, 7, 15);
    EXPECT_EQ(vl::artistEarningsDateParams(QStringLiteral("year"), capodanno),
              vl::artistEarningsDateParams(QStringLiteral("day"), capodanno));
    const vl::ApiQuery mese = vl::artistEarningsDateParams(QStringLiteral("month"), estate);
    ASSERT_EQ(mese.size(), 2);
    EXPECT_EQ(mese[0].second, QStringLiteral("2026-07-01"));
    EXPECT_EQ(mese[1].second, QStringLiteral("2026-07-15"));
    EXPECT_TRUE(vl::artistEarningsDateParams(QStringLiteral("week"), estate).isEmpty());
}

TEST(DashDataLearner, ListMembersTeachTheClientReferences)
{
    dash_back_end::DashBackEnd back;
    const std::string riferimento = "cli_abcd_" + std::string(28, 'q');
    back.rispondi("/artist/bookings",
                  R"({"bookings":[{"wa_user_id":"393331112223","client_ref":")" + riferimento + R"("}]})");
    auto container = back.contenitore();
    veltest::waitOrThrow(container->readFuture(vl::artistBookingsProvider));
    EXPECT_EQ(vl::IndirizzoCliente::riferimentoDi(QStringLiteral("393331112223")),
              std::optional<QString>(QString::fromStdString(riferimento)));
}

TEST(DashDataSchool, TheSchoolFlagFollowsTheArtistRoleExactly)
{
    const std::pair<const char*, bool> casi[] = {
        {R"({"artist":{"ruolo_scuola":"student"}})", true},
        {R"({"artist":{"ruolo_scuola":"teacher"}})", true},
        {R"({"artist":{"ruolo_scuola":"Student"}})", false},
        {R"({"artist":"student"})", false},
    };
    dash_back_end::DashBackEnd back;
    for (const auto& [risposta, atteso] : casi) {
        back.rispondi("/artist/me", risposta);
        auto container = back.contenitore();
        EXPECT_FALSE(container->read(vl::portaleScuolaProvider)) << "false while loading";
        veltest::waitOrThrow(container->readFuture(vl::artistMeProvider));
        ASSERT_TRUE(veltest::waitUntil([&] { return !container->read(vl::artistMeProvider).isLoading(); }));
        EXPECT_EQ(container->read(vl::portaleScuolaProvider), atteso) << risposta;
    }
}

} // namespace

} // namespace dash_data_providers_test
