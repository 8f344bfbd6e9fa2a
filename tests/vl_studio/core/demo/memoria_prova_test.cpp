#include "vl_studio/core/demo/memoria_prova.h"

#include "vl_studio/core/demo/modalita_prova.h"
#include "vl_studio/core/demo/segnali_giro.h"
#include "vl_studio/core/demo/server_di_prova.h"

#include "tests/support/test_support.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

namespace memoria_prova_test {

using nlohmann::ordered_json;

namespace {

QString q(const char* testo)
{
    return QString::fromUtf8(testo);
}

// A small canned studio: two bookings lists, chats, finance, stock and kits.
const char* const kStudio = R"({"risposte": {
  "GET /bookings": {"ok": true, "bookings": [
     {"id": "ev1@2025-03-05", "event_id": "ev1", "wa_user_id": "39333", "client_ref": "cli_mara_x",
      "client_name": "Mara B.", "title": "Peonia", "artist": "dora", "date": "2025-03-05", "time": "10:00",
      "booking_status": "confirmed", "completed": false},
     {"id": "ev2@2025-03-06", "event_id": "ev2", "wa_user_id": "ig_giro_ettore", "client_ref": "cli_giro_ettorerondineprovaguidataaa",
      "client_name": "Ettore R.", "title": "Rondine", "artist": "dora", "date": "2025-03-06", "time": "15:00",
      "booking_status": "confirmed", "completed": false}]},
  "GET /bookings/cambiati": {"versione": "1", "righe": [
     {"id": "ev1@2025-03-05", "event_id": "ev1", "wa_user_id": "39333", "client_ref": "cli_mara_x", "title": "Peonia"}],
     "tutto": true, "tolte": []},
  "GET /chat/messages/cli_mara_x": {"ok": true, "messages": [{"id": "m1", "wa_user_id": "39333", "content": "ciao"}]},
  "GET /chat/messages/cli_giro_ettorerondineprovaguidataaa": {"ok": true, "messages": [{"id": "m0", "wa_user_id": "ig_giro_ettore"}]},
  "GET /finance/revenue": {"entries": [{"id": "r0", "amount": 50}]},
  "GET /finance/summary": {"revenue": 1000, "net": 800},
  "GET /finance/summary?period=month": {"revenue": 100.5},
  "GET /finance/invoices": {"invoices": []},
  "GET /inventory/items": {"items": [{"id": "aghi", "quantity": 10, "threshold_low": 8, "low_stock": false},
                                     {"id": 7, "quantity": 3}]},
  "GET /inventory/kits": {"kits": [{"id": "k1", "items": [{"item_id": "aghi", "qty": 2}, {"item_id": "7", "quantity": -1},
                                                          {"item_id": "", "qty": 5}, {"item_id": "aghi", "qty": 0}]}]}
}})";

class MemoriaProvaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vl::ModalitaProva::spegni();
        vl::ModalitaProva::accendi();
        m_risposte = std::make_shared<vl::RisposteProva>(vl::RisposteProva::daJson(q(kStudio)));
        m_memoria = vl::MemoriaProva::nuova();
        m_memoria->ritardo = std::chrono::milliseconds(10);
        m_server.setRisposte(m_risposte);
        m_server.setMemoria(m_memoria);
        m_ascolto = std::make_unique<QObject>();
        QObject::connect(&vl::SegnaliGiro::canale(), &vl::SegnaliGiro::segnale, m_ascolto.get(),
                         [this](const QString& s) { m_segnali.append(s); });
    }
    void TearDown() override
    {
        // Replies still pending and queued events belong to this test: let them land here. Every
        // reply was scheduled earlier with the same delay, so a timer started now with that delay
        // fires after the last of them; their events are queued calls, delivered next.
        bool passato = false;
        QTimer::singleShot(m_memoria->ritardo, Qt::PreciseTimer, m_ascolto.get(), [&] { passato = true; });
        EXPECT_TRUE(veltest::waitUntil([&] { return passato; }));
        veltest::processPostedEvents();
        m_ascolto.reset();
        vl::MemoriaProva::setPaginaConsenso({});
        vl::ModalitaProva::spegni();
    }

    ordered_json scrivi(const char* metodo, const char* rotta, ordered_json corpo = ordered_json::object())
    {
        return m_server.rispondi(q(metodo), q(rotta), {}, corpo);
    }
    ordered_json leggi(const char* rotta, vl::QueryProva query = {})
    {
        return m_server.rispondi(q("GET"), q(rotta), query, std::nullopt);
    }

    std::shared_ptr<vl::RisposteProva> m_risposte;
    std::shared_ptr<vl::MemoriaProva> m_memoria;
    vl::ServerDiProva m_server;
    QStringList m_segnali;
    std::unique_ptr<QObject> m_ascolto; // hears the tour signals while the test runs
};

