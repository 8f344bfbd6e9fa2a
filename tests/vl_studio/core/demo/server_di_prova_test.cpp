#include "vl_studio/core/demo/server_di_prova.h"

#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/errors/errore_leggibile.h"
#include "vl_studio/core/demo/modalita_prova.h"

#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace server_di_prova_test {

using nlohmann::ordered_json;

namespace {

QString q(const char* testo)
{
    return QString::fromUtf8(testo);
}

class ServerDiProvaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vl::ModalitaProva::spegni();
        QCoreApplication::processEvents(); // doors queued by earlier tests
        vl::ModalitaProva::accendi();
        m_server = std::make_shared<vl::ServerDiProva>();
        m_risposte = std::make_shared<vl::RisposteProva>();
        m_server->setRisposte(m_risposte);
        m_client.insertFirst(m_server);
    }
    void TearDown() override { vl::ModalitaProva::spegni(); }

    ordered_json get(const char* percorso, vl::ApiQuery query = {})
    {
        return veltest::waitOrThrow(m_client.get(q(percorso), std::move(query)));
    }
    ordered_json post(const char* percorso, ordered_json corpo = ordered_json::object())
    {
        return veltest::waitOrThrow(m_client.post(q(percorso), std::move(corpo)));
    }

    vl::ApiClient m_client;
    std::shared_ptr<vl::ServerDiProva> m_server;
    std::shared_ptr<vl::RisposteProva> m_risposte;
};

TEST(RottaDellaProva, Normalisation)
{
    const std::pair<const char*, const char*> casi[] = {
        {"/dash/bookings/", "/bookings"}, {"/api/dash/chat/send", "/chat/send"}, {"/api/dash", "/"},
        {"/dash/", "/"}, {"/other/", "/other"}, {"", "/"}, {"/", "/"}, {"/dash/a/dash/b", "/a/dash/b"},
    };
    for (const auto& [percorso, rotta] : casi)
        EXPECT_EQ(vl::rottaDellaProva(q(percorso)), q(rotta)) << percorso;
}

TEST_F(ServerDiProvaTest, DemoOffPassesEveryRequestOn)
{
    vl::ModalitaProva::spegni();
    QSignalSpy porte(&vl::ModalitaProva::segnali(), &vl::ModalitaProva::porta);
    vl::ApiRequest richiesta = m_client.request(q("POST"), q("/channels/google"));
    QString arrivata;
    vl::ApiNext avanti = [&arrivata](vl::ApiRequest r) -> QCoro::Task<vl::ApiResponse> {
        arrivata = r.method + QLatin1Char(' ') + r.url.path();
        co_return vl::ApiResponse::json({{"rete", true}});
    };
    const vl::ApiResponse risposta = veltest::waitOrThrow(m_server->intercept(richiesta, avanti));
    EXPECT_EQ(arrivata, q("POST /dash/channels/google"));
    EXPECT_EQ(ordered_json::parse(risposta.body.toStdString())["rete"], true);
    QCoreApplication::processEvents();
    EXPECT_EQ(porte.count(), 0);
    EXPECT_EQ(vl::ModalitaProva::scrittureFinte(), 0);
}

TEST_F(ServerDiProvaTest, DoorRouteFailsWithTheDemoPhraseAndIsNotCounted)
{
    QSignalSpy porte(&vl::ModalitaProva::segnali(), &vl::ModalitaProva::porta);
    std::exception_ptr errore;
    try {
        post("/tools/estimate");
    } catch (...) {
        errore = std::current_exception();
    }
    ASSERT_TRUE(errore);
    const vl::ErroreLeggibile leggibile = vl::leggiErrore(errore);
    EXPECT_EQ(leggibile.chiaveFrase(), q("prova_studio.porta_errore"));
    EXPECT_EQ(leggibile.genere(), vl::GenereErrore::richiesta);
    EXPECT_EQ(leggibile.dettaglio(), q("prova"));
    ASSERT_TRUE(veltest::waitUntil([&] { return porte.count() == 1; }));
    EXPECT_EQ(porte.at(0).at(0).value<vl::PortaProva>(), vl::PortaProva::ai);
    EXPECT_EQ(vl::ModalitaProva::scrittureFinte(), 0);

    // The next ordinary write is still the visitor's first change.
    post("/events/e1/notes");
    ASSERT_TRUE(veltest::waitUntil([&] { return porte.count() == 2; }));
    EXPECT_EQ(porte.at(1).at(0).value<vl::PortaProva>(), vl::PortaProva::primoCambio);
}

