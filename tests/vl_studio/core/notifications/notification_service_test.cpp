#include "notifiche_fixture.h"

#include "vl_studio/core/notifications/anteprima_notifica.h"
#include "vl_studio/core/notifications/ascolta_vocale.h"
#include "vl_studio/core/notifications/riassunto_chat.h"
#include "vl_studio/core/services/segnale_tocco.h"
#include "vl_studio/core/storage/rareve_dcoped_prefs.h"

namespace notification_service_test {

namespace {

using veltest::kRiferimento;
using veltest::waitOrThrow;
using Json = nlohmann::ordered_json;

class NotificationServiceTest : public veltest::NotificheTest {};

TEST_F(NotificationServiceTest, NothingIsShownBeforeInitOrWhenDisabled)
{
    waitOrThrow(m_service->showChatNotification(QStringLiteral("ciao"), QStringLiteral("393"), QStringLiteral("393")));
    waitOrThrow(m_service->togliTutte());
    EXPECT_TRUE(m_facility->shown().isEmpty());
    EXPECT_EQ(m_facility->cancelAllCount(), 0);

    vl::RareveDcopedPrefs::setBool(QStringLiteral("notifications_enabled"), false);
    inizializza();
    EXPECT_TRUE(m_facility->initialized());
    EXPECT_FALSE(m_service->enabled());
    waitOrThrow(m_service->showAppointmentNotification(QStringLiteral("t"), QStringLiteral("b"), QStringLiteral("x")));
    EXPECT_TRUE(m_facility->shown().isEmpty());
    // A failed button still replaces its notification.
    waitOrThrow(m_service->avvisaAzioneFallita(12, QStringLiteral("393"), true));
    ASSERT_EQ(m_facility->shown().size(), 1);
    const velplat::NotificationRequest avviso = m_facility->shown().first();
    EXPECT_EQ(avviso.id, 12);
    EXPECT_EQ(avviso.title, vl::S::current().t(QStringLiteral("notifiche_azioni.risposta_non_inviata")));
    EXPECT_NE(avviso.title, QStringLiteral("notifiche_azioni.risposta_non_inviata"));
    EXPECT_EQ(avviso.payload, QStringLiteral("393"));
    EXPECT_TRUE(avviso.details.actions.isEmpty());

    m_service->setEnabled(true);
    EXPECT_EQ(vl::RareveDcopedPrefs::getBool(QStringLiteral("notifications_enabled")), true);
}

TEST_F(NotificationServiceTest, ChatCountsUntilOpenedAndTheOpenChatNeverRings)
{
    inizializza();
    const QString chiave = QStringLiteral("39333");
    for (int i = 0; i < 3; ++i)
        waitOrThrow(m_service->showChatNotification(QStringLiteral("ciao"), chiave, chiave));
    ASSERT_EQ(m_facility->shown().size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m_facility->shown().at(i).id, vl::NotificationService::idNotifica(chiave));
        EXPECT_EQ(m_facility->shown().at(i).details.number, i + 1);
    }
    EXPECT_EQ(m_facility->shown().first().payload, chiave);
    EXPECT_EQ(m_facility->shown().first().details.channelId, QStringLiteral("chat_messages"));
    EXPECT_TRUE(m_facility->shown().first().details.groupKey.has_value());

