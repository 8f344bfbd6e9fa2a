#include "notifiche_fixture.h"

#include "vl_studio/core/notifications/azioni_notifica_sfondo.h"
#include "vl_studio/core/notifications/tasti_notifiche_studio.h"

#include "tests/support/test_support.h"

namespace azioni_notifica_test {

namespace {

using veltest::kRiferimento;
using veltest::waitOrThrow;
using Json = nlohmann::ordered_json;

class AzioniNotificaTest : public veltest::NotificheTest {
protected:
    velplat::NotificationResponse risposta(const QString& azione, std::optional<QString> testo = std::nullopt)
    {
        return {kId, azione, std::move(testo), QStringLiteral("39333")};
    }
    static constexpr int kId = 321;
};

TEST_F(AzioniNotificaTest, ChatButtonOutcomes)
{
    inizializza();
    vl::DevicePreferences::instance().setString(QStringLiteral("vel_app_lang_dispositivo"), QStringLiteral("de"));
    struct Case {
        const char* nome;
        QString azione;
        std::optional<QString> testo;
        Json risposta;
        bool rifiuto;
        vl::EsitoAzione esito;
        int inviate;
        const char* titoloAvviso; // null: no notice
    };
    const Json ok = {{"ok", true}};
    const Case cases[] = {
        {"blank reply", vl::kTastoRispondi, QStringLiteral("   "), ok, false, vl::EsitoAzione::niente, 0, nullptr},
        {"reply sent", vl::kTastoRispondi, QStringLiteral(" Sì, a domani "), ok, false, vl::EsitoAzione::fatta, 1, nullptr},
        {"refused without reason", vl::kTastoLetto, std::nullopt, Json{{"ok", false}}, false, vl::EsitoAzione::fallita, 1,
         "notifiche_azioni.letto_non_riuscito"},
        {"not delivered", vl::kTastoRispondi, QStringLiteral("ok"), Json{{"ok", true}, {"delivery_error", "wa_down"}}, false,
         vl::EsitoAzione::fallita, 1, "notifiche_azioni.risposta_non_inviata"},
        {"network down", vl::kTastoLetto, std::nullopt, ok, true, vl::EsitoAzione::fallita, 1,
         "notifiche_azioni.letto_non_riuscito"},
        {"not ours", QStringLiteral("vel_altro"), std::nullopt, ok, false, vl::EsitoAzione::niente, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        vl::ricordaDestino(kId, kRiferimento);
        m_inviate.clear();
        const int mostrate = m_facility->shown().size();
        const int tolte = m_facility->cancelled().size();
        m_risposta = c.risposta;
        m_rifiuto = c.rifiuto;
        const vl::EsitoAzione esito = waitOrThrow(vl::eseguiAzioneNotificaVera(risposta(c.azione, c.testo), m_service.get()));
        EXPECT_EQ(esito, c.esito);
        EXPECT_EQ(m_inviate.size(), c.inviate);
        if (c.titoloAvviso) {
            ASSERT_EQ(m_facility->shown().size(), mostrate + 1);
            EXPECT_EQ(m_facility->shown().last().id, kId);
            EXPECT_EQ(m_facility->shown().last().title, vl::S::current().t(QString::fromLatin1(c.titoloAvviso)));
            EXPECT_EQ(m_facility->shown().last().payload, QStringLiteral("39333"));
            // The destination stays for another try.
            EXPECT_EQ(vl::leggiDestino(kId), kRiferimento);
        } else {
            EXPECT_EQ(m_facility->shown().size(), mostrate);
        }
        if (c.esito == vl::EsitoAzione::fatta) {
            EXPECT_EQ(m_facility->cancelled().size(), tolte + 1);
            EXPECT_EQ(vl::leggiDestino(kId), std::nullopt);
        }
    }
}

TEST_F(AzioniNotificaTest, ReplyCarriesReferenceTextAndLanguage)
{
    inizializza();
    vl::DevicePreferences::instance().setString(QStringLiteral("vel_app_lang_dispositivo"), QStringLiteral("fr"));
    vl::ricordaDestino(kId, kRiferimento);
    m_service->registraNonLetto(QStringLiteral("39333"));
    waitOrThrow(vl::eseguiAzioneNotificaVera(risposta(vl::kTastoRispondi, QStringLiteral(" Merci ")), m_service.get()));
    ASSERT_EQ(m_inviate.size(), 1);
    EXPECT_EQ(m_inviate.first().first, QStringLiteral("/chat/da-notifica/rispondi"));
    EXPECT_EQ(m_inviate.first().second,
              (Json{{"client_ref", kRiferimento.toStdString()}, {"content", "Merci"}, {"lingua", "fr"}}));
    // The chat was cleared along with its notification.
    EXPECT_EQ(m_service->registraNonLetto(QStringLiteral("39333")), 1);
}

TEST_F(AzioniNotificaTest, WithoutSignInNothingIsSentAndTheNoticeShows)
{
    inizializza();
    m_firmato = false;
    vl::ricordaDestino(kId, kRiferimento);
    const auto esito = waitOrThrow(vl::eseguiAzioneNotificaVera(risposta(vl::kTastoRispondi, QStringLiteral("ciao")), m_service.get()));
    EXPECT_EQ(esito, vl::EsitoAzione::fallita);
    EXPECT_TRUE(m_inviate.isEmpty());
    ASSERT_EQ(m_facility->shown().size(), 1);
    EXPECT_EQ(m_facility->shown().first().title, vl::S::current().t(QStringLiteral("notifiche_azioni.risposta_non_inviata")));

    // A studio button without sign-in and without destination opens the conversation list.
    const auto studio = waitOrThrow(vl::eseguiTastoStudioVero({77, vl::kTastoLasciaAi, std::nullopt, std::nullopt}, m_service.get()));
    EXPECT_EQ(studio, vl::EsitoAzione::fallita);
    EXPECT_EQ(m_facility->shown().last().payload, QStringLiteral("chat:elenco"));
    EXPECT_EQ(m_facility->shown().last().title, vl::S::current().t(QStringLiteral("notifiche_azioni.lascia_ai_non_riuscito")));
}

TEST_F(AzioniNotificaTest, StudioButtonsRunInTheBackgroundWithTheirDestination)
{
    inizializza();
    vl::ricordaTasti(9, vl::DestinoTasti{vl::GruppoTasti::passaggio, kRiferimento, std::nullopt, QStringLiteral("s7")});
    vl::ricordaDestino(9, kRiferimento);
    auto esito = waitOrThrow(vl::eseguiTastoStudioVero({9, vl::kTastoRispondoIo, std::nullopt, std::nullopt}, m_service.get()));
    EXPECT_EQ(esito, vl::EsitoAzione::fatta);
    ASSERT_EQ(m_inviate.size(), 1);
    EXPECT_EQ(m_inviate.first().first, QStringLiteral("/chat/da-notifica/prendo"));
    EXPECT_EQ(m_inviate.first().second, (Json{{"client_ref", kRiferimento.toStdString()}, {"host_studio_id", "s7"}}));
    EXPECT_EQ(m_facility->cancelled(), QList<int>{9});
    EXPECT_EQ(vl::leggiTasti(9), std::nullopt);
    EXPECT_EQ(vl::leggiDestino(9), std::nullopt);

    vl::ricordaTasti(9, vl::DestinoTasti{vl::GruppoTasti::passaggio, kRiferimento, std::nullopt, std::nullopt});
    m_risposta = Json{{"ok", false}, {"error", "gia_presa"}};
    esito = waitOrThrow(vl::eseguiTastoStudioVero({9, vl::kTastoLasciaAi, std::nullopt, std::nullopt}, m_service.get()));
    EXPECT_EQ(esito, vl::EsitoAzione::fallita);
    EXPECT_EQ(m_inviate.last().first, QStringLiteral("/chat/da-notifica/lascia-ai"));
    EXPECT_EQ(m_facility->shown().last().payload, QStringLiteral("rif:") + kRiferimento);
    EXPECT_TRUE(vl::leggiTasti(9).has_value());
}

TEST(TastiNotificheStudio, DestinationsAndPayloads)
{
    const Json buono = {{"azioni", " richiama "}, {"client_ref", kRiferimento.toStdString()}, {"appointment_ref", ""}, {"host_studio_id", "s3"}};
    const auto destino = vl::DestinoTasti::daDati(buono);
    ASSERT_TRUE(destino.has_value());
    EXPECT_EQ(destino->gruppo, vl::GruppoTasti::richiama);
    EXPECT_EQ(destino->appuntamento, std::nullopt);
    EXPECT_EQ(vl::DestinoTasti::daMappa(destino->perMappa()), destino);
    EXPECT_EQ(vl::caricoDelTasto(vl::kTastoRichiama, *destino), QStringLiteral("richiama:") + kRiferimento + QStringLiteral(":host:s3"));
    EXPECT_EQ(vl::caricoDelTasto(vl::kTastoApriAppuntamento, *destino), QStringLiteral("appuntamento:"));
    EXPECT_EQ(vl::caricoDelTasto(vl::kTastoRispondoIo, *destino), std::nullopt);
    vl::DestinoTasti senzaHost = *destino;
    senzaHost.hostStudioId.reset();
    EXPECT_EQ(vl::caricoDelTasto(vl::kTastoScriviCliente, senzaHost), QStringLiteral("rif:") + kRiferimento);

    Json gruppoIgnoto = buono;
    gruppoIgnoto["azioni"] = "altro";
    EXPECT_EQ(vl::DestinoTasti::daDati(gruppoIgnoto), std::nullopt);
    Json riferimentoCorto = buono;
    riferimentoCorto["client_ref"] = "cli_abcd_abc";
    EXPECT_EQ(vl::DestinoTasti::daDati(riferimentoCorto), std::nullopt);
}

} // namespace

} // namespace azioni_notifica_test
