#include "vl_studio/core/demo/eventi_giro.h"

#include "vl_studio/core/demo/modalita_prova.h"
#include "vl_studio/core/demo/server_di_prova.h"

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace eventi_giro_test {

using nlohmann::ordered_json;

namespace {

const char* const kStudio = R"({"risposte": {
  "GET /bookings": {"ok": true, "bookings": []},
  "GET /chat/conversations": {"ok": true, "conversations": [{"wa_user_id": "39333"}]},
  "GET /consent/forms": {"ok": true, "forms": []}
}})";

class EventiGiroTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vl::ModalitaProva::accendi();
        m_server.setRisposte(std::make_shared<vl::RisposteProva>(vl::RisposteProva::daJson(QString::fromUtf8(kStudio))));
        auto memoria = vl::MemoriaProva::nuova();
        memoria->ritardo = std::chrono::milliseconds(5);
        m_server.setMemoria(memoria);
    }
    void TearDown() override { vl::ModalitaProva::spegni(); }

    ordered_json get(const char* rotta, vl::QueryProva query = {})
    {
        return m_server.rispondi(QStringLiteral("GET"), QString::fromLatin1(rotta), query, std::nullopt);
    }
    int prenotazioniDelGiro()
    {
        int n = 0;
        const ordered_json risposta = get("/bookings");
        for (const auto& riga : risposta["bookings"])
            n += riga.value("wa_user_id", "") == "ig_giro_ettore" ? 1 : 0;
        return n;
    }

    vl::ServerDiProva m_server;
};

TEST_F(EventiGiroTest, TheClientWritesOncePerDemo)
{
    EXPECT_TRUE(vl::EventiGiro::clienteDelGiro(m_server));
    EXPECT_FALSE(vl::EventiGiro::clienteDelGiro(m_server));
    const ordered_json conversazioni = get("/chat/conversations")["conversations"];
    ASSERT_EQ(conversazioni.size(), 2u);
    EXPECT_EQ(conversazioni[0]["wa_user_id"], "ig_giro_ettore");
    EXPECT_EQ(conversazioni[0]["crm_data"]["ig_username"], "ettore.rondine");
    const ordered_json thread = get("/chat/messages/cli_giro_ettorerondineprovaguidataaa")["messages"];
    ASSERT_EQ(thread.size(), 1u);
    EXPECT_EQ(thread[0]["sender_type"], "client");
    EXPECT_EQ(thread[0]["channel"], "instagram");

    // A new demo (a new memory) lets the client write again.
    m_server.setMemoria(vl::MemoriaProva::nuova());
    EXPECT_TRUE(vl::EventiGiro::clienteDelGiro(m_server));
}

TEST(ProssimoGiovedi, IsTheThursdayAfterTheDay)
{
    const struct {
        QDate giorno;
        QDate giovedi;
    } casi[] = {
        {QDate(2025, 3, 5), QDate(2025, 3, 6)},   // Wednesday
        {QDate(2025, 3, 6), QDate(2025, 3, 13)},  // Thursday: the following week
        {QDate(2025, 3, 9), QDate(2025, 3, 13)},  // Sunday
        {QDate(2025, 12, 29), QDate(2026, 1, 1)}, // across the year
    };
    for (const auto& caso : casi)
        EXPECT_EQ(vl::prossimoGiovedi(caso.giorno), caso.giovedi) << caso.giorno.toString().toStdString();
}

TEST(TestoDelGiro, FallsBackToItalian)
{
    EXPECT_EQ(vl::testoDelGiro(vl::TestoGiro::accetta, QStringLiteral("en")),
              QStringLiteral("Yes, Thursday at 3 pm is perfect!"));
    EXPECT_EQ(vl::testoDelGiro(vl::TestoGiro::accetta, QStringLiteral("ja")),
              QString::fromUtf8("Sì, giovedì alle 15 va benissimo!"));
}

TEST_F(EventiGiroTest, BookingTwiceMakesOneBookingAndTwoMessages)
{
    vl::EventiGiro::clienteDelGiro(m_server);
    vl::EventiGiro::agentePrenotaDelGiro(m_server);
    vl::EventiGiro::agentePrenotaDelGiro(m_server);
    EXPECT_EQ(prenotazioniDelGiro(), 1);
    const ordered_json prenotazione = get("/bookings")["bookings"][0];
    EXPECT_EQ(prenotazione["time"], "15:00");
    EXPECT_EQ(QDate::fromString(QString::fromStdString(prenotazione["date"].get<std::string>()), Qt::ISODate),
              vl::prossimoGiovedi(QDate::currentDate()));
    const auto conta = [&] {
        int agente = 0, cliente = 0;
        const ordered_json thread = get("/chat/messages/cli_giro_ettorerondineprovaguidataaa");
        for (const auto& m : thread["messages"]) {
            agente += m["sender_type"] == "agent" ? 1 : 0;
            cliente += m["sender_type"] == "client" ? 1 : 0;
        }
        return std::pair(agente, cliente);
    };
    EXPECT_EQ(conta().first, 2);
    // The first message plus the two replies, which come a moment later.
    EXPECT_TRUE(veltest::waitUntil([&] { return conta().second == 3; }));

    // Once the booking is completed, booking again makes a new one.
    m_server.rispondi(QStringLiteral("PATCH"), QStringLiteral("/bookings/ig_giro_ettore"), {},
                      ordered_json{{"booking_status", "completed"}, {"completed", true}});
    vl::EventiGiro::agentePrenotaDelGiro(m_server);
    EXPECT_EQ(prenotazioniDelGiro(), 2);
}

TEST_F(EventiGiroTest, SigningTheConsentIsAnsweredAsSigned)
{
    vl::EventiGiro::agentePrenotaDelGiro(m_server);
    vl::EventiGiro::firmaConsensoDelGiro(m_server);
    vl::EventiGiro::firmaConsensoDelGiro(m_server);
    const ordered_json stato = get("/consent/status", {{QStringLiteral("booking_ref"), QStringLiteral("ig_giro_ettore")}});
    EXPECT_EQ(stato["status"], "signed");
    EXPECT_EQ(stato["form_id"], "prova_modulo_ig_giro_ettore");
    EXPECT_EQ(get("/consent/forms")["forms"].size(), 1u);
    EXPECT_EQ(get("/bookings")["bookings"][0]["consent_form_id"], "prova_modulo_ig_giro_ettore");
}

TEST_F(EventiGiroTest, TheFinalPhotoGoesOnTheBooking)
{
    vl::EventiGiro::agentePrenotaDelGiro(m_server);
    vl::EventiGiro::fotoFinaleDelGiro(m_server);
    const ordered_json foto = get("/bookings")["bookings"][0]["completion_photos"];
    ASSERT_EQ(foto.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(foto[0].get<std::string>()).endsWith(QStringLiteral("/media/finale-ettore.webp")));
}

} // namespace

} // namespace eventi_giro_test
