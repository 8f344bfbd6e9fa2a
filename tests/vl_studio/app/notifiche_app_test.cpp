// The notification wiring at the root: the sign-up screen registers for push with the
// application's client, and the chat prefetch reads the shared conversation list and messages.
#include "vl_studio/app/notifiche_app.h"

#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/auth/auth_provider.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/core/notifications/chat_messages_prefetch.h"
#include "vl_studio/core/router/app_routes.h"
#include "vl_studio/core/storage/device_preferences.h"
#include "vl_studio/features/auth/notifiche_iscrizione_screen.h"
#include "vl_studio/features/conversations/conversation_settings.h"

#include "platform/prefs/preferences.h"
#include "platform/routing/router_view.h"
#include "tests/support/fake_back_end.h"
#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"
#include "tests/vl_studio/core/affiliations/affiliazioni_fixture.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

#include <mutex>

using namespace vl::auth;

namespace notifiche_app_test {

namespace {

using Json = nlohmann::ordered_json;

class NotificheAppTest : public testing::Test {
protected:
    void SetUp() override
    {
        vl::DevicePreferences::setInstance(m_prefs.get());
        m_cartellaPrima = vl::S::assetsFolder();
        vl::S::setAssetsFolder(QStringLiteral(VEL_SOURCE_ASSETS));
        QCoro::waitFor(vl::S::load(QStringLiteral("it")));
    }
    void TearDown() override
    {
        m_view.reset();
        m_router.reset();
        // The page table outlives this test: back to the placeholder.
        vl::registraPagina(QStringLiteral("benvenutoNotifiche"), {});
        vl::permessoDopoBenvenuto = false;
        m_container.reset();
        // The texts go back to what the other tests expect.
        vl::S::setAssetsFolder(m_cartellaPrima);
        QCoro::waitFor(vl::S::load(QStringLiteral("en")));
        vl::DevicePreferences::setInstance(nullptr);
    }

    void avvia(std::vector<velplat::ProviderOverride> altri = {})
    {
        auto overrides = affiliazioni_fixture::baseOverrides(affiliazioni_fixture::sessioneStudio(), m_server.origin());
        for (auto& o : altri)
            overrides.push_back(std::move(o));
        m_container = std::make_unique<velplat::ProviderContainer>(std::move(overrides));
    }

    bool visto(const std::string& metodo, const std::string& path) const
    {
        for (const veltest::SeenRequest& r : m_server.seen())
            if (r.method == metodo && r.path == path)
                return true;
        return false;
    }

