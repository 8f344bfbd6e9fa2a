#include "vl_studio/core/push/push_messaging_service.h"

#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/auth/auth_provider.h"
#include "vl_studio/core/storage/device_preferences.h"

#include "platform/async/delay.h"
#include "platform/prefs/preferences.h"

#include "tests/support/fake_back_end.h"
#include "tests/support/task_wait.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>

namespace push_messaging_service_test {

namespace {

using namespace std::chrono_literals;

// Counts registration attempts; unregistering can be made to hang.
class PiattaformaContata final : public vl::PiattaformaPush {
public:
    int registrazioni = 0;
    int annullamenti = 0;
    int annullamentiFiniti = 0;
    std::chrono::milliseconds attesaAnnullamento{0};

    QCoro::Task<QString> registra(vl::ApiClient& client) override
    {
        ++registrazioni;
        QString status = co_await m_vera.registra(client);
        co_return status;
    }
    QCoro::Task<> annullaRegistrazione(vl::ApiClient&) override
    {
        ++annullamenti;
        if (attesaAnnullamento > 0ms)
            co_await velplat::delay(attesaAnnullamento);
        ++annullamentiFiniti;
    }

private:
    vl::PushNonConfigurato m_vera;
};

class PushMessaging : public ::testing::Test {
protected:
    PushMessaging()
        : m_prefs(velplat::Preferences::inMemory())
        , m_server([this](const veltest::SeenRequest&, int) { return veltest::answer(200, m_impostazioni); })
    {
        vl::DevicePreferences::setInstance(m_prefs.get());
        vl::permessoDopoBenvenuto = false;
        vl::ApiClient::Config config;
        config.builtInBaseUrl = m_server.origin();
        m_client = std::make_unique<vl::ApiClient>(config);
        m_client->setSession(QStringLiteral("tok"), QStringLiteral("studio-1"), QStringLiteral("admin"));
        m_piattaforma = std::make_shared<PiattaformaContata>();
    }
    ~PushMessaging() override
    {
        vl::permessoDopoBenvenuto = false;
        vl::DevicePreferences::setInstance(nullptr);
    }

    std::unique_ptr<vl::PushMessagingService> servizio()
    {
        vl::PushMessagingService::Dipendenze dip;
        dip.notifiche.abilitate = [this] { return m_accese; };
        dip.notifiche.impostaAbilitate = [this](bool on) {
            m_accese = on;
            ++m_impostazioniLocali;
        };
        dip.piattaforma = m_piattaforma;
        dip.attendi = [this](std::chrono::milliseconds pausa) -> QCoro::Task<> {
            m_pause.push_back(pausa);
            co_return;
        };
        dip.limiteUscita = 100ms;
        return std::make_unique<vl::PushMessagingService>(std::move(dip));
    }

