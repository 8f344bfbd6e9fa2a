#include "vl_studio/core/demo/risposte_prova.h"

#include <gtest/gtest.h>

namespace risposte_prova_test {

using nlohmann::ordered_json;
using vl::QueryProva;
using vl::RisposteProva;

namespace {

QString q(const char* testo)
{
    return QString::fromUtf8(testo);
}

TEST(RisposteProvaTest, AnswerKeySortsTheQueryByName)
{
    EXPECT_EQ(RisposteProva::chiave(q("get"), q("/bookings"),
                                    {{q("to_date"), q("2025-03-07")}, {q("from_date"), q("2025-03-01")}}),
              q("GET /bookings?from_date=2025-03-01&to_date=2025-03-07"));
    EXPECT_EQ(RisposteProva::chiave(q("GET"), q("/consent/status"), {{q("booking_ref"), q("ig giro/è")}}),
              q("GET /consent/status?booking_ref=ig giro/è"));
    EXPECT_EQ(RisposteProva::chiave(q("GET"), q("/bookings"), {}), q("GET /bookings"));
}

TEST(RisposteProvaTest, PlaceholderKeepsOnlyLowerCaseWords)
{
    EXPECT_EQ(RisposteProva::rottaSegnaposto(q("/chat/messages/abc9")), q("/chat/messages/:"));
    EXPECT_EQ(RisposteProva::rottaSegnaposto(q("/bookings/Abc")), q("/bookings/:"));
    EXPECT_EQ(RisposteProva::rottaSegnaposto(q("/bookings/cli_abc-def")), q("/bookings/cli_abc-def"));
    EXPECT_EQ(RisposteProva::rottaSegnaposto(q("/deposits/_x/collect")), q("/deposits/:/collect"));
}

// Which stored key answers, tried in order: exact, without query, placeholder route.
TEST(RisposteProvaTest, LookupOrder)
{
    RisposteProva r;
    r.metti(q("GET /chat/messages/:"), {{"da", "segnaposto"}});
    r.metti(q("GET /chat/messages/abc1"), {{"da", "senza query"}});
    r.metti(q("GET /chat/messages/abc1?kind=x"), {{"da", "esatta"}});
    struct Caso {
        const char* rotta;
        QueryProva query;
        const char* atteso; // nullptr: no answer
    } casi[] = {
        {"/chat/messages/abc1", {{q("kind"), q("x")}}, "esatta"},
        {"/chat/messages/abc1", {{q("kind"), q("y")}}, "senza query"},
        {"/chat/messages/abc1", {}, "senza query"},
        {"/chat/messages/Zed", {{q("kind"), q("x")}}, "segnaposto"},
        {"/chat/messages/solo", {}, nullptr},
        {"/chat/other", {}, nullptr},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.rotta);
        const auto risposta = r.per(q("get"), q(caso.rotta), caso.query);
        if (!caso.atteso) {
            EXPECT_FALSE(risposta.has_value());
            continue;
        }
        ASSERT_TRUE(risposta.has_value());
        EXPECT_EQ((*risposta)["da"], caso.atteso);
    }
    EXPECT_TRUE(r.haLaSuaQuery(q("GET"), q("/chat/messages/abc1"), {{q("kind"), q("x")}}));
    EXPECT_FALSE(r.haLaSuaQuery(q("GET"), q("/chat/messages/abc1"), {{q("kind"), q("y")}}));
    EXPECT_TRUE(r.haLaSuaQuery(q("GET"), q("/nowhere"), {}));
}

TEST(RisposteProvaTest, DayRangeFiltersOnlyWithoutExactKey)
{
    RisposteProva r;
    r.metti(q("GET /bookings"), ordered_json::parse(R"({"ok": true, "bookings": [
        {"id": "a", "date": "2025-02-28"},
        {"id": "b", "date": "2025-03-01T10:00:00"},
        {"id": "c", "date": "2025-03-07"},
        {"id": "d", "date": "2025-03-08"},
        {"id": "e"},
        {"id": "f", "date": "03/2025"},
        {"id": "g", "entry_date": "2025-03-09", "date": "2025-03-02"},
        "not an object"
    ], "nested": {"rows": [{"date": "2020-01-01"}]}})"));
    const QueryProva settimana = {{q("from_date"), q("2025-03-01")}, {q("to_date"), q("2025-03-07")}};
    const auto filtrata = r.per(q("GET"), q("/bookings"), settimana);
    ASSERT_TRUE(filtrata);
    std::vector<std::string> tenuti;
    for (const auto& riga : (*filtrata)["bookings"])
        tenuti.push_back(riga.is_object() ? riga["id"].get<std::string>() : riga.get<std::string>());
    EXPECT_EQ(tenuti, (std::vector<std::string>{"b", "c", "e", "f", "not an object"}));
    EXPECT_EQ((*filtrata)["nested"]["rows"].size(), 1u) << "lists nested deeper are left alone";

    const auto soloDa = r.per(q("GET"), q("/bookings"), {{q("da"), q("2025-03-08")}});
    EXPECT_EQ((*soloDa)["bookings"].size(), 5u); // d, e, f, g and the text