TEST_F(MemoriaProvaTest, OneCounterForEveryKindOfId)
{
    EXPECT_EQ(vl::MemoriaProva::nuova()->ritardo, std::chrono::seconds(3));
    const auto messaggio = scrivi("POST", "/chat/send", {{"wa_user_id", "39333"}, {"content", "a presto"}});
    EXPECT_EQ(messaggio["message_id"], "prova_msg_1");
    EXPECT_EQ(scrivi("POST", "/events", {{"start_ts", "2025-03-10T11:00:00"}})["id"], "prova_evento_2");
}

TEST_F(MemoriaProvaTest, MessageToSomeoneWithoutChatAddsNothingAndGetsNoReply)
{
    QSignalSpy eventi(&vl::ModalitaProva::segnali(), &vl::ModalitaProva::evento);
    const auto risposta = scrivi("POST", "/chat/send", {{"client_ref", "sconosciuto"}, {"text", "ehi"}});
    EXPECT_EQ(risposta["ok"], true);
    EXPECT_EQ(risposta["message"]["content"], "ehi");
    EXPECT_EQ(risposta["message"]["channel"], "whatsapp");
    EXPECT_EQ(m_memoria->contatore(), 1);
    // A message to a known client afterwards: its reply, due after the same delay, comes after
    // any reply to the first, and its event after any event of that one.
    scrivi("POST", "/chat/send", {{"wa_user_id", "39333"}, {"content", "a presto"}});
    ASSERT_TRUE(veltest::waitUntil([&] { return leggi("/chat/messages/cli_mara_x")["messages"].size() == 3; }));
    veltest::processPostedEvents();
    EXPECT_EQ(eventi.count(), 1) << "the known client's reply only";
    EXPECT_EQ(m_memoria->contatore(), 3) << "the two messages and the one reply";
}

TEST_F(MemoriaProvaTest, ClientRepliesAfterTheDelay)
{
    QSignalSpy eventi(&vl::ModalitaProva::segnali(), &vl::ModalitaProva::evento);
    scrivi("POST", "/chat/send", {{"wa_user_id", "39333"}, {"content", "a presto"}});
    auto thread = leggi("/chat/messages/cli_mara_x");
    ASSERT_EQ(thread["messages"].size(), 2u);
    EXPECT_EQ(thread["messages"][1]["sender_type"], "admin");
    ASSERT_TRUE(veltest::waitUntil([&] { return eventi.count() == 1; }));
    thread = leggi("/chat/messages/cli_mara_x");
    ASSERT_EQ(thread["messages"].size(), 3u);
    EXPECT_EQ(thread["messages"][2]["sender_type"], "client");
    EXPECT_EQ(thread["messages"][2]["content"], "Sounds great 😊") << "ready phrase of the counter (1), demo language en";
    EXPECT_EQ(thread["messages"][2]["channel"], "whatsapp");
    EXPECT_TRUE(m_segnali.isEmpty());

    const ordered_json evento = eventi.at(0).at(0).value<ordered_json>();
    EXPECT_EQ(evento["type"], "chat:message");
    EXPECT_EQ(evento["message"]["id"], "prova_msg_2");
}