    std::unique_ptr<velplat::Preferences> m_prefs;
    std::string m_impostazioni = R"({"ok":true})";
    veltest::FakeBackEnd m_server;
    std::unique_ptr<vl::ApiClient> m_client;
    std::shared_ptr<PiattaformaContata> m_piattaforma;
    bool m_accese = true;
    int m_impostazioniLocali = 0;
    std::vector<std::chrono::milliseconds> m_pause;
};

TEST_F(PushMessaging, SignInWithNotificationsOnTriesSixTimesWithGrowingPauses)
{
    auto push = servizio();
    EXPECT_EQ(push->status(), QStringLiteral("idle"));
    veltest::waitOrThrow(push->afterLogin(*m_client));

    EXPECT_EQ(m_piattaforma->registrazioni, 6);
    EXPECT_EQ(m_pause, (std::vector<std::chrono::milliseconds>{2s, 4s, 6s, 8s, 10s}));
    EXPECT_EQ(push->status(), QStringLiteral("firebase_not_configured"));
    EXPECT_EQ(push->clientRicordato(), m_client.get());
    ASSERT_EQ(m_server.seen().size(), 1u);
    EXPECT_EQ(m_server.seen()[0].path, "/dash/studio/notifications");
}

TEST_F(PushMessaging, TheBackEndSwitchTurnsLocalNotificationsOffOnlyWhenFalse)
{
    struct Case {
        std::string answer;
        bool before;
        bool after;
        int sets;
    };
    const Case cases[] = {
        {R"({"ok":true,"enabled":false})", true, false, 1},
        {R"({"ok":true,"enabled":null})", false, true, 1},
        {R"({"ok":true,"enabled":true})", false, true, 1},
        {R"({"ok":true})", false, false, 0},
        {R"({"ok":false,"enabled":false})", true, true, 0},
        {R"(not json)", true, true, 0},
    };
    for (const Case& c : cases) {
        m_impostazioni = c.answer;
        m_accese = c.before;
        m_impostazioniLocali = 0;
        m_piattaforma->registrazioni = 0;
        auto push = servizio();
        veltest::waitOrThrow(push->afterLogin(*m_client));
        EXPECT_EQ(m_accese, c.after) << c.answer;
        EXPECT_EQ(m_impostazioniLocali, c.sets) << c.answer;
        // Switched off, the attempts unregister instead of registering.
        EXPECT_EQ(m_piattaforma->registrazioni, c.after ? 6 : 0) << c.answer;
    }
}

TEST_F(PushMessaging, ANewAccountWaitsForTheWelcomeScreenBeforeAnyAttempt)
{
    vl::permessoDopoBenvenuto = true;
    auto push = servizio();
    QSignalSpy status(push.get(), &vl::PushMessagingService::statusCambiato);
    veltest::waitOrThrow(push->afterLogin(*m_client));
    EXPECT_EQ(push->status(), QStringLiteral("permesso_dopo_benvenuto"));
    EXPECT_EQ(m_piattaforma->registrazioni, 0);
    EXPECT_TRUE(m_pause.empty());
    EXPECT_EQ(status.count(), 1);

    // The welcome screen's acceptance clears the flag and signs up again.
    vl::permessoDopoBenvenuto = false;
    veltest::waitOrThrow(push->afterLogin(*m_client));
    EXPECT_EQ(m_piattaforma->registrazioni, 6);
    EXPECT_EQ(push->status(), QStringLiteral("firebase_not_configured"));
}

TEST_F(PushMessaging, ResumeAndTheUserSwitchRegisterOrUnregisterAsTheyShould)
{
    auto push = servizio();
    m_accese = false;
    veltest::waitOrThrow(push->onAppResumed(*m_client));
    EXPECT_EQ(m_piattaforma->registrazioni + m_piattaforma->annullamenti, 0) << "resume with notifications off";
    EXPECT_EQ(push->clientRicordato(), nullptr);

    m_accese = true;
    veltest::waitOrThrow(push->onAppResumed(*m_client));
    EXPECT_EQ(m_piattaforma->registrazioni, 3);
    EXPECT_EQ(m_pause, (std::vector<std::chrono::milliseconds>{2s, 4s}));

    m_piattaforma->registrazioni = 0;
    veltest::waitOrThrow(push->applyUserPreference(*m_client, true));
    EXPECT_EQ(m_piattaforma->registrazioni, 4);

    veltest::waitOrThrow(push->applyUserPreference(*m_client, false));
    EXPECT_EQ(m_piattaforma->annullamenti, 1);

    vl::ApiClient::Config config;
    config.builtInBaseUrl = m_server.origin();
    vl::ApiClient senzaSessione(config);
    m_piattaforma->registrazioni = 0;
    veltest::waitOrThrow(push->applyUserPreference(senzaSessione, true));
    veltest::waitOrThrow(push->afterLogin(senzaSessione));
    EXPECT_EQ(m_piattaforma->registrazioni, 0) << "nothing without a session";
    EXPECT_EQ(m_server.seen().size(), 0u);
}

TEST_F(PushMessaging, SignOutWaitsForUnregisteringOnlyUpToItsLimitThenForgetsTheClient)
{
    auto push = servizio();
    veltest::waitOrThrow(push->onAppResumed(*m_client));
    ASSERT_EQ(push->clientRicordato(), m_client.get());

    m_piattaforma->attesaAnnullamento = 5s;
    veltest::waitOrThrow(push->beforeLogout(*m_client));
    EXPECT_EQ(m_piattaforma->annullamenti, 1);
    EXPECT_EQ(m_piattaforma->annullamentiFiniti, 0) << "sign-out went on before the slow unregistering ended";
    EXPECT_EQ(push->clientRicordato(), nullptr);
    // The unregistering itself still runs to its end.
    EXPECT_TRUE(veltest::waitUntil([&] { return m_piattaforma->annullamentiFiniti == 1; }));
}

} // namespace

} // namespace push_messaging_service_test
