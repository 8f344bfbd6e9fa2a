#include "vl_studio/core/dash_data/dash_data_providers.h"

#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"
#include "tests/vl_studio/core/dash_data/dash_back_end.h"

#include <gtest/gtest.h>

namespace agenda_letta_test {

namespace {

using Json = nlohmann::ordered_json;

Json riga(const char* id, const char* nota = "")
{
    return Json{{"id", id}, {"wa_user_id", "39333"}, {"date", "2026-03-01"}, {"time", "10:00"}, {"nota", nota}};
}

std::string chiave(const char* id)
{
    return "|" + std::string(id) + "|39333|2026-03-01|10:00";
}

Json ids(const std::optional<Json>& righe)
{
    Json made = Json::array();
    for (const Json& r : *righe)
        made.push_back(r["id"].get<std::string>() + r["nota"].get<std::string>());
    return made;
}

TEST(AgendaLettaKey, FiveTrimmedTextsWithTheirFallbacks)
{
    EXPECT_EQ(vl::chiaveRigaAgenda(Json{{"event_id", " e1 "}, {"wa_user_id", 39333}, {"local_date", "2026-03-01"},
                                        {"local_time", "09:30"}}),
              QStringLiteral("|e1|39333|2026-03-01|09:30"));
    EXPECT_EQ(vl::chiaveRigaAgenda(Json{{"host_studio_id", "h1"}, {"id", "b1"}}), QStringLiteral("h1|b1|||"));
}

struct CasoCucitura {
    const char* nome;
    Json ricordate;
    Json risposta;
    std::optional<Json> atteso; // the ids (with notes) of the result; none: not applicable
};

TEST(AgendaLettaStitching, TheChangesAreAppliedOrTheListIsReadWhole)
{
    const Json abc = Json::array({riga("A"), riga("B"), riga("C")});
    const Json conDoppio = Json::array({riga("A"), riga("B"), riga("B", "bis")});
    const CasoCucitura casi[] = {
        {"change, add and remove", abc,
         Json{{"righe", Json::array({riga("B", "*"), riga("D")})}, {"tolte", Json::array({chiave("C")})}},
         Json::array({"A", "B*", "D"})},
        {"the whole list", abc, Json{{"tutto", true}, {"righe", Json::array({riga("Z")})}}, Json::array({"Z"})},
        {"rows not a list", abc, Json{{"righe", Json::object()}, {"tolte", Json::array()}}, std::nullopt},
        {"removed not a list", abc, Json{{"righe", Json::array()}}, std::nullopt},
        {"a removed key with #", abc, Json{{"righe", Json::array()}, {"tolte", Json::array({"|A#|||"})}}, std::nullopt},
        {"a changed element not an object", abc, Json{{"righe", Json::array({1})}, {"tolte", Json::array()}}, std::nullopt},
        {"two changed rows with one key", abc,
         Json{{"righe", Json::array({riga("A", "1"), riga("A", "2")})}, {"tolte", Json::array()}}, std::nullopt},
        {"a removed duplicate", conDoppio, Json{{"righe", Json::array()}, {"tolte", Json::array({chiave("B")})}}, std::nullopt},
        {"a changed duplicate", conDoppio, Json{{"righe", Json::array({riga("B", "*")})}, {"tolte", Json::array()}},
         std::nullopt},
        {"an untouched duplicate stays", conDoppio,
         Json{{"righe", Json::array({riga("A", "*")})}, {"tolte", Json::array()}}, Json::array({"A*", "B", "Bbis"})},
    };
    for (const CasoCucitura& caso : casi) {
        const std::optional<Json> cucita = vl::cuciRigheCambiate(caso.ricordate, caso.risposta);
        ASSERT_EQ(cucita.has_value(), caso.atteso.has_value()) << caso.nome;
        if (cucita) {
            EXPECT_EQ(ids(cucita), *caso.atteso) << caso.nome;
        }
    }
}

class AgendaLettaReading : public testing::Test {
protected:
    Json leggi(velplat::ProviderContainer& container)
    {
        container.invalidate(vl::bookingsProvider);
        return veltest::waitOrThrow(container.readFuture(vl::bookingsProvider));
    }

