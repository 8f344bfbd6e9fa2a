#include "vl_studio/features/conversations/conversation_list.h"

#include <gtest/gtest.h>

namespace conversation_list_test {

using Json = nlohmann::ordered_json;
using namespace vl::conversations;

NomiVisualizzati etichette(QHash<QString, QString> nicknames = {})
{
    return NomiVisualizzati{std::move(nicknames), QStringLiteral("Client"), QStringLiteral("Test chat")};
}

TEST(ConversationListTest, EveryConversationIsListedUnderOneTab)
{
    const Json righe = Json::array({
        {{"wa_user_id", "ig_9"}, {"channel", "instagram"}, {"starred", true}},
        {{"wa_user_id", "IG_7"}},
        {{"wa_user_id", "39333"}, {"channel", "whatsapp"}},
        {{"wa_user_id", "ig_5"}, {"channel", "Instagram"}},
    });
    auto ids = [](const Json& scelte) {
        QStringList out;
        for (const Json& r : scelte)
            out << rigaTesto(r, "wa_user_id");
        return out;
    };
    EXPECT_EQ(ids(filterConversationsByChannel(righe, ConversationsChannelTab::friends)), QStringList{"ig_9"});
    EXPECT_EQ(ids(filterConversationsByChannel(righe, ConversationsChannelTab::instagram)), (QStringList{"IG_7", "ig_5"}));
    EXPECT_EQ(ids(filterConversationsByChannel(righe, ConversationsChannelTab::whatsapp)), QStringList{"39333"});
    EXPECT_TRUE(filterConversationsByChannel(righe, ConversationsChannelTab::studio).empty());

    EXPECT_EQ(inferChannelForConversation(righe, QStringLiteral("ig_9")), ConversationsChannelTab::friends);
    EXPECT_EQ(inferChannelForConversation(righe, QStringLiteral("IG_7")), ConversationsChannelTab::instagram);
    EXPECT_EQ(inferChannelForConversation(righe, QStringLiteral("ig_unknown")), ConversationsChannelTab::instagram);
    EXPECT_EQ(inferChannelForConversation(righe, QStringLiteral("4470")), ConversationsChannelTab::whatsapp);
    EXPECT_TRUE(chatFuoriDalCanale(righe, QStringLiteral("ig_9"), ConversationsChannelTab::instagram));

    // Unstarring moves the conversation back to its channel.
    Json senzaStella = righe;
    senzaStella[0]["starred"] = false;
    EXPECT_EQ(inferChannelForConversation(senzaStella, QStringLiteral("ig_9")), ConversationsChannelTab::instagram);
}

TEST(ConversationListTest, DisplayNameTakesTheFirstNameKnown)
{
    const Json conCrm = {{"wa_user_id", "393331234567"}, {"crm_data", {{"name", "  Giulia "}, {"wa_profile_name", "Giu"}}}};
    EXPECT_EQ(conversationListDisplayName(conCrm, 0, etichette()), QStringLiteral("Giulia"));
    EXPECT_EQ(conversationListDisplayName(conCrm, 0, etichette({{"393331234567", "Giuly"}})), QStringLiteral("Giuly"));
    EXPECT_EQ(conversationListDisplayName(conCrm, 0, etichette({{"393331234567", ""}})), QStringLiteral("Giulia"));

    const Json daAgente = {{"wa_user_id", "x"},
                           {"crm_data", {{"agent_state", {{"booking_draft", {{"client_name", "Marta"}}}}}}}};
    EXPECT_EQ(conversationListDisplayName(daAgente, 0, etichette()), QStringLiteral("Marta"));
    const Json profilo = {{"wa_user_id", "x"}, {"crm_data", {{"wa_profile_name", " Bea "}}}};
    EXPECT_EQ(conversationListDisplayName(profilo, 0, etichette()), QStringLiteral("Bea"));
    EXPECT_EQ(conversationListDisplayName(Json{{"wa_user_id", "hub_test_1"}}, 0, etichette()), QStringLiteral("Test chat"));
    EXPECT_EQ(conversationListDisplayName(Json{{"wa_user_id", "ig_42"}}, 0, etichette()), QStringLiteral("Instagram 42"));
    EXPECT_EQ(conversationListDisplayName(Json{{"wa_user_id", "ig_42"}, {"ig_username", "@ink"}}, 0, etichette()),
              QStringLiteral("@ink"));
    EXPECT_EQ(conversationListDisplayName(Json{{"wa_user_id", "393331234567"}}, 0, etichette()),
              QStringLiteral("+39 333 123 4567"));
    EXPECT_EQ(conversationListDisplayName(Json{{"wa_user_id", "abc"}}, std::nullopt, etichette()), QStringLiteral("Client"));
}

TEST(ConversationListTest, UnnamedClientsKeepTheirNumberWhateverTheOrder)
{
    const Json righe = Json::array({{{"wa_user_id", "c"}}, {{"wa_user_id", "a"}}, {{"wa_user_id", "b"}}});
    QStringList nomi;
    for (const Json& r : righe)
        nomi << conversationListDisplayName(r, indiceClienteStabile(righe, rigaTesto(r, "wa_user_id")), etichette());
    EXPECT_EQ(nomi, (QStringList{"Client 3", "Client 1", "Client 2"}));
    EXPECT_EQ(indiceClienteStabile(righe, QStringLiteral("z")), std::nullopt);
    const QHash<QString, int> tutti = indiciClientiStabili(righe);
    EXPECT_EQ(tutti.value(QStringLiteral("c")), 2);
    EXPECT_EQ(tutti.value(QStringLiteral("a")), 0);
}

TEST(ConversationListTest, SearchMatchesNameIdOrLastMessage)
{
    const Json righe = Json::array({
        {{"wa_user_id", "1"}, {"last_message", "Ciao"}},
        {{"wa_user_id", "2"}, {"last_message", "Quanto costa il DRAGO?"}},
        {{"wa_user_id", "3999"}, {"last_message", ""}},
    });
    const QHash<QString, QString> nomi = {{"1", "Anna ROSSI"}};
    auto ids = [&](const QString& q) {
        QStringList out;
        for (const Json& r : filterConversationsBySearch(righe, nomi, q))
            out << rigaTesto(r, "wa_user_id");
        return out;
    };
    EXPECT_EQ(ids(QStringLiteral("rossi")), QStringList{"1"});
    EXPECT_EQ(ids(QStringLiteral("drago")), QStringList{"2"});
    EXPECT_EQ(ids(QStringLiteral("399")), QStringList{"3999"});
    EXPECT_EQ(ids(QString()).size(), 3);
}

TEST(ConversationListTest, GroupsFollowStateAndAgeOfTheLastMessage)
{
    const QDateTime adesso(QDate(2024, 3, 10), QTime(12, 0), Qt::UTC);
    auto riga = [](const char* stato, std::optional<QDateTime> ultimo) {
        Json r = {{"wa_user_id", "c"}, {"crm_data", {{"client_state", stato}}}};
        if (ultimo)
            r["last_client_ts"] = ultimo->toString(Qt::ISODate).toStdString();
        return r;
    };
    struct Caso {
        const char* stato;
        std::optional<QDateTime> ultimo;
        bool daRispondere;
        GruppoConversazioni atteso;
    };
    const Caso casi[] = {
        {"annullato", adesso.addDays(-4), false, GruppoConversazioni::attive},
        {"annullato", adesso.addDays(-5), false, GruppoConversazioni::passati},
        {"annullato", std::nullopt, false, GruppoConversazioni::passati},
        {" Prenotato_Senza_Acconto ", adesso.addDays(-6), false, GruppoConversazioni::passati},
        {"fantasma", adesso, false, GruppoConversazioni::fantasmi},
        {"fantasma", adesso, true, GruppoConversazioni::attive},
        {"nuovo", std::nullopt, false, GruppoConversazioni::attive},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.stato);
        EXPECT_EQ(gruppoDellaConversazione(riga(caso.stato, caso.ultimo), caso.daRispondere, adesso), caso.atteso);
    }
}

