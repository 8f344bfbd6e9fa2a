#include "notifiche_fixture.h"

#include "vl_studio/core/notifications/avvisi_tempo_reale.h"
#include "vl_studio/core/notifications/chat_unread_signal.h"
#include "vl_studio/core/storage/rareve_dcoped_prefs.h"

#include "tests/support/test_support.h"

namespace avvisi_tempo_reale_test {

namespace {

using Json = nlohmann::ordered_json;

class AvvisiTempoRealeTest : public veltest::NotificheTest {
protected:
    void SetUp() override
    {
        veltest::NotificheTest::SetUp();
        inizializza();
        for (const QString& id : vl::ChatUnreadSignal::pending())
            vl::ChatUnreadSignal::markRead(id);
        m_avvisi = std::make_unique<vl::AvvisiTempoReale>(m_eventi, *m_service, [this]() { return m_demo; });
    }
    void TearDown() override
    {
        m_avvisi.reset();
        veltest::NotificheTest::TearDown();
    }

    // Emits `frame` and waits until the stream has delivered it and what it started is done.
    void ricevi(const char* frame)
    {
        const Json data = Json::parse(frame);
        const QString type = QString::fromStdString(data.value("type", std::string("unknown")));
        bool consegnato = false;
        auto connessione = QObject::connect(&m_eventi, &vl::WsEventStream::evento, [&](const vl::WsEvent&) { consegnato = true; });
        m_eventi.emetti(vl::WsEvent{type, data});
        ASSERT_TRUE(veltest::waitUntil([&] { return consegnato; }));
        QObject::disconnect(connessione);
        QCoreApplication::processEvents();
    }