    dash_back_end::DashBackEnd back;
};

TEST_F(AgendaLettaReading, AFirstWholeAnswerIsRememberedAndTheNextAsksForChanges)
{
    back.rispondi("/bookings/cambiati", Json{{"versione", "v1"}, {"tutto", true},
                                             {"righe", Json::array({riga("A"), riga("B"), riga("C")})}}
                                            .dump());
    auto container = back.contenitore();
    EXPECT_EQ(leggi(*container).size(), 3u);
    EXPECT_EQ(back.ultimaQuery("/bookings/cambiati"), "mesi_indietro=12");
    const auto agenda = container->read(vl::agendaLettaProvider);
    EXPECT_EQ(agenda->versione, std::optional<QString>(QStringLiteral("v1")));

    back.rispondi("/bookings/cambiati", Json{{"versione", 7},
                                             {"righe", Json::array({riga("B", "*"), riga("D")})},
                                             {"tolte", Json::array({chiave("C")})}}
                                            .dump());
    EXPECT_EQ(ids(leggi(*container)), Json::array({"A", "B*", "D"}));
    EXPECT_EQ(back.ultimaQuery("/bookings/cambiati"), "dal=v1&mesi_indietro=12");
    EXPECT_EQ(agenda->versione, std::optional<QString>(QStringLiteral("7")));
    EXPECT_EQ(back.richiesteA("/bookings"), 0);
    EXPECT_EQ(agenda, container->read(vl::agendaLettaProvider)) << "the invalidation keeps the remembered agenda";
}

TEST_F(AgendaLettaReading, WithoutAVersionOrOnAFailureTheWholeListIsReadAndNothingRemembered)
{
    back.rispondi("/bookings", Json{{"rows", Json::array({riga("W")})}}.dump());
    const std::pair<const char*, int> casi[] = {
        {R"({"tutto":true,"righe":[]})", 200},
        {R"({"versione":"","tutto":true,"righe":[]})", 200},
        {R"({"error":"boom"})", 500},
        {R"({"versione":"v2","righe":[],"tolte":["x#y"]})", 200},
    };
    for (const auto& [risposta, stato] : casi) {
        back.rispondi("/bookings/cambiati", risposta, stato);
        auto container = back.contenitore();
        EXPECT_EQ(ids(leggi(*container)), Json::array({"W"})) << risposta;
        EXPECT_FALSE(container->read(vl::agendaLettaProvider)->versione.has_value()) << risposta;
    }
}

TEST_F(AgendaLettaReading, AnotherStudioStartsOverAndAnArtistReadsTheWholeList)
{
    back.rispondi("/bookings/cambiati", R"({"versione":"v1","tutto":true,"righe":[]})");
    back.rispondi("/bookings", R"({"bookings":[]})");
    auto container = back.contenitore();
    leggi(*container);
    // The remembered agenda of another account is not used even if it were still held.
    container->read(vl::agendaLettaProvider)->chiave = QStringLiteral("studio-sud|ada@example.com");
    leggi(*container);
    EXPECT_EQ(back.ultimaQuery("/bookings/cambiati"), "mesi_indietro=12");

    auto artista = back.contenitore(dash_back_end::sessioneStudio(QStringLiteral("studio-nord"), vl::AuthRole::artist));
    const int prima = back.richiesteA("/bookings/cambiati");
    leggi(*artista);
    EXPECT_EQ(back.richiesteA("/bookings/cambiati"), prima);
    EXPECT_EQ(back.ultimaQuery("/bookings"), "mesi_indietro=12");
}

} // namespace

} // namespace agenda_letta_test
