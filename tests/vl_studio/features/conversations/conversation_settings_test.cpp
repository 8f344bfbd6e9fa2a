#include "vl_studio/features/conversations/conversation_settings.h"

#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/storage/device_preferences.h"
#include "vl_studio/core/storage/rareve_dcoped_prefs.h"

#include "platform/async/zone_handler.h"
#include "platform/prefs/preferences.h"
#include "platform/state/provider_container.h"
#include "tests/support/fake_back_end.h"
#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <atomic>

namespace conversation_settings_test {

namespace {

using Json = nlohmann::ordered_json;
using namespace vl::conversations;

class ConversationSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { vl::DevicePreferences::setInstance(m_prefs.get()); }
    void TearDown() override
    {
        m_container.reset();
        vl::DevicePreferences::setInstance(nullptr);
    }
    velplat::ProviderContainer& container(std::vector<velplat::ProviderOverride> overrides = {})
    {
        m_container = std::make_unique<velplat::ProviderContainer>(std::move(overrides));
        return *m_container;
    }

    std::unique_ptr<velplat::Preferences> m_prefs = velplat::Preferences::inMemory();
    std::unique_ptr<velplat::ProviderContainer> m_container;
};

TEST_F(ConversationSettingsTest, RenamingAndCrmNamesKeepTheRightNickname)
{
    velplat::ProviderContainer& c = container();
    // A name given here first is also the automatic name, so the CRM's does not replace it.
    rinominaClienteAMano(c, QStringLiteral("c1"), QStringLiteral("  Giuly "));
    // A nickname given before this device knew any automatic name gives way to the CRM's.
    c.readNotifier(nicknamesProvider).set(QStringLiteral("c2"), QStringLiteral("Old"));
    const Json righe = Json::array({
        {{"wa_user_id", "c1"}, {"crm_data", {{"name", "Giulia Pagani"}}}},
        {{"wa_user_id", " c2 "}, {"crm_data", {{"client_name", "Marco Tessari"}}}},
        {{"wa_user_id", ""}, {"crm_data", {{"name", "Nobody"}}}},
    });
    syncAgentNicknamesFromConversations(c, righe);
    EXPECT_EQ(c.read(nicknamesProvider), (TestiPerCliente{{"c1", "Giuly"}}));
    EXPECT_EQ(c.read(autoNicknamesProvider), (TestiPerCliente{{"c1", "Giuly"}, {"c2", "Marco Tessari"}}));

    // An empty rename removes the nickname and leaves the automatic name.
    rinominaClienteAMano(c, QStringLiteral("c1"), QStringLiteral("   "));
    EXPECT_FALSE(c.read(nicknamesProvider).contains(QStringLiteral("c1")));
    EXPECT_EQ(c.read(autoNicknamesProvider).value(QStringLiteral("c1")), QStringLiteral("Giuly"));

    // Stored per account and read back by a new container.
    velplat::ProviderContainer& dopo = container();
    EXPECT_EQ(dopo.read(autoNicknamesProvider).value(QStringLiteral("c2")), QStringLiteral("Marco Tessari"));
}

TEST_F(ConversationSettingsTest, UnreadableNicknamesLoadAsEmpty)
{
    vl::RareveDcopedPrefs::setString(QStringLiteral("client_nicknames"), QStringLiteral(R"({"c1": 5})"));
    vl::RareveDcopedPrefs::setString(QStringLiteral("composer_drafts_v1"), QStringLiteral(R"({"c1": 5, "c2": "ciao"})"));
    velplat::ProviderContainer& c = container();
    EXPECT_TRUE(c.read(nicknamesProvider).isEmpty());
    // Drafts take every value through its text.
    EXPECT_EQ(c.read(conversationDraftsProvider), (TestiPerCliente{{"c1", "5"}, {"c2", "ciao"}}));
}

TEST_F(ConversationSettingsTest, OnlyRealBooleansOfTheAgentChangeItsSwitches)
{
    velplat::ProviderContainer& c = container();
    const QString id = QStringLiteral("c1");
    const std::pair<Json, bool> casi[] = {
        {false, true},   // ai_enabled false: off
        {"false", true}, // not a boolean: unchanged
        {0, true},
        {true, false},
        {"true", false},
    };
    for (const auto& [valore, spento] : casi) {
        syncConversationAiStateFromCrm(c, id, Json{{"agent_state", {{"ai_enabled", valore}}}}, false);
        EXPECT_EQ(c.read(aiDisabledProvider).contains(id), spento) << valore.dump();
    }
    syncConversationAiStateFromCrm(c, id, Json{{"agent_state", {{"ai_transparent", true}}}}, false);
    EXPECT_TRUE(c.read(aiTransparentProvider).contains(id));
    // Starred: the agent goes off and transparent mode is cleared, whatever the CRM says.
    syncConversationAiStateFromCrm(c, id, Json{{"agent_state", {{"ai_enabled", true}}}}, true);
    EXPECT_TRUE(c.read(aiDisabledProvider).contains(id));
    EXPECT_FALSE(c.read(aiTransparentProvider).contains(id));
    // The same switch twice is a change once.
    EXPECT_FALSE(c.readNotifier(aiDisabledProvider).applyDisabled(id, true));
}

TEST_F(ConversationSettingsTest, WidthDraftsAndTranslationSwitch)
{
    vl::RareveDcopedPrefs::setDouble(QStringLiteral("conv_list_width"), 900);
    velplat::ProviderContainer& c = container();
    EXPECT_EQ(c.read(convListWidthProvider), 560);
    EXPECT_TRUE(c.read(autoTranslateProvider));
    c.readNotifier(autoTranslateProvider).toggle();
    EXPECT_EQ(vl::RareveDcopedPrefs::getBool(QStringLiteral("chat_auto_translate_v2")), false);

    vl::RareveDcopedPrefs::setDouble(QStringLiteral("conv_list_width"), 380);
    velplat::ProviderContainer& d = container();
    d.readNotifier(convListWidthProvider).resize(0);
    d.readNotifier(convListWidthProvider).resize(-1000);
    EXPECT_EQ(d.read(convListWidthProvider), 240);

    d.readNotifier(conversationDraftsProvider).setDraft(QStringLiteral("c1"), QStringLiteral("  see you "));
    d.readNotifier(conversationDraftsProvider).setDraft(QString(), QStringLiteral("lost"));
    EXPECT_EQ(d.read(conversationDraftsProvider), (TestiPerCliente{{"c1", "see you"}}));
    d.readNotifier(conversationDraftsProvider).setDraft(QStringLiteral("c1"), QStringLiteral("  "));
    EXPECT_TRUE(d.read(conversationDraftsProvider).isEmpty());
}

TEST_F(ConversationSettingsTest, MuteKeepsTheLocalChangeWhenTheServerIsDownAndUploadsOldMutesOnce)
{
    struct Invio {
        QString id;
        bool silenzia;
        QString ospite;
    };
    auto inviati = std::make_shared<std::vector<Invio>>();
    auto raggiungibile = std::make_shared<bool>(false);
    const MandaSilenzio manda = [inviati, raggiungibile](QString id, bool silenzia, QString ospite) -> QCoro::Task<bool> {
        inviati->push_back({id, silenzia, ospite});
        co_return *raggiungibile;
    };
    auto sovrascrivi = [manda] {
        return mutedConversationsProvider.overrideWith([manda] { return std::make_unique<MutedConversationsNotifier>(manda); });
    };
    velplat::ProviderContainer& c = container({sovrascrivi()});
    velplat::start(c.readNotifier(mutedConversationsProvider).toggle(QStringLiteral("c1"), QStringLiteral(" h1 ")));
    EXPECT_TRUE(c.read(mutedConversationsProvider).contains(QStringLiteral("c1")));
    ASSERT_EQ(inviati->size(), 1u);
    EXPECT_TRUE(inviati->front().silenzia);

    // A new start with a set never uploaded: each id is sent once the server answers.
    inviati->clear();
    *raggiungibile = true;
    velplat::ProviderContainer& d = container({sovrascrivi()});
    EXPECT_TRUE(d.read(mutedConversationsProvider).contains(QStringLiteral("c1")));
    EXPECT_TRUE(veltest::waitUntil([&] {
        return vl::RareveDcopedPrefs::getBool(QStringLiteral("muted_convs_sul_server_v1")).value_or(false);
    }));
    ASSERT_EQ(inviati->size(), 1u);
    EXPECT_EQ(inviati->front().id, QStringLiteral("c1"));
    EXPECT_TRUE(inviati->front().ospite.isEmpty());

    // Uploaded once: a later start sends nothing.
    inviati->clear();
    velplat::ProviderContainer& e = container({sovrascrivi()});
    EXPECT_EQ(e.read(mutedConversationsProvider).size(), 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(inviati->empty());
}

TEST_F(ConversationSettingsTest, AiRequestsGoToTheClientsPathAndChangeTheSetOnlyWhenAccepted)
{
    auto rifiuta = std::make_shared<std::atomic<bool>>(false);
    veltest::FakeBackEnd back([rifiuta](const veltest::SeenRequest&, int) {
        return *rifiuta ? veltest::answer(500, R"({"detail":"no"})") : veltest::answer(200, R"({"ok":true})");
    });
    vl::ApiClient::Config config;
    config.builtInBaseUrl = back.origin();
    auto client = std::make_shared<vl::ApiClient>(config);
    client->setSession(QStringLiteral("tok"), QStringLiteral("studio-nord"), QStringLiteral("admin"));
    velplat::ProviderContainer& c = container({vl::apiClientProvider.overrideWithValue(client)});
    const QString strano = QStringLiteral("a/b?c");

    veltest::waitOrThrow(toggleConversationAiOff(c, strano));
    EXPECT_TRUE(c.read(aiDisabledProvider).contains(strano));
    ASSERT_EQ(back.seen().size(), 1u);
    EXPECT_EQ(back.seen().back().method, "PATCH");
    // The id stays one path segment.
    EXPECT_EQ(back.seen().back().target, "/dash/chat/users/a%2Fb%3Fc/ai");
    EXPECT_EQ(Json::parse(back.seen().back().body), (Json{{"ai_enabled", false}}));

    // A refused request leaves the set as it was and reaches the caller.
    *rifiuta = true;
    EXPECT_ANY_THROW(veltest::waitOrThrow(toggleConversationAiOff(c, strano)));
    EXPECT_TRUE(c.read(aiDisabledProvider).contains(strano));

    *rifiuta = false;
    veltest::waitOrThrow(c.read(conversationsRepositoryProvider)->setStarred(strano, true));
    EXPECT_EQ(back.seen().back().target, "/dash/chat/users/a%2Fb%3Fc/starred");
    EXPECT_EQ(Json::parse(back.seen().back().body), (Json{{"starred", true}}));
}

} // namespace

} // namespace conversation_settings_test
