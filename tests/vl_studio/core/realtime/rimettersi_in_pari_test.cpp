#include "vl_studio/core/realtime/rimettersi_in_pari.h"

#include "tests/support/task_wait.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace rimettersi_in_pari_test {

namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

const vl::IstanteLocale kT = vl::IstanteLocale(std::chrono::milliseconds(1'600'000'000'000));

TEST(RimettersiInPari, TheSinceValueIsTheEstimatedLossMinusTheMargin)
{
    const vl::OrologioDelServer orologio{1'700'000'000'000, kT};
    struct Case {
        const char* nome;
        std::optional<vl::OrologioDelServer> orologio;
        std::optional<vl::IstanteLocale> perdita;
        std::optional<qint64> atteso;
    };
    const Case cases[] = {
        {"ten minutes after the reading", orologio, kT + 10min, 1'700'000'555'000},
        {"no clock", std::nullopt, kT + 10min, std::nullopt},
        {"no loss", orologio, std::nullopt, std::nullopt},
        {"loss before the reading", orologio, kT - 1ms, std::nullopt},
        {"estimate of exactly the margin", vl::OrologioDelServer{45'000, kT}, kT, std::nullopt},
        {"estimate just above the margin", vl::OrologioDelServer{45'001, kT}, kT, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vl::dalPerLaDomanda(c.orologio, c.perdita), c.atteso) << c.nome;
}

TEST(RimettersiInPari, TheEstimateTruncatesTowardsZero)
{
    const vl::OrologioDelServer orologio{1000, kT};
    EXPECT_EQ(orologio.stima(kT + 1500us), 1001);
    EXPECT_EQ(orologio.stima(kT - 1500us), 999);
}

struct Domanda {
    const char* nome;
    Json risposta;
    std::optional<qint64> dal;
    Json evento;
    std::optional<qint64> adesso;
};

TEST(RimettersiInPari, TheAnswerIsReadIntoTheEventAndTheClock)
{
    const Json tutto = vl::inPariTutto();
    const Domanda cases[] = {
        {"partial list", Json{{"ok", true}, {"adesso", 5000}, {"tutto", false}, {"sezioni", {"magazzino", 7}}}, 100,
         Json{{"tutto", false}, {"sezioni", {"magazzino", "7"}}}, 5000},
        {"partial without a since value", Json{{"ok", true}, {"tutto", false}, {"sezioni", {"magazzino"}}},
         std::nullopt, tutto, std::nullopt},
        {"partial without ok", Json{{"tutto", false}, {"sezioni", {"magazzino"}}}, 100, tutto, std::nullopt},
        {"ok false", Json{{"ok", false}, {"tutto", false}, {"sezioni", {"magazzino"}}}, 100, tutto, std::nullopt},
        {"sections not a list", Json{{"ok", true}, {"tutto", false}, {"sezioni", "magazzino"}}, 100, tutto,
         std::nullopt},
        {"adesso zero", Json{{"ok", true}, {"adesso", 0}}, 100, tutto, std::nullopt},
        {"adesso negative", Json{{"adesso", -4}}, 100, tutto, std::nullopt},
        {"adesso a text", Json{{"adesso", "12"}}, 100, tutto, std::nullopt},
        {"adesso a real", Json{{"adesso", 12.9}}, 100, tutto, 12},
        {"not an object", Json::array({1}), 100, tutto, std::nullopt},
    };
    for (const Domanda& c : cases) {
        SCOPED_TRACE(c.nome);
        QString pathChiesto;
        vl::ApiQuery queryChiesta;
        const Json risposta = c.risposta;
        vl::RichiestaNovita chiedi = [&, risposta](QString path, vl::ApiQuery query) -> QCoro::Task<Json> {
            pathChiesto = path;
            queryChiesta = query;
            co_return risposta;
        };
        const vl::RisultatoInPari risultato =
            veltest::waitOrThrow(vl::chiediNovita(chiedi, c.dal, []() { return kT; }));
        EXPECT_EQ(pathChiesto, QStringLiteral("/novita"));
        if (c.dal)
            EXPECT_EQ(queryChiesta, (vl::ApiQuery{{QStringLiteral("dal"), QString::number(*c.dal)}}));
        else
            EXPECT_TRUE(queryChiesta.isEmpty());
        EXPECT_EQ(risultato.evento, c.evento);
        ASSERT_EQ(risultato.orologio.has_value(), c.adesso.has_value());
        if (c.adesso) {
            EXPECT_EQ(risultato.orologio->adesso, *c.adesso);
            EXPECT_EQ(risultato.orologio->rilevatoAlle, kT);
        }
    }
}

TEST(RimettersiInPari, AFailedQuestionAsksForEverything)
{
    vl::RichiestaNovita chiedi = [](QString, vl::ApiQuery) -> QCoro::Task<Json> {
        throw std::runtime_error("no network");
        co_return Json::object();
    };
    const vl::RisultatoInPari risultato = veltest::waitOrThrow(vl::chiediNovita(chiedi, 100));
    EXPECT_EQ(risultato.evento, vl::inPariTutto());
    EXPECT_FALSE(risultato.orologio);
}

TEST(RimettersiInPari, DaRifareFollowsTheList)
{
    const Json soloConsenso{{"tutto", false}, {"sezioni", {"consenso"}}};
    const Json senzaLista{{"tutto", false}};
    EXPECT_TRUE(vl::daRifare(soloConsenso, QStringLiteral("consenso")));
    EXPECT_FALSE(vl::daRifare(soloConsenso, QStringLiteral("studio")));
    EXPECT_TRUE(vl::daRifare(senzaLista, QStringLiteral("studio")));
    EXPECT_TRUE(vl::daRifare(vl::inPariTutto(), QStringLiteral("finanza")));
    EXPECT_TRUE(vl::daRifare(Json{{"tutto", "no"}, {"sezioni", Json::array()}}, QStringLiteral("studio")));
}

} // namespace

} // namespace rimettersi_in_pari_test