    std::unique_ptr<velplat::Preferences> m_prefs = velplat::Preferences::inMemory();
    QString m_cartellaPrima;
    veltest::FakeBackEnd m_server{[](const veltest::SeenRequest& r, int) {
        if (r.path == "/dash/studio/notifications")
            return veltest::answer(200, R"({"ok":true,"enabled":true})");
        if (r.path == "/dash/chat/conversations") {
            Json righe = Json::array();
            righe.push_back(Json{{"wa_user_id", 393400000001LL}});
            righe.push_back(Json{{"wa_user_id", "  "}});
            for (int i = 2; i < 9; ++i)
                righe.push_back(Json{{"wa_user_id", "pf-" + std::to_string(i)}});
            return veltest::answer(200, Json{{"conversations", righe}}.dump());
        }
        if (r.path.rfind("/dash/chat/messages/", 0) == 0)
            return veltest::answer(200, r.query.find("translate_to=") != std::string::npos
                                            ? std::string(R"({"messages":[{"id":"h1","metadata":{"admin_content":"Ciao","admin_lang":"it"}}]})")
                                            : std::string(R"({"messages":[{"id":"h1","sender_type":"client","content":"Hola"}]})"));
        return veltest::answer(404, R"({"error":"rotta"})");
    }};
    std::unique_ptr<velplat::ProviderContainer> m_container;
    std::unique_ptr<velplat::Router> m_router;
    std::unique_ptr<velplat::RouterView> m_view;
};

TEST_F(NotificheAppTest, AcceptingNotificationsAfterTheWelcomeRegistersWithTheApplicationsClient)
{
    avvia();
    const std::shared_ptr<vl::ApiClient> client = m_container->read(vl::apiClientProvider);
    const long riferimenti = client.use_count();
    auto notifiche = std::make_unique<vl::NotificheApp>();
    velplat::ProviderContainer* scope = m_container.get();
    notifiche->registraPaginaIscrizione([scope] { return scope; });
    vl::permessoDopoBenvenuto = true;

    m_router = vl::creaRouter({});
    m_view = std::make_unique<velplat::RouterView>(m_router.get());
    m_view->resize(800, 900);
    m_view->show();
    m_router->go(QStringLiteral("/benvenuto/notifiche"));
    vl::auth::NotificheIscrizioneScreen* screen = nullptr;
    ASSERT_TRUE(veltest::waitUntil([&] {
        screen = m_view->findChild<vl::auth::NotificheIscrizioneScreen*>();
        return screen != nullptr;
    }));
    // Registration keeps retrying past the screen's limit; a short one keeps the test quick.
    screen->setLimite(std::chrono::milliseconds(200));
    auto* si = screen->findChild<QAbstractButton*>(QStringLiteral("notifiche_iscrizione_si"));
    ASSERT_NE(si, nullptr);
    QTest::mouseClick(si, Qt::LeftButton);

    EXPECT_FALSE(vl::permessoDopoBenvenuto);
    // afterLogin first reads the back end's notifications switch through the signed-in client.
    EXPECT_TRUE(veltest::waitUntil([&] { return visto("GET", "/dash/studio/notifications"); }));
    EXPECT_TRUE(veltest::waitUntil([&] { return m_router->currentLocation() == QStringLiteral("/"); }));

    // The retries still running stop with the service and let the client go.
    notifiche.reset();
    EXPECT_TRUE(veltest::waitUntil([&] { return client.use_count() <= riferimenti; }));
}

TEST_F(NotificheAppTest, PrefetchWarmsTheMessagesOfTheFirstSixConversationsWithAnId)
{
    avvia({vl::chatMessagesPrefetchOverride()});
    const auto prefetch = m_container->read(vl::chatMessagesPrefetchProvider);
    veltest::waitOrThrow(prefetch->warmRecentChats());

    EXPECT_TRUE(visto("GET", "/dash/chat/conversations"));
    // A number is the id's digits; the blank id is skipped and does not count.
    EXPECT_TRUE(visto("GET", "/dash/chat/messages/393400000001"));
    for (int i = 2; i < 7; ++i)
        EXPECT_TRUE(visto("GET", "/dash/chat/messages/pf-" + std::to_string(i))) << i;
    EXPECT_FALSE(visto("GET", "/dash/chat/messages/pf-7"));
    EXPECT_FALSE(prefetch->running());
}

TEST_F(NotificheAppTest, WithAutomaticTranslationOnThePrefetchAlsoFetchesTheTranslations)
{
    avvia({vl::chatMessagesPrefetchOverride()});
    if (!m_container->read(vl::conversations::autoTranslateProvider))
        m_container->readNotifier(vl::conversations::autoTranslateProvider).toggle();
    veltest::waitOrThrow(m_container->read(vl::chatMessagesPrefetchProvider)->warmRecentChats());

    // Each warmed client's untranslated message is asked for in the interface language, and
    // the warm-up ends only once those answers are in.
    int tradotti = 0;
    for (const veltest::SeenRequest& r : m_server.seen())
        if (r.path.rfind("/dash/chat/messages/", 0) == 0 && r.query == "ids=h1&limit=100&translate_to=it")
            ++tradotti;
    EXPECT_EQ(tradotti, vl::ChatMessagesPrefetch::kQuante);
}

TEST_F(NotificheAppTest, WithoutItsSourcesThePrefetchWarmsNothing)
{
    avvia();
    veltest::waitOrThrow(m_container->read(vl::chatMessagesPrefetchProvider)->warmRecentChats());
    EXPECT_TRUE(m_server.seen().empty());
}

} // namespace

} // namespace notifiche_app_test
