#include "vl_studio/core/push/appointment_notification_service.h"

#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/storage/device_preferences.h"
#include "vl_studio/core/storage/rareve_dcoped_prefs.h"

#include "platform/prefs/preferences.h"

#include "tests/support/fake_back_end.h"
#include "tests/support/task_wait.h"

#include <gtest/gtest.h>

#include <atomic>

namespace appointment_notification_service_test {

namespace {

using Json = nlohmann::ordered_json;

struct Mostrata {
    QString titolo;
    QString corpo;
    QString payload;
};

Json prenotazione(const std::string& start, const std::string& client, const std::string& artist = {})
{
    Json row{{"start_ts", start}, {"client_name", client}};
    if (!artist.empty())
        row["artist"] = artist;
    return row;
}

class MorningDigest : public ::testing::Test {
protected:
    MorningDigest()
        : m_prefs(velplat::Preferences::inMemory())
        , m_server([this](const veltest::SeenRequest&, int) { return veltest::answer(m_status, m_answer); })
    {
        vl::DevicePreferences::setInstance(m_prefs.get());
        vl::ApiClient::Config config;
        config.builtInBaseUrl = m_server.origin();
        m_client = std::make_unique<vl::ApiClient>(config);
        m_client->setSession(QStringLiteral("tok"), QStringLiteral("studio-1"), QStringLiteral("admin"));
        m_answer = Json{{"bookings", Json::array({prenotazione("2024-05-06T09:30:00", "Anna", "Leo")})}}.dump();
    }
    ~MorningDigest() override { vl::DevicePreferences::setInstance(nullptr); }

    vl::AppointmentNotificationService servizio()
    {
        vl::AppointmentNotificationService::Dipendenze dip;
        dip.notifiche.abilitate = [this] { return m_accese; };
        dip.notifiche.appuntamentiGiornalieri = [this] { return m_giornaliero; };
        dip.notifiche.mostra = [this](QString titolo, QString corpo, QString payload) -> QCoro::Task<> {
            m_mostrate.push_back({titolo, corpo, payload});
            co_return;
        };
        dip.adesso = [this] { return m_adesso; };
        return vl::AppointmentNotificationService(std::move(dip));
    }

    void esegui(vl::AppointmentNotificationService& service) { veltest::waitOrThrow(service.maybeShowMorningDigest(*m_client)); }