    r.metti(RisposteProva::chiave(q("GET"), q("/bookings"), settimana), {{"bookings", {{{"date", "1999-01-01"}}}}});
    const auto esatta = r.per(q("GET"), q("/bookings"), settimana);
    EXPECT_EQ((*esatta)["bookings"][0]["date"], "1999-01-01");
}

TEST(RisposteProvaTest, CopiesAreCopiesAndLiveAnswersAreLive)
{
    RisposteProva r;
    r.metti(q("GET /bookings"), {{"bookings", ordered_json::array()}});
    r.metti(q("GET /bookings/cambiati"), {{"righe", ordered_json::array()}});
    r.metti(q("GET /bookingsx"), ordered_json::array());
    r.metti(q("GET /events"), {{"events", ordered_json::array()}});

    auto copia = r.per(q("GET"), q("/bookings"), {});
    (*copia)["bookings"].push_back(1);
    EXPECT_TRUE(r.per(q("GET"), q("/bookings"), {}).value()["bookings"].empty());

    const auto vive = r.daCambiareConChiave(q("GET /bookings"));
    ASSERT_EQ(vive.size(), 2u) << "only object answers are yielded";
    EXPECT_EQ(vive[0].first, q("GET /bookings"));
    EXPECT_EQ(vive[1].first, q("GET /bookings/cambiati"));
    (*vive[0].second)["bookings"].push_back(2);
    EXPECT_EQ(r.per(q("GET"), q("/bookings"), {}).value()["bookings"], ordered_json::array({2}));
}

TEST(RisposteProvaTest, DatesMoveToTodayKeepingTimesAndMarks)
{
    const QString asset = q(R"({"registrato_il": "2025-01-10", "risposte": {"GET /x": {
        "a": "2025-01-12T14:00:00Z", "b": "2025-01-12 09:30", "c": "2025-01-12x", "d": "2025-02-30",
        "e": "12/01/2025", "f": ["2025-01-12"], "g": 7, "h": "2024-12-31"}}})");
    const auto r = RisposteProva::daJson(asset, QDate(2025, 1, 13));
    const auto x = r.per(q("GET"), q("/x"), {}).value();
    EXPECT_EQ(x["a"], "2025-01-15T14:00:00Z");
    EXPECT_EQ(x["b"], "2025-01-15 09:30");
    EXPECT_EQ(x["c"], "2025-01-12x");
    EXPECT_EQ(x["d"], "2025-02-30");
    EXPECT_EQ(x["e"], "12/01/2025");
    EXPECT_EQ(x["f"][0], "2025-01-15");
    EXPECT_EQ(x["g"], 7);
    EXPECT_EQ(x["h"], "2025-01-03");

    const auto stessoGiorno = RisposteProva::daJson(asset, QDate(2025, 1, 10));
    EXPECT_EQ(stessoGiorno.per(q("GET"), q("/x"), {}).value()["a"], "2025-01-12T14:00:00Z");
    // A recording time with an offset counts by its UTC date; a future recording moves back.
    const QString conZona = q(R"({"registrato_il": "2025-01-10T23:30:00-02:00", "risposte": {"GET /x": {"a": "2025-01-12"}}})");
    EXPECT_EQ(RisposteProva::daJson(conZona, QDate(2025, 1, 13)).per(q("GET"), q("/x"), {}).value()["a"], "2025-01-14");
    EXPECT_EQ(RisposteProva::daJson(asset, QDate(2025, 1, 8)).per(q("GET"), q("/x"), {}).value()["a"],
              "2025-01-10T14:00:00Z");
}

TEST(RisposteProvaTest, LoadingOddDocuments)
{
    EXPECT_THROW(RisposteProva::daJson(q("{not json")), std::exception);
    EXPECT_TRUE(RisposteProva::daJson(q("[1, 2]")).vuota());
    EXPECT_TRUE(RisposteProva::daJson(q(R"({"risposte": []})")).vuota());
    const auto senzaData = RisposteProva::daJson(q(R"({"risposte": {"GET /x": {"d": "2020-01-01"}}})"));
    EXPECT_EQ(senzaData.per(q("GET"), q("/x"), {}).value()["d"], "2020-01-01");
    const auto dataRotta = RisposteProva::daJson(q(R"({"registrato_il": "ieri", "risposte": {"GET /x": {"d": "2020-01-01"}}})"));
    EXPECT_EQ(dataRotta.per(q("GET"), q("/x"), {}).value()["d"], "2020-01-01");
}

TEST(RisposteProvaTest, AssetOfALocale)
{
    const std::pair<const char*, const char*> casi[] = {
        {"de_DE", "assets/prova/risposte.de.json"}, {"nl", "assets/prova/risposte.it.json"},
        {"EN-gb", "assets/prova/risposte.en.json"}, {"pt", "assets/prova/risposte.pt.json"},
        {"", "assets/prova/risposte.it.json"},
    };
    for (const auto& [locale, asset] : casi)
        EXPECT_EQ(vl::risposteProvaAsset(q(locale)), q(asset)) << locale;
}

} // namespace

} // namespace risposte_prova_test
