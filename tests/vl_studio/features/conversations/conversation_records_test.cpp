#include "vl_studio/features/conversations/conversation_records.h"

#include <gtest/gtest.h>

namespace conversation_records_test {

using Json = nlohmann::ordered_json;
using namespace vl::conversations;

TEST(ConversationRecordsTest, DedupeKeyJoinsHostAndClient)
{
    EXPECT_EQ(conversationDedupeKey(Json{{"wa_user_id", "393331"}, {"host_studio_id", "h1"}}), QStringLiteral("h1::393331"));
    EXPECT_EQ(conversationDedupeKey(Json{{"wa_user_id", "393331"}, {"host_studio_id", ""}}), QStringLiteral("393331"));
    EXPECT_EQ(conversationDedupeKey(Json{{"wa_user_id", "393331"}, {"host_studio_id", nullptr}}), QStringLiteral("393331"));
    // A numeric id is the same conversation as its digits.
    EXPECT_EQ(conversationDedupeKey(Json{{"wa_user_id", 393331}}), conversationDedupeKey(Json{{"wa_user_id", "393331"}}));
}

TEST(ConversationRecordsTest, LenientTimeReadsMillisecondCountsAndChatTimes)
{
    EXPECT_EQ(oraSicura(QStringLiteral(" 1709649000000 ")),
              QDateTime(QDate(2024, 3, 5), QTime(14, 30), Qt::UTC));
    // Ten digits are not a millisecond count and are no date either.
    EXPECT_EQ(oraSicura(QStringLiteral("1709649000")), std::nullopt);
    EXPECT_EQ(oraSicura(QStringLiteral("99999999999999999999999")), std::nullopt);
    EXPECT_EQ(oraSicura(QStringLiteral("2024-03-05 14:30")), QDateTime(QDate(2024, 3, 5), QTime(14, 30), Qt::UTC));
    EXPECT_EQ(oraSicura(QStringLiteral("  ")), std::nullopt);
}

TEST(ConversationRecordsTest, StarredOnlyForTrueLikeValues)
{
    const std::pair<Json, bool> casi[] = {
        {true, true},   {1, true},      {"1", true},     {"TRUE", true}, {"True", true},
        {false, false}, {0, false},     {"0", false},    {"yes", false}, {nullptr, false},
    };
    for (const auto& [valore, atteso] : casi) {
        SCOPED_TRACE(valore.dump());
        EXPECT_EQ(velConversationStarred(Json{{"starred", valore}}), atteso);
    }
    EXPECT_FALSE(velConversationStarred(Json{{"wa_user_id", "c"}}));
    EXPECT_FALSE(velConversationStarred(Json::array()));
}

TEST(ConversationRecordsTest, LookupPrefersTheWantedHostElseTheOwnRow)
{
    const Json ospite = {{"wa_user_id", "c1"}, {"host_studio_id", "h1"}, {"n", 1}};
    const Json proprio = {{"wa_user_id", "c1"}, {"n", 2}};
    const Json entrambe = Json::array({"not a row", ospite, proprio});
    EXPECT_EQ(findConversationInList(&entrambe, QStringLiteral("c1")), proprio);
    EXPECT_EQ(findConversationInList(&entrambe, QStringLiteral("c1"), QStringLiteral(" h1 ")), ospite);
    const Json soloOspite = Json::array({ospite});
    EXPECT_EQ(findConversationInList(&soloOspite, QStringLiteral("c1")), ospite);
    EXPECT_EQ(findConversationInList(&soloOspite, QStringLiteral("c1"), QStringLiteral("h2")), std::nullopt);
    EXPECT_EQ(findConversationInList(nullptr, QStringLiteral("c1")), std::nullopt);
}

TEST(ConversationRecordsTest, TabIndexIsClamped)
{
    EXPECT_EQ(channelTabFromIndex(7), ConversationsChannelTab::studio);
    EXPECT_EQ(channelTabFromIndex(-1), ConversationsChannelTab::whatsapp);
    EXPECT_EQ(channelTabFromIndex(2), ConversationsChannelTab::friends);
}

TEST(ConversationRecordsTest, RowReadersTreatNullAsAbsentAndOnlyTrueAsFlag)
{
    const Json riga = {{"a", nullptr}, {"b", 12}, {"f", "true"}, {"t", true}, {"m", "{}"}, {"o", Json::object({{"k", 1}})}};
    EXPECT_FALSE(rigaHa(riga, "a"));
    EXPECT_EQ(rigaTesto(riga, "b"), QStringLiteral("12"));
    EXPECT_FALSE(rigaFlag(riga, "f"));
    EXPECT_TRUE(rigaFlag(riga, "t"));
    EXPECT_TRUE(rigaMappa(riga, "m").is_null());
    EXPECT_EQ(rigaMappa(riga, "o").value("k", 0), 1);
}

} // namespace conversation_records_test