TEST_F(MemoriaProvaTest, TourClientAnswersOnInstagramWithTheTourSentence)
{
    QSignalSpy eventi(&vl::ModalitaProva::segnali(), &vl::ModalitaProva::evento);
    const auto inviato = scrivi("POST", "/chat/send",
                                {{"wa_user_id", "ig_giro_ettore"}, {"content", "ciao"}, {"dalla_prova_guidata", true}});
    EXPECT_EQ(inviato["message"]["channel"], "instagram");
    ASSERT_TRUE(veltest::waitUntil([&] { return eventi.count() == 2; }));
    EXPECT_EQ(eventi.at(0).at(0).value<ordered_json>()["message"]["sender_type"], "admin");
    EXPECT_EQ(eventi.at(1).at(0).value<ordered_json>()["message"]["content"], "Yes, Thursday at 3 pm is perfect!");
    EXPECT_EQ(m_segnali, QStringList{q("cliente_risponde")});
    const auto thread = leggi("/chat/messages/cli_giro_ettorerondineprovaguidataaa");
    EXPECT_EQ(thread["messages"].size(), 3u);
}

TEST_F(MemoriaProvaTest, NewAppointmentDayAndTime)
{
    const QDateTime utc(QDate(2025, 3, 10), QTime(23, 30), Qt::UTC);
    const QDateTime locale = utc.toLocalTime();
    scrivi("POST", "/events", {{"start_ts", "2025-03-10T23:30:00Z"}, {"title", "Z"}, {"duration_min", 60}});
    scrivi("POST", "/events", {{"start_ts", "2025-03-11 09:15"}, {"client_wa_user_id", "39333"}});
    const auto elenco = leggi("/bookings")["bookings"];
    ASSERT_EQ(elenco.size(), 4u);
    EXPECT_EQ(elenco[2]["date"], locale.date().toString(q("yyyy-MM-dd")).toStdString());
    EXPECT_EQ(elenco[2]["local_time"], locale.time().toString(q("HH:mm")).toStdString());
    EXPECT_EQ(elenco[2]["duration_minutes"], 60);
    EXPECT_TRUE(elenco[2]["wa_user_id"].is_null());
    EXPECT_FALSE(elenco[2].contains("client_ref"));
    EXPECT_EQ(elenco[3]["date"], "2025-03-11");
    EXPECT_EQ(elenco[3]["time"], "09:15");
    EXPECT_EQ(elenco[3]["wa_user_id"], "39333");
    EXPECT_EQ(leggi("/bookings/cambiati")["righe"].size(), 3u);
    EXPECT_EQ(m_segnali, (QStringList{q("appuntamento_creato"), q("appuntamento_creato")}));

    vl::ModalitaProva::setGiroAperto(true);
    scrivi("POST", "/events", {{"start_ts", "2025-03-12"}});
    const auto delGiro = leggi("/bookings")["bookings"][4];
    EXPECT_EQ(delGiro["wa_user_id"], "ig_giro_ettore");
    EXPECT_EQ(delGiro["client_ref"], "cli_giro_ettorerondineprovaguidataaa");
    EXPECT_EQ(delGiro["time"], "00:00");
}

TEST_F(MemoriaProvaTest, ChangeMoveAndRemoveAppointments)
{
    scrivi("PATCH", "/events/ev1", {{"title", "Peonia grande"}, {"start_ts", "2025-03-09T12:00:00"}});
    auto prima = leggi("/bookings")["bookings"][0];
    EXPECT_EQ(prima["title"], "Peonia grande");
    EXPECT_EQ(prima["date"], "2025-03-09");
    EXPECT_EQ(prima["local_time"], "12:00");
    EXPECT_EQ(prima["artist"], "dora") << "fields the body lacks stay";
    EXPECT_EQ(leggi("/bookings/cambiati")["righe"][0]["title"], "Peonia grande");

    scrivi("PATCH", "/bookings/cli%5Fmara%5Fx/reschedule", {{"start_ts", "2025-03-20T16:30:00"}});
    EXPECT_EQ(leggi("/bookings")["bookings"][0]["date"], "2025-03-20");

    scrivi("DELETE", "/events/ev1");
    EXPECT_EQ(leggi("/bookings")["bookings"].size(), 1u);
    EXPECT_TRUE(leggi("/bookings/cambiati")["righe"].empty());
}

