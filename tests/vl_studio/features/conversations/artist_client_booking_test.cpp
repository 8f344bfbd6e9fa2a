#include "vl_studio/features/conversations/artist_client_booking.h"
#include "vl_studio/features/conversations/conversation_repository.h"

#include "tests/support/task_wait.h"
#include "tests/vl_studio/features/conversations/conversazioni_finte.h"

#include <gtest/gtest.h>

namespace artist_client_booking_test {

namespace {

using Json = nlohmann::ordered_json;
using namespace vl::conversations;

TEST(SlugTitolareDegliArtisti, TakesTheFirstOwnerThatHasASlugOrAnId)
{
    const struct {
        const char* caso;
        const char* artisti;
        std::optional<QString> slug;
    } casi[] = {
        {"second owner has neither slug nor id",
         R"([{"slug":"a"},{"is_owner":true,"name":"x"},{"is_owner":true,"slug":"c"},{"is_owner":true,"slug":"d"}])",
         QStringLiteral("c")},
        {"an owner without slug gives its id as text", R"([{"is_owner":true,"id":42}])", QStringLiteral("42")},
        {"only a real boolean makes an owner", R"([{"is_owner":"true","slug":"a"},{"is_owner":1,"slug":"b"}])",
         std::nullopt},
        {"no owner", R"([{"slug":"a"},{"slug":"b","is_owner":false}])", std::nullopt},
        {"not a list", R"({"slug":"a","is_owner":true})", std::nullopt},
    };
    for (const auto& c : casi)
        EXPECT_EQ(slugTitolareDegliArtisti(Json::parse(c.artisti)), c.slug) << c.caso;
}

TEST(ArtistClientBookingForm, ADisplayNameThatIsTheClientIdLeavesTheNameToType)
{
    ArtistClientBookingForm form = ArtistClientBookingForm::prefilled(
        QStringLiteral("393331112222"), QStringLiteral("393331112222"), std::nullopt, std::nullopt);
    EXPECT_TRUE(form.name.isEmpty());
    EXPECT_EQ(form.time, QStringLiteral("12:00"));
    EXPECT_EQ(form.durationMinutes, QStringLiteral("60"));
    form.date = bookingDateText(2025, 3, 5);
    EXPECT_EQ(form.date, QStringLiteral("2025-03-05"));
    EXPECT_EQ(form.refusalKey(), QStringLiteral("artist_portal.client_name"));
    form.name = QStringLiteral("Anna");
    EXPECT_EQ(form.refusalKey(), std::nullopt);
}

TEST(ArtistClientBookingForm, TheDateIsCheckedBeforeTheName)
{
    const struct {
        const char* data;
        const char* nome;
        std::optional<QString> rifiuto;
    } casi[] = {
        {"", "", QStringLiteral("artist_portal.invalid_date")},
        {"2025-3-5", "Anna", QStringLiteral("artist_portal.invalid_date")},
        {"05/03/2025", "Anna", QStringLiteral("artist_portal.invalid_date")},
        {" 2025-03-05 ", "  ", QStringLiteral("artist_portal.client_name")},
        {" 2025-03-05 ", "Anna", std::nullopt},
    };
    for (const auto& c : casi) {
        ArtistClientBookingForm form;
        form.date = QString::fromUtf8(c.data);
        form.name = QString::fromUtf8(c.nome);
        EXPECT_EQ(form.refusalKey(), c.rifiuto) << c.data << " / " << c.nome;
    }
}

TEST(ArtistClientBookingForm, TheBodySendsTrimmedValuesAndLeavesOutEmptyOptionalOnes)
{
    ArtistClientBookingForm form;
    form.name = QStringLiteral(" Anna Neri ");
    form.date = QStringLiteral(" 2025-03-05 ");
    form.time = QString();
    form.durationMinutes = QStringLiteral(" 90 ");
    EXPECT_EQ(form.body(), Json::parse(R"({"booking_status":"booked","local_date":"2025-03-05","local_time":"",
        "duration_minutes":90,"client_name":"Anna Neri"})"));
    form.durationMinutes = QStringLiteral("1h30");
    form.email = QStringLiteral(" anna@example.com ");
    form.subject = QStringLiteral(" Rose ");
    form.time = QStringLiteral(" verso le 3 ");
    EXPECT_EQ(form.body(), Json::parse(R"({"booking_status":"booked","local_date":"2025-03-05",
        "local_time":"verso le 3","duration_minutes":60,"client_name":"Anna Neri",
        "client_email":"anna@example.com","subject_text":"Rose"})"));
}

class PrenotazioneDaChat : public conversazioni_finte::ConBackEnd {
protected:
    std::shared_ptr<ConversationRepository> repository(int stato = 200)
    {
        velplat::ProviderContainer& c = avvia([stato](const veltest::SeenRequest&, int) {
            return veltest::answer(stato, stato == 200 ? R"({"ok":true})" : R"({"detail":"no"})");
        });
        return c.read(conversationRepositoryProvider);
    }
};

TEST_F(PrenotazioneDaChat, TheBookingGoesToTheHostsPathOrTheArtistsOwnWithEveryIdOneSegment)
{
    const auto rep = repository();
    ArtistClientBookingForm form;
    form.name = QStringLiteral("Anna");
    form.date = QStringLiteral("2025-03-05");
    const struct {
        const char* caso;
        std::optional<QString> host;
        std::string target;
    } casi[] = {
        {"own scope", std::nullopt, "/dash/artist/bookings/c%2F9%3Fy"},
        {"empty host is the own scope", QString(), "/dash/artist/bookings/c%2F9%3Fy"},
        {"host studio", QStringLiteral("h/1?z"), "/dash/affiliations/host/h%2F1%3Fz/bookings/c%2F9%3Fy"},
    };
    for (const auto& c : casi) {
        veltest::waitOrThrow(rep->bookArtistClient(QStringLiteral("c/9?y"), c.host, form.body()));
        const veltest::SeenRequest r = m_server->seen().back();
        EXPECT_EQ(r.method, "PATCH") << c.caso;
        EXPECT_EQ(r.target, c.target) << c.caso;
        EXPECT_EQ(Json::parse(r.body), form.body()) << c.caso;
    }
}

TEST_F(PrenotazioneDaChat, ARefusedBookingReachesTheCaller)
{
    const auto rep = repository(500);
    EXPECT_ANY_THROW(veltest::waitOrThrow(rep->bookArtistClient(QStringLiteral("c1"), std::nullopt, Json::object())));
}

} // namespace

} // namespace artist_client_booking_test