    std::unique_ptr<velplat::Preferences> m_prefs;
    std::atomic<int> m_status{200};
    std::string m_answer;
    veltest::FakeBackEnd m_server;
    std::unique_ptr<vl::ApiClient> m_client;
    bool m_accese = true;
    bool m_giornaliero = true;
    QDateTime m_adesso{QDate(2024, 5, 6), QTime(7, 0)};
    std::vector<Mostrata> m_mostrate;
};

TEST_F(MorningDigest, ShowsFromSevenOnceADayAndRemembersTheDay)
{
    auto service = servizio();
    m_adesso = QDateTime(QDate(2024, 5, 6), QTime(6, 59, 59));
    esegui(service);
    EXPECT_TRUE(m_mostrate.empty());
    EXPECT_TRUE(m_server.seen().empty());
    EXPECT_EQ(vl::RareveDcopedPrefs::getString(QStringLiteral("appt_digest_last_ymd")), std::nullopt);

    m_adesso = QDateTime(QDate(2024, 5, 6), QTime(7, 0));
    esegui(service);
    ASSERT_EQ(m_mostrate.size(), 1u);
    EXPECT_EQ(m_mostrate[0].titolo, QStringLiteral("Oggi · 1 appuntamento"));
    EXPECT_EQ(m_mostrate[0].corpo, QStringLiteral("09:30 · Anna (Leo)"));
    EXPECT_EQ(m_mostrate[0].payload, QStringLiteral("calendar:today"));
    EXPECT_EQ(vl::RareveDcopedPrefs::getString(QStringLiteral("appt_digest_last_ymd")), QStringLiteral("2024-05-06"));
    ASSERT_EQ(m_server.seen().size(), 1u);
    EXPECT_EQ(m_server.seen()[0].path, "/dash/bookings");
    EXPECT_EQ(m_server.seen()[0].query, "month=2024-05");

    m_adesso = QDateTime(QDate(2024, 5, 6), QTime(18, 0));
    esegui(service);
    EXPECT_EQ(m_mostrate.size(), 1u) << "a second call the same day does nothing";
    EXPECT_EQ(m_server.seen().size(), 1u);

    m_adesso = QDateTime(QDate(2024, 5, 7), QTime(8, 0));
    m_answer = Json{{"rows", Json::array({prenotazione("2024-05-07T10:00:00", "Bea")})}}.dump();
    esegui(service);
    ASSERT_EQ(m_mostrate.size(), 2u) << "the next day shows again";
    EXPECT_EQ(m_mostrate[1].corpo, QStringLiteral("10:00 · Bea"));
}

TEST_F(MorningDigest, NothingHappensWhileNotificationsOrTheDailySwitchAreOff)
{
    const std::pair<bool, bool> switches[] = {{false, true}, {true, false}, {false, false}};
    for (const auto& [accese, giornaliero] : switches) {
        m_accese = accese;
        m_giornaliero = giornaliero;
        auto service = servizio();
        esegui(service);
        EXPECT_TRUE(m_mostrate.empty());
        EXPECT_TRUE(m_server.seen().empty());
    }
}

TEST_F(MorningDigest, ADayWithoutAppointmentsIsHandledSilently)
{
    m_answer = Json{{"bookings", Json::array({prenotazione("2024-05-07T09:00:00", "Domani"), Json("not a row")})}}.dump();
    auto service = servizio();
    esegui(service);
    esegui(service);
    EXPECT_TRUE(m_mostrate.empty());
    EXPECT_EQ(m_server.seen().size(), 1u) << "not asked again the same day";
    EXPECT_EQ(vl::RareveDcopedPrefs::getString(QStringLiteral("appt_digest_last_ymd")), QStringLiteral("2024-05-06"));
}

TEST_F(MorningDigest, AFailedRequestIsTriedAgainAtTheNextResume)
{
    auto service = servizio();
    m_status = 500;
    esegui(service);
    EXPECT_TRUE(m_mostrate.empty());
    EXPECT_EQ(vl::RareveDcopedPrefs::getString(QStringLiteral("appt_digest_last_ymd")), std::nullopt);

    m_status = 200;
    esegui(service);
    EXPECT_EQ(m_mostrate.size(), 1u);
}

TEST(MorningDigestText, ListsFourRowsThenCountsTheRest)
{
    Json rows = Json::array();
    rows.push_back(prenotazione("2024-05-06T08:00:00", "Anna", "Leo"));
    rows.push_back(Json{{"appointment_start_ts", "2024-05-06T09:15:00"}, {"wa_user_id", "39333"}});
    rows.push_back(Json{{"start_ts", "2024-05-06"}, {"artist", ""}});
    rows.push_back(prenotazione("2024-05-05T23:00:00", "Ieri"));
    rows.push_back(prenotazione("2024-05-06T11:00:00", "Carla"));
    rows.push_back(prenotazione("2024-05-06T12:00:00", "Dario"));
    rows.push_back(prenotazione("2024-05-06T13:00:00", "Elsa"));
    const auto riassunto = vl::AppointmentNotificationService::riassuntoDelGiorno(Json{{"bookings", rows}},
                                                                                 QStringLiteral("2024-05-06"));
    ASSERT_TRUE(riassunto);
    EXPECT_EQ(riassunto->titolo, QStringLiteral("Oggi · 6 appuntamenti"));
    EXPECT_EQ(riassunto->corpo, QStringLiteral("08:00 · Anna (Leo)\n09:15 · 39333\n · Cliente\n11:00 · Carla\n+2 altri"));

    EXPECT_EQ(vl::AppointmentNotificationService::riassuntoDelGiorno(Json{{"other", rows}}, QStringLiteral("2024-05-06")),
              std::nullopt);
}

} // namespace

} // namespace appointment_notification_service_test