    vl::WsEventStream m_eventi;
    std::unique_ptr<vl::AvvisiTempoReale> m_avvisi;
    bool m_demo = false;
};

TEST_F(AvvisiTempoRealeTest, ClientMessagesMarkUnreadAndRingUnlessSilentOrMuted)
{
    vl::RareveDcopedPrefs::setStringList(QStringLiteral("muted_convs"), {QStringLiteral("muto")});
    ricevi(R"({"type":"chat:message","message":{"sender_type":"client","wa_user_id":"393","message_type":"ptt"}})");
    ricevi(R"({"type":"chat:message","message":{"sender_type":"client","wa_user_id":"394","content":"x","senza_squillo":true}})");
    ricevi(R"({"type":"chat:message","message":{"sender_type":"client","wa_user_id":"muto","content":"x"}})");
    ricevi(R"({"type":"chat:message","message":{"sender_type":"admin","wa_user_id":"395","content":"x"}})");
    ricevi(R"({"type":"chat:message","message":{"sender_type":"client","content":"senza id"}})");
    EXPECT_EQ(vl::ChatUnreadSignal::pending(), (QSet<QString>{QStringLiteral("393"), QStringLiteral("394"), QStringLiteral("muto")}));
    ASSERT_EQ(m_facility->shown().size(), 2);
    EXPECT_EQ(m_facility->shown().at(0).title, QStringLiteral("393"));
    EXPECT_EQ(m_facility->shown().at(0).body, QStringLiteral("🎤 Messaggio vocale"));
    EXPECT_EQ(m_facility->shown().at(1).title, QStringLiteral("Nuovo messaggio"));
    EXPECT_EQ(m_facility->shown().at(1).body, QStringLiteral("senza id"));
}

TEST_F(AvvisiTempoRealeTest, TheConversationOnScreenStaysQuietUntilItCloses)
{
    m_service->setOpenChatId(QStringLiteral("393"));
    ricevi(R"({"type":"chat:message","message":{"sender_type":"client","wa_user_id":"393","content":"ciao"}})");
    // Still marked unread for the lists; only the ring is left out.
    EXPECT_TRUE(vl::ChatUnreadSignal::pending().contains(QStringLiteral("393")));
    EXPECT_TRUE(m_facility->shown().isEmpty());
    ricevi(R"({"type":"chat:message","message":{"sender_type":"client","wa_user_id":"394","content":"altro"}})");
    ASSERT_EQ(m_facility->shown().size(), 1);
    EXPECT_EQ(m_facility->shown().at(0).title, QStringLiteral("394"));

    m_service->clearOpenChat(QStringLiteral("393"));
    ricevi(R"({"type":"chat:message","message":{"sender_type":"client","wa_user_id":"393","content":"ancora"}})");
    ASSERT_EQ(m_facility->shown().size(), 2);
    EXPECT_EQ(m_facility->shown().at(1).title, QStringLiteral("393"));
}

TEST_F(AvvisiTempoRealeTest, HandOversBookingsAndServerNotifications)
{
    ricevi(R"({"type":"chat:update","kind":"relay_assigned","wa_user_id":"393","host_studio_id":"s2",
               "crm_data":{"agent_state":{"booking_draft":{"client_name":"  Anna  "}}}})");
    ricevi(R"({"type":"chat:update","kind":"other","wa_user_id":"396"})");
    ricevi(R"({"type":"booking:update","booking":{"wa_user_id":"393","host_studio_id":"s2"}})");
    ricevi(R"({"type":"booking:update","booking":{"kind":"relay_assigned","wa_user_id":"397"}})");
    ricevi(R"({"type":"booking:update","booking":{}})");
    ricevi(R"({"type":"notification","title":"Solo titolo","body":""})");
    ricevi(R"({"type":"notification","category":"payment","body":"Link inviato","wa_user_id":"398"})");
    ASSERT_EQ(m_facility->shown().size(), 4);
    const auto& passata = m_facility->shown().at(0);
    EXPECT_EQ(passata.title, vl::S::current().t(QStringLiteral("testi.notifica_conversazione_passata")));
    EXPECT_EQ(passata.body, QStringLiteral("Anna"));
    EXPECT_EQ(passata.payload, QStringLiteral("393:host:s2"));
    EXPECT_EQ(m_facility->shown().at(1).payload, QStringLiteral("booking:new:393:host:s2"));
    EXPECT_EQ(m_facility->shown().at(1).title, vl::S::current().t(QStringLiteral("testi.notifica_nuovo_appuntamento")));
    EXPECT_EQ(m_facility->shown().at(2).payload, QStringLiteral("calendar:today"));
    EXPECT_EQ(m_facility->shown().at(2).body, QStringLiteral("Cliente"));
    EXPECT_EQ(m_facility->shown().at(3).title, QStringLiteral("Velarion Studio"));
    EXPECT_EQ(m_facility->shown().at(3).payload, QStringLiteral("398"));
    EXPECT_EQ(m_facility->shown().at(3).details.channelId, QStringLiteral("payment_bot"));
    EXPECT_TRUE(vl::ChatUnreadSignal::pending().contains(QStringLiteral("393")));
    EXPECT_FALSE(vl::ChatUnreadSignal::pending().contains(QStringLiteral("396")));
}

TEST_F(AvvisiTempoRealeTest, CategorySwitchesAndTheDemoSilenceEvents)
{
    vl::RareveDcopedPrefs::setBool(QStringLiteral("notif_pref_appt_handoff"), false);
    vl::RareveDcopedPrefs::setBool(QStringLiteral("notif_pref_appt_new"), false);
    ricevi(R"({"type":"notification","category":"handoff","body":"b"})");
    ricevi(R"({"type":"notification","category":"appointment","body":"b"})");
    ricevi(R"({"type":"booking:update","booking":{"wa_user_id":"393"}})");
    ricevi(R"({"type":"notification","category":"canali","title":"Instagram","message":"scollegato","payload":"canali:instagram"})");
    ASSERT_EQ(m_facility->shown().size(), 1);
    EXPECT_EQ(m_facility->shown().first().body, QStringLiteral("scollegato"));
    EXPECT_EQ(m_facility->shown().first().payload, QStringLiteral("canali:instagram"));

    m_demo = true;
    ricevi(R"({"type":"chat:message","message":{"sender_type":"client","wa_user_id":"393","content":"demo"}})");
    EXPECT_EQ(m_facility->shown().size(), 1);
    EXPECT_TRUE(vl::ChatUnreadSignal::pending().isEmpty());
}

TEST(ChatUnreadSignalTest, EmitsOnlyRealChanges)
{
    for (const QString& id : vl::ChatUnreadSignal::pending())
        vl::ChatUnreadSignal::markRead(id);
    QList<QSet<QString>> eventi;
    QObject contesto;
    QObject::connect(&vl::ChatUnreadSignal::instance(), &vl::ChatUnreadSignal::changes, &contesto,
                     [&](const QSet<QString>& insieme) { eventi.append(insieme); });
    vl::ChatUnreadSignal::markUnread(QStringLiteral(" 393 "));
    vl::ChatUnreadSignal::markUnread(QStringLiteral("393"));
    vl::ChatUnreadSignal::markUnread(QStringLiteral("   "));
    vl::ChatUnreadSignal::markRead(QStringLiteral("999"));
    vl::ChatUnreadSignal::markRead(QStringLiteral("393 "));
    ASSERT_EQ(eventi.size(), 2);
    EXPECT_EQ(eventi.at(0), QSet<QString>{QStringLiteral("393")});
    EXPECT_TRUE(eventi.at(1).isEmpty());
}

} // namespace

} // namespace avvisi_tempo_reale_test
