#include "vl_studio/features/conversations/stato_lettura.h"

#include "vl_studio/core/affiliations/affiliazioni_accesso.h"
#include "vl_studio/core/affiliations/affiliazioni_provider.h"
#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/dash_data/dash_data_providers.h"
#include "vl_studio/core/notifications/chat_unread_signal.h"
#include "vl_studio/core/storage/device_preferences.h"
#include "vl_studio/core/storage/rareve_dcoped_prefs.h"

#include "platform/prefs/preferences.h"
#include "platform/state/provider_container.h"
#include "tests/support/fake_back_end.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace stato_lettura_test {

namespace {

using Json = nlohmann::ordered_json;
using namespace vl::conversations;

QDateTime utc(const char* testo)
{
    return QDateTime::fromString(QString::fromLatin1(testo), Qt::ISODate).toUTC();
}

TEST(StatoLettura, AConversationIsUnreadWhenTheClientWroteAfterTheMark)
{
    const SegniLettura segni{{QStringLiteral("c1"), utc("2025-03-10T10:00:00Z")}};
    struct Caso {
        Json row;
        bool unread;
    };
    const Caso casi[] = {
        {{{"wa_user_id", "c1"}, {"last_client_ts", "2025-03-10 10:00:00"}}, false},
        {{{"wa_user_id", "c1"}, {"last_client_ts", "2025-03-10 10:00:01"}}, true},
        {{{"wa_user_id", "c1"}}, false},
        {{{"wa_user_id", "c2"}, {"last_client_ts", "2020-01-01 08:00"}}, true},
        {{{"wa_user_id", ""}, {"last_client_ts", "2025-03-10 11:00"}}, false},
    };
    for (const Caso& caso : casi)
        EXPECT_EQ(conversationIsUnread(caso.row, segni), caso.unread) << caso.row.dump();
}

TEST(StatoLettura, StudioThreadsCountTheirUnreadOrTheirMark)
{
    StudioNonLettiNotifier* nonLetti = nullptr;
    velplat::ProviderContainer container;
    nonLetti = &container.readNotifier(studioNonLettiProvider);
    nonLetti->segna(QStringLiteral(" a1 "));
    nonLetti->segna(QStringLiteral("   "));
    const QSet<QString> chiavi = container.read(studioNonLettiProvider);
    EXPECT_EQ(chiavi, QSet<QString>{QStringLiteral("a1")});

    EXPECT_EQ(conteggioNonLettiStudio(Json{{"artist_id", "zz"}, {"unread", 3}}, chiavi), 3);
    EXPECT_EQ(conteggioNonLettiStudio(Json{{"artist_id", "a1"}, {"unread", 0}}, chiavi), 1);
    EXPECT_EQ(conteggioNonLettiStudio(Json{{"recipient_artist_id", "a1"}}, chiavi), 1);
    EXPECT_EQ(conteggioNonLettiStudio(Json{{"artist_id", "b2"}, {"unread", "x"}}, chiavi), 0);
    EXPECT_EQ(contaNonLettiStudio(Json::array({{{"artist_id", "a1"}}, {{"artist_id", "b"}, {"unread", "2"}}}), chiavi), 3);

    nonLetti->letto(QStringLiteral("a1 "));
    EXPECT_TRUE(container.read(studioNonLettiProvider).isEmpty());
}

class DaLeggere : public ::testing::Test {
protected:
    void SetUp() override
    {
        vl::DevicePreferences::setInstance(m_prefs.get());
    }
    void TearDown() override
    {
        for (const QString& id : vl::ChatUnreadSignal::pending())
            vl::ChatUnreadSignal::markRead(id);
        m_container.reset();
        vl::DevicePreferences::setInstance(nullptr);
    }
    velplat::ProviderContainer& container(Json conversazioni, Json thread = Json::array())
    {
        m_container = std::make_unique<velplat::ProviderContainer>(std::vector<velplat::ProviderOverride>{
            vl::chatConversationsProvider.overrideWithValue(std::move(conversazioni)),
            vl::studioMessageThreadsProvider.overrideWithValue(std::move(thread)),
            vl::hasAffiliationGuestAccessProvider.overrideWithValue(false),
        });
        return *m_container;
    }

