#include "vl_studio/features/conversations/conversation_facts.h"

#include <gtest/gtest.h>

namespace conversation_facts_test {

using Json = nlohmann::ordered_json;
using namespace vl::conversations;

Json bozza(Json campi)
{
    return Json{{"agent_state", {{"booking_draft", std::move(campi)}}}};
}

TEST(ConversationFactsTest, PaidAndPaymentActionFollowStageAndDraft)
{
    struct Caso {
        const char* nome;
        Json crm;
        bool pagato;
        bool azione;
    };
    const Json slot = {{"start", "2024-05-01T10:00:00Z"}};
    const Caso casi[] = {
        {"no crm", Json(), false, false},
        {"stage without agent state", {{"stage", "pending_admin_paid"}}, false, true},
        {"deposit on crm", {{"deposit_paid", true}}, true, false},
        {"deposit as text is not paid", {{"deposit_paid", "true"}, {"agent_state", Json::object()}}, false, false},
        {"relay already paid", {{"agent_state", {{"relay_with_artist", {{"already_paid", true}}}}}}, true, false},
        {"draft offered, unpaid", bozza({{"booking_status", "Draft"}, {"offered_slot", slot}}), false, true},
        {"draft offered, in calendar", bozza({{"booking_status", "draft"}, {"offered_slot", slot}, {"calendar_event_id", "evt_1"}}), false, false},
        {"draft with empty slot", bozza({{"booking_status", "draft"}, {"offered_slot", Json::object()}}), false, false},
        {"draft booked", bozza({{"booking_status", "BOOKED"}}), true, false},
        {"completed stage wins", Json{{"stage", "x_completed_pending_admin_paid"}, {"agent_state", {{"booking_draft", {{"booking_status", "draft"}, {"offered_slot", slot}}}}}}, true, false},
        {"booking_stage read when no stage", {{"booking_stage", "waiting_admin_paid"}}, false, true},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(conversationClientAlreadyPaid(caso.crm), caso.pagato);
        EXPECT_EQ(conversationRichiedeAzionePagamento(caso.crm), caso.azione);
    }
}

TEST(ConversationFactsTest, AssignedArtistAndWhetherItMayChange)
{
    const Json relay = {{"agent_state", {{"relay_with_artist", {{"slug", " "}, {"artist_id", "art_7"}}}}}};
    EXPECT_EQ(conversationAssignedArtistSlug(relay), QStringLiteral("art_7"));
    EXPECT_TRUE(conversationCanChangeArtist(relay));

    Json annullata = relay;
    annullata["agent_state"]["booking_draft"] = {{"booking_status", "Canceled"}, {"artist", "luca"}};
    EXPECT_FALSE(conversationCanChangeArtist(annullata));

    EXPECT_EQ(conversationAssignedArtistSlug(bozza({{"artist", " luca "}})), QStringLiteral("luca"));
    EXPECT_TRUE(conversationCanChangeArtist(bozza({{"date", "2024-05-01"}})));
    EXPECT_FALSE(conversationCanChangeArtist(bozza({{"subject_text", "rose"}})));
    EXPECT_FALSE(conversationCanChangeArtist(Json{{"stage", "x"}}));
    EXPECT_EQ(conversationAssignedArtistSlug(Json()), std::nullopt);
}

TEST(ConversationFactsTest, SharedConversationsAreNeverReassignedOutsideThePortal)
{
    const Json crm = bozza({{"artist", "luca"}});
    const Json ospite = {{"wa_user_id", "c"}, {"host_studio_id", "h1"}};
    const Json relay = {{"wa_user_id", "c"}, {"_affiliation_relay", true}};
    const Json propria = {{"wa_user_id", "c"}};
    EXPECT_FALSE(conversationCanReassignArtist(false, ospite, crm, QString()));
    EXPECT_FALSE(conversationCanReassignArtist(false, relay, crm, QString()));
    EXPECT_FALSE(conversationCanReassignArtist(false, propria, crm, QStringLiteral("h2")));
    EXPECT_TRUE(conversationCanReassignArtist(false, propria, crm, QStringLiteral(" ")));
    EXPECT_TRUE(conversationCanReassignArtist(true, ospite, crm, QString()));

    EXPECT_EQ(conversationBookingMenuLabelKey(false, isHostSharedAffiliationConversation(ospite)),
              QStringLiteral("artist_portal.action_book"));
    EXPECT_EQ(conversationBookingMenuLabelKey(true, true), QStringLiteral("conversations.change_artist"));
    EXPECT_EQ(conversationBookingMenuLabelKey(false, false), QStringLiteral("conversations.create_booking"));
}

TEST(ConversationFactsTest, PrefilledNamesAndEmail)
{
    EXPECT_EQ(nomeClienteDaPrecompilare(QStringLiteral(" 393331234567 "), QStringLiteral("393331234567")), QString());
    EXPECT_EQ(nomeClienteDaPrecompilare(QStringLiteral("inkfan"), QStringLiteral("ig_inkfan")), QString());
    EXPECT_EQ(nomeClienteDaPrecompilare(QStringLiteral(" Marta "), QStringLiteral("ig_inkfan")), QStringLiteral("Marta"));

    const Json crm = {{"client_email", "crm@x.it"},
                      {"agent_state", {{"client_email", " "}, {"booking_draft", {{"client_email", " draft@x.it "}}}}}};
    EXPECT_EQ(conversationClientEmail(crm), QStringLiteral("draft@x.it"));
    EXPECT_EQ(conversationClientEmail(Json{{"client_email", "crm@x.it"}}), QStringLiteral("crm@x.it"));
    EXPECT_EQ(conversationClientEmail(Json()), std::nullopt);
}

TEST(ConversationFactsTest, BookingRouteUsesTheBookingsClientAndHost)
{
    EXPECT_EQ(bookingClientConversationRoute(Json{{"client_wa_user_id", " 39333 "}, {"host_studio_id", "h 1"}}),
              QStringLiteral("/conversations/39333?host=h%201"));
    EXPECT_EQ(bookingClientConversationRoute(Json{{"wa_user_id", "39"}, {"host_studio_id", " "}}),
              QStringLiteral("/conversations/39"));
}

} // namespace conversation_facts_test