TEST(ConversationListTest, SplitPutsRowsNeedingAReplyFirstAndNeverAStarredOne)
{
    const QDateTime adesso(QDate(2024, 3, 10), QTime(12, 0), Qt::UTC);
    const Json righe = Json::array({
        {{"wa_user_id", "a"}},
        {{"wa_user_id", "b"}, {"wait", true}},
        {{"wa_user_id", "g"}, {"crm_data", {{"client_state", "fantasma"}}}},
        {{"wa_user_id", "s"}, {"wait", true}, {"starred", true}, {"crm_data", {{"client_state", "annullato"}}}},
        {{"wa_user_id", "c"}, {"wait", true}},
    });
    const GruppiConversazioni gruppi = dividiInGruppi(righe, [](const Json& r) { return rigaFlag(r, "wait"); }, adesso);
    auto ids = [](const Json& scelte) {
        QStringList out;
        for (const Json& r : scelte)
            out << rigaTesto(r, "wa_user_id");
        return out;
    };
    EXPECT_EQ(ids(gruppi.attive), (QStringList{"b", "c", "a"}));
    EXPECT_EQ(ids(gruppi.fantasmi), QStringList{"g"});
    EXPECT_EQ(ids(gruppi.passati), QStringList{"s"});
}

} // namespace conversation_list_test