    m_service->setOpenChatId(chiave);
    waitOrThrow(m_service->cancelChatNotifications(chiave));
    EXPECT_EQ(m_facility->cancelled(), QList<int>{vl::NotificationService::idNotifica(chiave)});
    waitOrThrow(m_service->showChatNotification(QStringLiteral("ciao"), chiave, chiave));
    EXPECT_EQ(m_facility->shown().size(), 3);
    // A late close of another chat leaves this one muted.
    m_service->clearOpenChat(QStringLiteral("altra"));
    EXPECT_EQ(m_service->openChatId(), chiave);
    m_service->clearOpenChat(chiave);
    waitOrThrow(m_service->showChatNotification(QStringLiteral("ciao"), chiave, chiave));
    ASSERT_EQ(m_facility->shown().size(), 4);
    EXPECT_EQ(m_facility->shown().last().details.number, 1);
    // The studio chat and the list are not part of the client summary.
    waitOrThrow(m_service->showChatNotification(QStringLiteral("ciao"), QStringLiteral("studio:elenco"), QStringLiteral("Team")));
    EXPECT_FALSE(m_facility->shown().last().details.groupKey.has_value());
}

TEST_F(NotificationServiceTest, SwitchesGateMediaAppointmentsPaymentsAndBackups)
{
    inizializza();
    vl::RareveDcopedPrefs::setBool(QStringLiteral("notif_pref_chat_media"), false);
    vl::RareveDcopedPrefs::setBool(QStringLiteral("notif_pref_appt_daily"), false);
    vl::RareveDcopedPrefs::setBool(QStringLiteral("notif_pref_payment_bot"), false);
    waitOrThrow(m_service->showChatNotification(QStringLiteral("📷 Immagine"), QStringLiteral("1"), QStringLiteral("1"),
                                                std::nullopt, std::nullopt, true));
    waitOrThrow(m_service->showChatNotification(QStringLiteral("testo"), QStringLiteral("2"), QStringLiteral("2")));
    waitOrThrow(m_service->showAppointmentNotification(QStringLiteral("Oggi"), QStringLiteral("3 appuntamenti"),
                                                       QStringLiteral("calendar:today")));
    waitOrThrow(m_service->showAppointmentNotification(QStringLiteral("Nuovo"), QStringLiteral("Anna"),
                                                       QStringLiteral("booking:new:393")));
    waitOrThrow(m_service->showPaymentNotification(QStringLiteral("Pagato"), QStringLiteral("Anna"), QStringLiteral("payment:393")));
    waitOrThrow(m_service->showBackupNelCloud(QStringLiteral("Backup"), QStringLiteral("Arrivato"), true));
    ASSERT_EQ(m_facility->shown().size(), 3);
    EXPECT_EQ(m_facility->shown().at(0).payload, QStringLiteral("2"));
    EXPECT_EQ(m_facility->shown().at(1).payload, QStringLiteral("booking:new:393"));
    EXPECT_EQ(m_facility->shown().at(1).details.channelId, QStringLiteral("appointments"));
    EXPECT_EQ(m_facility->shown().at(2).details.channelId, QStringLiteral("backup_giorno"));
    EXPECT_TRUE(m_facility->shown().at(2).details.silent);

    // The same appointment payload replaces the earlier notification.
    waitOrThrow(m_service->showAppointmentNotification(QStringLiteral("Nuovo"), QStringLiteral("Anna R."),
                                                       QStringLiteral("booking:new:393")));
    EXPECT_EQ(m_facility->shown().last().id, m_facility->shown().at(1).id);
}

TEST_F(NotificationServiceTest, PreviewWithReferenceShowsLinesAndButtons)
{
    inizializza();
    vl::AnteprimaChat anteprima;
    anteprima.mittente = QStringLiteral("Anna");
    anteprima.riga = QStringLiteral("Ci sono domani?");
    anteprima.vocaleId = QStringLiteral("voce_1");
    const QString chiave = QStringLiteral("39333");
    waitOrThrow(m_service->showChatNotification(QStringLiteral("x"), chiave, chiave, anteprima, QStringLiteral(" ") + kRiferimento));
    anteprima.riga = QStringLiteral("Alle 10");
    anteprima.vocaleId = QStringLiteral("voce con spazio");
    waitOrThrow(m_service->showChatNotification(QStringLiteral("x"), chiave, chiave, anteprima, kRiferimento));

    ASSERT_EQ(m_facility->shown().size(), 2);
    const velplat::NotificationRequest primo = m_facility->shown().at(0);
    const velplat::NotificationRequest secondo = m_facility->shown().at(1);
    EXPECT_EQ(secondo.title, QStringLiteral("Anna"));
    EXPECT_EQ(secondo.body, QStringLiteral("Alle 10"));
    EXPECT_EQ(secondo.details.style, velplat::NotificationStyle::messaging);
    ASSERT_EQ(secondo.details.lines.size(), 2);
    EXPECT_EQ(secondo.details.lines.at(0).text, QStringLiteral("Ci sono domani?"));
    EXPECT_EQ(secondo.details.lines.at(1).text, QStringLiteral("Alle 10"));

    const auto ids = [](const velplat::NotificationRequest& r) {
        QStringList list;
        for (const auto& action : r.details.actions)
            list.append(action.id);
        return list;
    };
    EXPECT_EQ(ids(primo), (QStringList{QStringLiteral("vel_ascolta"), QStringLiteral("vel_rispondi"), QStringLiteral("vel_letto")}));
    // An invalid voice id gives no listen button.
    EXPECT_EQ(ids(secondo), (QStringList{QStringLiteral("vel_rispondi"), QStringLiteral("vel_letto")}));
    EXPECT_EQ(vl::leggiDestino(primo.id), kRiferimento);
    EXPECT_EQ(vl::nomeChat(chiave), QStringLiteral("Anna"));

    // A malformed reference gets no buttons at all.
    waitOrThrow(m_service->showChatNotification(QStringLiteral("x"), QStringLiteral("7"), QStringLiteral("7"), anteprima,
                                                QStringLiteral("cli_abcd_short")));
    EXPECT_TRUE(m_facility->shown().last().details.actions.isEmpty());

    // Lock-screen preview off: the content is secret.
    vl::RareveDcopedPrefs::setBool(QStringLiteral("notif_pref_anteprima_blocco"), false);
    waitOrThrow(m_service->showChatNotification(QStringLiteral("x"), chiave, chiave));
    EXPECT_TRUE(m_facility->shown().last().details.secret);
    EXPECT_FALSE(secondo.details.secret);
}

TEST_F(NotificationServiceTest, FailingFacilityKeepsBookkeepingAndNeverThrows)
{
    m_facility->failInitialize = true;
    inizializza();
    EXPECT_FALSE(m_service->initialised());
    m_facility->failInitialize = false;
    inizializza();
    ASSERT_TRUE(m_service->initialised());
    m_facility->failShow = true;
    m_facility->failCancel = true;
    const QString chiave = QStringLiteral("393");
    EXPECT_NO_THROW(waitOrThrow(m_service->showChatNotification(QStringLiteral("a"), chiave, chiave)));
    EXPECT_NO_THROW(waitOrThrow(m_service->showChatNotification(QStringLiteral("b"), chiave, chiave)));
    EXPECT_EQ(m_service->registraNonLetto(chiave), 3);
    EXPECT_NO_THROW(waitOrThrow(m_service->cancelChatNotifications(chiave)));
    EXPECT_NO_THROW(waitOrThrow(m_service->togliTutte()));
    EXPECT_NO_THROW(waitOrThrow(m_service->cancelChiamataWa(QStringLiteral("c1"))));
    EXPECT_EQ(m_service->registraNonLetto(chiave), 1);
}

TEST_F(NotificationServiceTest, TapsAndScreenButtonsBecomeTheTapPayload)
{
    inizializza();
    vl::SegnaleTocco& tocco = vl::NotificationService::onNotificationTap();
    tocco.setValue(std::nullopt);
    const QString chiave = QStringLiteral("39333");
    waitOrThrow(m_service->showChatNotification(QStringLiteral("a"), chiave, chiave));
    const int id = m_facility->shown().first().id;

    m_facility->respond({id, std::nullopt, std::nullopt, chiave});
    EXPECT_EQ(tocco.value(), chiave);
    // The tap cleared the chat's counter.
    EXPECT_EQ(m_service->registraNonLetto(chiave), 1);
    tocco.setValue(std::nullopt);

    vl::DevicePreferences::instance().setString(QStringLiteral("notifica_tasti_55"),
                                                QStringLiteral(R"({"g":"appuntamento","rif":"%1","appt":"","host":"s2"})").arg(kRiferimento));
    m_facility->respond({55, QStringLiteral("vel_apri_appuntamento"), std::nullopt, QStringLiteral("chat:elenco")});
    EXPECT_EQ(tocco.value(), QStringLiteral("appuntamento:"));
    m_facility->respond({55, QStringLiteral("vel_scrivi_cliente"), std::nullopt, QStringLiteral("chat:elenco")});
    EXPECT_EQ(tocco.value(), QStringLiteral("rif:") + kRiferimento + QStringLiteral(":host:s2"));
    tocco.setValue(std::nullopt);

    // The listen button opens the chat and asks the player of the remembered voice message.
    vl::ricordaVocaleDellaNotifica(id, QStringLiteral("voce_9"));
    m_facility->respond({id, QStringLiteral("vel_ascolta"), std::nullopt, chiave});
    EXPECT_EQ(tocco.value(), chiave);
    EXPECT_EQ(vl::vocaleDaAscoltare().value(), QStringLiteral("voce_9"));
    EXPECT_TRUE(vl::vocaleDaFarPartire(QStringLiteral("voce_9")));
    EXPECT_FALSE(vl::vocaleDaFarPartire(QStringLiteral("voce_9")));
    tocco.setValue(std::nullopt);
}

TEST_F(NotificationServiceTest, LaunchingNotificationCountsAsATap)
{
    vl::NotificationService::onNotificationTap().setValue(std::nullopt);
    m_facility->launchResponse = velplat::NotificationResponse{4, std::nullopt, std::nullopt, QStringLiteral("calendar:today")};
    inizializza();
    EXPECT_EQ(vl::NotificationService::onNotificationTap().value(), QStringLiteral("calendar:today"));
    vl::NotificationService::onNotificationTap().setValue(std::nullopt);
}

TEST(NotificationServiceMessages, BodiesMediaAndIds)
{
    struct Case {
        const char* message;
        const char* body;
        bool media;
    };
    const Case cases[] = {
        {R"({"content":"  ciao  "})", "ciao", false},
        {R"({"content":"","message_type":"ptt"})", "🎤 Messaggio vocale", true},
        {R"({"type":"Sticker"})", "📷 Immagine", true},
        {R"({"message_type":"video"})", "🎬 Video", true},
        {R"({"message_type":"file"})", "📎 Documento", true},
        {R"({"media_url":"https://x/y.jpg"})", "📎 Media", true},
        {R"({"has_media":" TRUE "})", "📎 Media", true},
        {R"({"media":{"id":1}})", "📎 Media", true},
        {R"({"media_type":"audio/ogg","message_type":"location"})", "📎 Media", true},
        {R"({"message_type":"location"})", "Nuovo messaggio", false},
        {R"({})", "Nuovo messaggio", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const Json message = Json::parse(c.message);
        EXPECT_EQ(vl::NotificationService::chatBodyFromMessage(message), QString::fromUtf8(c.body));
        EXPECT_EQ(vl::NotificationService::messageHasMedia(message), c.media);
    }
    const int id = vl::NotificationService::idNotifica(QStringLiteral("39333:host:s2"));
    EXPECT_GE(id, 0);
    EXPECT_LT(id, 100000);
    EXPECT_NE(id, vl::NotificationService::idNotifica(QStringLiteral("39333")));
    EXPECT_EQ(vl::NotificationService::idChiamataWa(QStringLiteral("c1")),
              vl::NotificationService::idNotifica(QStringLiteral("chiamata_wa:c1")));
}

} // namespace

} // namespace notification_service_test