    std::unique_ptr<velplat::Preferences> m_prefs = velplat::Preferences::inMemory();
    std::unique_ptr<velplat::ProviderContainer> m_container;
};

TEST_F(DaLeggere, TheTotalCountsUnstarredConversationsThatNeedAReplyAndUnreadThreads)
{
    const Json righe = Json::array({
        {{"wa_user_id", "c1"}, {"last_client_ts", "2025-03-10 09:00"}},
        {{"wa_user_id", "c2"}, {"last_client_ts", "2025-03-10 09:00"}, {"starred", true}},
        {{"wa_user_id", "c3"}},
        {{"wa_user_id", "c4"}, {"last_client_ts", "2025-03-10 09:00"}},
    });
    velplat::ProviderContainer& c = container(righe, Json::array({{{"artist_id", "a1"}, {"unread", 2}}}));
    EXPECT_TRUE(veltest::waitUntil([&] { return c.read(daLeggereTotaleProvider) == 4; })) << c.read(daLeggereTotaleProvider);

    // Read here: the mark is kept for the account and the conversation stops counting.
    markConversationRead(c, QStringLiteral("c1"));
    EXPECT_EQ(c.read(daLeggereTotaleProvider), 3);
    EXPECT_TRUE(vl::RareveDcopedPrefs::getString(kChiaveSegniLettura).value_or(QString()).contains(QStringLiteral("c1")));

    // A client who writes again (the realtime signal) needs a reply before the list reloads.
    vl::ChatUnreadSignal::markUnread(QStringLiteral("c1"));
    EXPECT_TRUE(veltest::waitUntil([&] { return c.read(daLeggereTotaleProvider) == 4; }));
    // Even a conversation without any client message counts while it is pending.
    vl::ChatUnreadSignal::markUnread(QStringLiteral("c3"));
    EXPECT_TRUE(veltest::waitUntil([&] { return c.read(daLeggereTotaleProvider) == 5; }));
    markConversationRead(c, QStringLiteral("c3"));
    EXPECT_EQ(c.read(daLeggereTotaleProvider), 4);

    c.readNotifier(locallyReadProvider).markUnread(QStringLiteral("c1"));
    vl::ChatUnreadSignal::markRead(QStringLiteral("c1"));
    EXPECT_TRUE(veltest::waitUntil([&] { return c.read(daLeggereTotaleProvider) == 4; })) << "no mark: unread again";
}

TEST_F(DaLeggere, StoredMarksComeBackAndTheTotalIsReadyOnceTheMergeEnded)
{
    vl::RareveDcopedPrefs::setString(kChiaveSegniLettura, QStringLiteral(R"({"c1":"2025-03-10T10:00:00.000Z"})"));
    velplat::ProviderContainer& c =
        container(Json::array({{{"wa_user_id", "c1"}, {"last_client_ts", "2025-03-10 09:59"}}}));
    EXPECT_EQ(c.read(locallyReadProvider).value(QStringLiteral("c1")), utc("2025-03-10T10:00:00Z"));
    // Signed out there is no server merge; the marks are ready all the same.
    EXPECT_TRUE(veltest::waitUntil([&] { return c.read(daLeggereProntoProvider); }));
    EXPECT_EQ(c.read(daLeggereTotaleProvider), 0);
}

TEST_F(DaLeggere, TheServerMarksMergeOnceAndALaterLocalMarkStays)
{
    veltest::FakeBackEnd server([](const veltest::SeenRequest& richiesta, int) {
        if (QString::fromStdString(richiesta.path).endsWith(QStringLiteral("/chat/read")))
            return veltest::answer(200, R"({"markers":[
                {"wa_user_id":"c1","last_read_at":"2025-03-10T08:00:00Z"},
                {"wa_user_id":"c2","last_read_at":"2025-03-10T12:00:00Z"},
                {"wa_user_id":"","last_read_at":"2025-03-10T12:00:00Z"},
                {"wa_user_id":"c3","last_read_at":"ieri"}]})");
        return veltest::answer(200, "{}");
    });
    vl::ApiClient::Config config;
    config.builtInBaseUrl = server.origin();
    auto client = std::make_shared<vl::ApiClient>(config);
    client->setSession(QStringLiteral("t"), QStringLiteral("s1"), QStringLiteral("studio"));
    vl::RareveDcopedPrefs::setString(kChiaveSegniLettura,
                                     QStringLiteral(R"({"c1":"2025-03-10T10:00:00.000Z","c2":"2025-03-10T10:00:00.000Z"})"));
    m_container = std::make_unique<velplat::ProviderContainer>(std::vector<velplat::ProviderOverride>{
        vl::apiClientProvider.overrideWithValue(client),
    });
    velplat::ProviderContainer& c = *m_container;
    c.read(locallyReadProvider);
    ASSERT_TRUE(veltest::waitUntil([&] { return c.read(segniLetturaProntiProvider); }));
    const SegniLettura segni = c.read(locallyReadProvider);
    EXPECT_EQ(segni.value(QStringLiteral("c1")), utc("2025-03-10T10:00:00Z")) << "an earlier server mark does not move it back";
    EXPECT_EQ(segni.value(QStringLiteral("c2")), utc("2025-03-10T12:00:00Z")) << "a later one moves it forward";
    EXPECT_FALSE(segni.contains(QStringLiteral("c3")));
    EXPECT_TRUE(vl::RareveDcopedPrefs::getString(kChiaveSegniLettura).value_or(QString()).contains(QStringLiteral("12:00:00")));
}

} // namespace

} // namespace stato_lettura_test