TEST_F(ServerDiProvaTest, ReadsFromCannedAnswers)
{
    m_risposte->metti(q("GET /bookings"), {{"bookings", {{{"id", "a"}, {"date", "2025-03-02"}}, {{"id", "b"}, {"date", "2025-04-01"}}}}});
    m_risposte->metti(q("GET /chat/messages/:"), {{"messages", {{{"content", "ciao"}}}}});
    m_risposte->metti(q("GET /chat/conversations"), {{"conversations", ordered_json::array({1})}});

    EXPECT_EQ(get("/bookings/")["bookings"].size(), 2u);
    const auto thread = get("/chat/messages/Ab3");
    EXPECT_EQ(thread["messages"][0]["metadata"]["admin_content"], "ciao");
    EXPECT_EQ(thread["messages"][0]["metadata"]["admin_lang"], "en");
    EXPECT_EQ(get("/chat/messages/soloparole"), ordered_json({{"ok", true}}));
    EXPECT_EQ(get("/chat/conversations", {{q("limit"), q("50")}, {q("offset"), q("0")}})["conversations"].size(), 1u);

    const auto settimana = get("/bookings", {{q("from_date"), q("2025-03-01")}, {q("to_date"), q("2025-03-07")}});
    ASSERT_EQ(settimana["bookings"].size(), 1u);
    EXPECT_EQ(settimana["bookings"][0]["id"], "a");
    get("/bookings", {{q("to_date"), q("2025-03-07")}, {q("from_date"), q("2025-03-01")}});
    EXPECT_EQ(vl::ModalitaProva::rotteSenzaRisposta(),
              (QStringList{q("GET /chat/messages/soloparole"),
                           q("GET /bookings?from_date=2025-03-01&to_date=2025-03-07")}))
        << "noise parameters log nothing; each miss is recorded once";

    m_risposte->metti(q("GET /bookings?from_date=2025-03-01&to_date=2025-03-07"), {{"bookings", ordered_json::array()}});
    vl::ModalitaProva::accendi();
    EXPECT_TRUE(get("/bookings", {{q("from_date"), q("2025-03-01")}, {q("to_date"), q("2025-03-07")}})["bookings"].empty());
    EXPECT_TRUE(vl::ModalitaProva::rotteSenzaRisposta().isEmpty());
}

TEST_F(ServerDiProvaTest, UnansweredGetIsRecordedOnceUntilSwitchedOnAgain)
{
    EXPECT_EQ(get("/nothing/here"), ordered_json({{"ok", true}}));
    EXPECT_EQ(get("/nothing/here"), ordered_json({{"ok", true}}));
    EXPECT_EQ(vl::ModalitaProva::rotteSenzaRisposta(), QStringList{q("GET /nothing/here")});
    vl::ModalitaProva::accendi();
    EXPECT_TRUE(vl::ModalitaProva::rotteSenzaRisposta().isEmpty());
    get("/nothing/here");
    EXPECT_EQ(vl::ModalitaProva::rotteSenzaRisposta().size(), 1);
}

