#include "vl_studio/features/conversations/recenza_chat.h"

#include <gtest/gtest.h>

namespace recenza_chat_test {

using Json = nlohmann::ordered_json;

QDateTime utc(int anno, int mese, int giorno, int ora, int minuto)
{
    return QDateTime(QDate(anno, mese, giorno), QTime(ora, minuto), Qt::UTC);
}

struct CasoOra {
    const char* testo;
    std::optional<QDateTime> atteso;
};

TEST(RecenzaChatTest, ReadsTheAcceptedTimestampFormsAsUtc)
{
    const CasoOra casi[] = {
        {"2024-03-05 14:30", utc(2024, 3, 5, 14, 30)},
        {"2024-03-05 14:30:00", utc(2024, 3, 5, 14, 30)},
        {"  2024-03-05 14:30:00.123456 ", utc(2024, 3, 5, 14, 30).addMSecs(123)},
        {"2024-03-05T14:30:00+02:00", utc(2024, 3, 5, 12, 30)},
        {"2024-03-05T14:30:00Z", utc(2024, 3, 5, 14, 30)},
        {"2024-03-05T14:30:00", utc(2024, 3, 5, 14, 30)},
        // A zone after the spaced shape makes it unreadable.
        {"2024-03-05 14:30+02:00", std::nullopt},
        {"2024-03-05", std::nullopt},
        {"2024-03-05T14:30:00.5-05:30", utc(2024, 3, 5, 20, 0).addMSecs(500)},
        {"2024-02-29 23:59:59.9999", utc(2024, 2, 29, 23, 59).addMSecs(59'999)},
        {"2023-02-29 10:00", std::nullopt},
        {"2024-03-05T14:30:00.Z", std::nullopt},
        {"2024-03-05T14:61Z", std::nullopt},
        {"2024-03-05 14:30 ", utc(2024, 3, 5, 14, 30)},
        {"1970-01-01T00:00:00+01:00", utc(1969, 12, 31, 23, 0)},
        {"", std::nullopt},
        {"ieri sera", std::nullopt},
    };
    for (const CasoOra& caso : casi) {
        SCOPED_TRACE(caso.testo);
        EXPECT_EQ(vl::conversations::parseChatTimestamp(QString::fromUtf8(caso.testo)), caso.atteso);
    }
}

TEST(RecenzaChatTest, NewestFirstThenRowsWithoutTimeByClientId)
{
    Json righe = Json::parse(R"([
        {"wa_user_id": "b", "last_ts": "2024-03-05 10:00"},
        {"wa_user_id": "z"},
        {"wa_user_id": "c", "last_ts": "2024-03-06 09:00"},
        "not a row",
        {"wa_user_id": "a", "last_ts": "garbage"}
    ])");
    vl::conversations::sortConversationsByRecency(righe);
    ASSERT_EQ(righe.size(), 5u);
    EXPECT_EQ(righe[0]["wa_user_id"], "c");
    EXPECT_EQ(righe[1]["wa_user_id"], "b");
    // Without a time: ascending ids, the element that is not a row counting as an empty id.
    EXPECT_EQ(righe[2], Json("not a row"));
    EXPECT_EQ(righe[3]["wa_user_id"], "a");
    EXPECT_EQ(righe[4]["wa_user_id"], "z");
}

TEST(RecenzaChatTest, EqualTimesFallBackToTheArtistIdOfStudioEntries)
{
    const Json primo = {{"artist_id", "anna"}, {"last_ts", "2024-03-05T10:00:00Z"}};
    const Json secondo = {{"artist_id", "bruno"}, {"last_ts", "2024-03-05 10:00"}};
    EXPECT_LT(vl::conversations::compareChatRecencyDesc(primo, secondo), 0);
    EXPECT_GT(vl::conversations::compareChatRecencyDesc(secondo, primo), 0);
    // A numeric client id compares by its digits; a null one gives way to the artist id.
    EXPECT_EQ(vl::conversations::compareChatRecencyDesc(Json{{"wa_user_id", 39}}, Json{{"wa_user_id", "39"}}), 0);
    EXPECT_LT(vl::conversations::compareChatRecencyDesc(Json{{"wa_user_id", nullptr}, {"artist_id", "a"}}, Json{{"wa_user_id", "b"}}), 0);
}

} // namespace recenza_chat_test