TEST_F(MemoriaProvaTest, ClosingWithoutPriceRecordsNoTaking)
{
    scrivi("PATCH", "/bookings/cli_mara_x", {{"booking_status", "completed"}, {"completed", true}, {"final_price", 0}});
    const auto riga = leggi("/bookings")["bookings"][0];
    EXPECT_EQ(riga["booking_status"], "completed");
    EXPECT_TRUE(riga["completed_at"].is_string());
    EXPECT_EQ(leggi("/finance/revenue")["entries"].size(), 1u);
    EXPECT_TRUE(m_segnali.isEmpty());
}

TEST_F(MemoriaProvaTest, TakingWithoutConsentThenReceiptsNumberedInTheYear)
{
    scrivi("PATCH", "/bookings/cli_mara_x",
           {{"booking_status", "completed"}, {"final_price", 150}, {"payment_method", "card"}});
    const auto entrate = leggi("/finance/revenue")["entries"];
    ASSERT_EQ(entrate.size(), 2u);
    EXPECT_EQ(entrate[0]["amount"], 150);
    EXPECT_EQ(entrate[0]["notes"], "Peonia – Mara B.");
    EXPECT_EQ(entrate[0]["artist"], "dora");
    EXPECT_EQ(leggi("/finance/summary")["revenue"], 1150);
    EXPECT_EQ(leggi("/finance/summary")["paid_bookings_count"], 1);
    EXPECT_EQ(leggi("/finance/summary", {{q("period"), q("month")}})["revenue"], 250.5);
    EXPECT_TRUE(leggi("/finance/invoices")["invoices"].empty()) << "no signed consent, no receipt";

    m_risposte->metti(q("GET /consent/status?booking_ref=39333"), {{"status", "signed"}, {"form_id", "f9"}});
    scrivi("PATCH", "/bookings/39333", {{"booking_status", "completed"}, {"final_price", "80"}, {"event_id", "ev1"}});
    scrivi("PATCH", "/bookings/cli_mara_x", {{"booking_status", "completed"}, {"final_price", 20}, {"consent_form_id", "f8"}});
    const auto ricevute = leggi("/finance/invoices")["invoices"];
    ASSERT_EQ(ricevute.size(), 2u);
    const QString anno = QString::number(QDate::currentDate().year());
    EXPECT_EQ(ricevute[1]["invoice_number"], (anno + q("/001")).toStdString());
    EXPECT_EQ(ricevute[1]["consent_form_id"], "f9");
    EXPECT_EQ(ricevute[1]["amount"], 80);
    EXPECT_EQ(ricevute[0]["invoice_number"], (anno + q("/002")).toStdString());
    EXPECT_EQ(ricevute[0]["consent_form_id"], "f8");
}

TEST_F(MemoriaProvaTest, ClosingTheTourBookingSignalsTheTour)
{
    scrivi("PATCH", "/bookings/cli_giro_ettorerondineprovaguidataaa", {{"booking_status", "completed"}});
    EXPECT_EQ(m_segnali, QStringList{q("appuntamento_chiuso")});
}