TEST_F(ServerDiProvaTest, FirstChangeOpensItsDoorOnceAndWritesAreAnswered)
{
    QSignalSpy porte(&vl::ModalitaProva::segnali(), &vl::ModalitaProva::porta);
    EXPECT_EQ(post("/chat/read/Abc1"), ordered_json({{"ok", true}, {"prova", true}}));
    EXPECT_EQ(vl::ModalitaProva::scrittureFinte(), 0);

    m_risposte->metti(q("POST /promos"), {{"ok", true}, {"promo", {{"id", "p1"}}}});
    EXPECT_EQ(post("/promos")["promo"]["id"], "p1");
    EXPECT_EQ(post("/settings/whatever"), ordered_json({{"ok", true}, {"prova", true}}));
    EXPECT_EQ(vl::ModalitaProva::scrittureFinte(), 2);
    ASSERT_TRUE(veltest::waitUntil([&] { return porte.count() >= 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(porte.count(), 1);
    EXPECT_EQ(porte.at(0).at(0).value<vl::PortaProva>(), vl::PortaProva::primoCambio);
}

TEST_F(ServerDiProvaTest, NoFirstChangeDoorWhileTheTourIsOpen)
{
    QSignalSpy porte(&vl::ModalitaProva::segnali(), &vl::ModalitaProva::porta);
    vl::ModalitaProva::setGiroAperto(true);
    post("/settings/whatever");
    QCoreApplication::processEvents();
    EXPECT_EQ(porte.count(), 0);
    EXPECT_EQ(vl::ModalitaProva::scrittureFinte(), 1);
}

TEST_F(ServerDiProvaTest, ConsentStatusComputedFromTheCannedForms)
{
    m_risposte->metti(q("GET /consent/forms"), ordered_json::parse(R"({"forms": [
        {"id": "f2", "booking_ref": " cli_a ", "created_at": "2025-03-02", "pdf_path": "x.pdf"},
        {"id": "f1", "booking_ref": "cli_a", "created_at": "2025-03-01", "pdf_path": "",
         "evidence": {"attesa_firma_applicatore": true}},
        {"id": "f3", "booking_ref": "cli_b"}]})"));
    EXPECT_EQ(get("/consent/status", {{q("booking_ref"), q("nessuno")}}),
              ordered_json({{"ok", true}, {"status", "none"}, {"form_id", nullptr}}));
    const auto firmato = get("/consent/status", {{q("booking_ref"), q(" cli_a ")}});
    EXPECT_EQ(firmato["status"], "signed");
    EXPECT_EQ(firmato["form_id"], "f2");
    EXPECT_EQ(firmato["has_pdf"], true);
    EXPECT_EQ(firmato["signed_count"], 2);
    EXPECT_EQ(firmato["da_completare"], 1);
    EXPECT_EQ(firmato["forms"][0]["form_id"], "f1");

    m_risposte->metti(q("GET /consent/status?booking_ref=cli_a"), {{"ok", true}, {"status", "registrata"}});
    EXPECT_EQ(get("/consent/status", {{q("booking_ref"), q("cli_a")}})["status"], "registrata");
}

TEST_F(ServerDiProvaTest, WritesGoThroughTheMemoryAndLaterReadsShowThem)
{
    m_risposte->metti(q("GET /bookings"), {{"ok", true}, {"bookings", ordered_json::array()}});
    const auto creato = post("/events", {{"start_ts", "2025-03-06T15:00:00.000"}, {"title", "Rondine"}});
    EXPECT_EQ(creato["id"], "prova_evento_1");
    const auto letti = get("/bookings");
    ASSERT_EQ(letti["bookings"].size(), 1u);
    EXPECT_EQ(letti["bookings"][0]["title"], "Rondine");
    EXPECT_EQ(letti["bookings"][0]["date"], "2025-03-06");
}

TEST(SegnaGiaTradotti, KeepsWhatIsThereAndSkipsBlankMessages)
{
    ordered_json risposta = ordered_json::parse(R"({"messages": [
        {"content": "ciao", "metadata": {"admin_lang": "de", "x": 1}},
        {"content": "   "},
        {"content": "hola", "metadata": "rotto"},
        7]})");
    vl::segnaGiaTradotti(risposta, q("it"));
    EXPECT_EQ(risposta["messages"][0]["metadata"], ordered_json({{"admin_lang", "de"}, {"x", 1}, {"admin_content", "ciao"}}));
    EXPECT_FALSE(risposta["messages"][1].contains("metadata"));
    EXPECT_EQ(risposta["messages"][2]["metadata"], ordered_json({{"admin_content", "hola"}, {"admin_lang", "it"}}));
}

} // namespace

} // namespace server_di_prova_test