TEST_F(MemoriaProvaTest, DepositsPromisedCollectedAndRefused)
{
    struct Rifiuto {
        ordered_json corpo;
        const char* errore;
    } rifiuti[] = {
        {{{"amount_cents", 500}}, "acconto_senza_appuntamento"},
        {{{"appointment_id", " "}, {"amount_cents", 500}}, "acconto_senza_appuntamento"},
        {{{"appointment_id", "ev1"}, {"amount_cents", "zero"}}, "importo_assente_o_non_positivo"},
        {{{"appointment_id", "ev1"}, {"amount_cents", 0.4}}, "importo_assente_o_non_positivo"},
    };
    for (const Rifiuto& rifiuto : rifiuti)
        EXPECT_EQ(scrivi("POST", "/deposits", rifiuto.corpo), ordered_json({{"ok", false}, {"error", rifiuto.errore}}));
    EXPECT_EQ(scrivi("POST", "/deposits/nessuno/collect"), ordered_json({{"ok", false}, {"error", "acconto_inesistente"}}));

    const auto promesso = scrivi("POST", "/deposits",
                                 {{"appointment_id", "ev2"}, {"amount_cents", "5000"}, {"method", "cash"},
                                  {"cash_pickup_date", "2025-03-06"}})["deposit"];
    EXPECT_EQ(promesso["stato"], "promesso_contanti");
    EXPECT_TRUE(promesso["documento_id"].is_null());
    EXPECT_EQ(promesso["importo"], 50.0);
    const auto letto = leggi("/deposits", {{q("appointment_id"), q("ev2")}});
    EXPECT_EQ(letto["deposit"]["deposit_id"], promesso["deposit_id"]);
    EXPECT_EQ(leggi("/bookings")["bookings"][1].value("deposit_paid", false), false);

    const auto incassato = scrivi("POST", ("/deposits/" + promesso["deposit_id"].get<std::string>() + "/collect").c_str());
    EXPECT_EQ(incassato["deposit"]["stato"], "incassato");
    EXPECT_EQ(incassato["deposit"]["documento_id"], "prova");
    const auto riga = leggi("/bookings")["bookings"][1];
    EXPECT_EQ(riga["deposit_paid"], true);
    EXPECT_EQ(riga["deposit_amount"], 50.0);
    EXPECT_EQ(m_segnali, QStringList{q("acconto_registrato")});

    const auto ancora = scrivi("POST", "/deposits", {{"appointment_id", "ev2"}, {"amount_cents", 6000}, {"method", "card"}});
    EXPECT_EQ(ancora["deposit"]["deposit_id"], promesso["deposit_id"]) << "same appointment keeps its deposit id";

    scrivi("POST", "/deposits", {{"appointment_id", "ev1"}, {"amount_cents", 3000}, {"method", "card"}});
    EXPECT_EQ(leggi("/bookings")["bookings"][0].value("deposit_paid", false), false) << "only the tour's booking is marked";
    EXPECT_EQ(m_segnali.size(), 2);
}

TEST_F(MemoriaProvaTest, ApplyingAKitTakesFromStock)
{
    const auto esito = scrivi("POST", "/inventory/kits/k1/apply");
    EXPECT_EQ(esito["results"], ordered_json::parse(R"([{"item_id": "aghi", "delta": -2}, {"item_id": "7", "delta": -1}])"));
    const auto articoli = leggi("/inventory/items")["items"];
    EXPECT_EQ(articoli[0]["quantity"], 8);
    EXPECT_EQ(articoli[0]["low_stock"], true);
    EXPECT_EQ(articoli[1]["quantity"], 2);
    EXPECT_EQ(articoli[1]["low_stock"], false);
    EXPECT_EQ(scrivi("POST", "/inventory/kits/k9/apply"), ordered_json({{"ok", false}, {"error", "kit_not_found"}}));
}

TEST_F(MemoriaProvaTest, ConsentSessionIsAnsweredNotStored)
{
    vl::MemoriaProva::setPaginaConsenso([](const QString& lingua) { return q("https://esempio.test/") + lingua; });
    const auto sessione = m_server.rispondi(q("POST"), q("/consent/sessions"), {}, ordered_json{{"booking_ref", "39333"}});
    EXPECT_EQ(sessione["session"]["id"], "prova_consenso_1");
    EXPECT_EQ(sessione["session"]["booking_ref"], "39333");
    EXPECT_EQ(sessione["session"]["status"], "pending");
    EXPECT_EQ(sessione["form_url"], "https://esempio.test/en");
}

TEST(FrasePronta, ByLanguageAndNumber)
{
    EXPECT_EQ(vl::frasePronta(q("it"), 0), q("Perfetto, grazie!"));
    EXPECT_EQ(vl::frasePronta(q("de"), 4), q("Klingt super 😊"));
    EXPECT_EQ(vl::frasePronta(q("fr"), 2), q("D'accord, à bientôt !"));
    EXPECT_EQ(vl::frasePronta(q("nl"), 5), q("Ok, ci vediamo allora!"));
}

} // namespace

} // namespace memoria_prova_test
