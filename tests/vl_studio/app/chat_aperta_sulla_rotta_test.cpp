#include "vl_studio/app/chat_aperta_sulla_rotta.h"

#include "tests/vl_studio/core/notifications/notifiche_fixture.h"

#include "platform/routing/router.h"
#include "tests/support/test_support.h"

#include <QLabel>

namespace chat_aperta_sulla_rotta_test {

namespace {

using velplat::Route;

velplat::PageBuilder pagina()
{
    return [](const velplat::RouteState&) { return new QLabel; };
}

class ChatApertaSullaRotta : public veltest::NotificheTest {
protected:
    velplat::Router router{velplat::RouteTable({
        Route{.path = "/", .builder = pagina()},
        Route{.path = "/conversations", .builder = pagina()},
        Route{.path = "/conversations/:id", .builder = pagina()},
        Route{.path = "/conversations/studio/:artist", .builder = pagina()},
    })};
};

TEST_F(ChatApertaSullaRotta, TheConversationOnScreenNeverRingsAndLeavingItLetsItRing)
{
    inizializza();
    router.go(QStringLiteral("/"));
    vl::ChatApertaSullaRotta segui(&router, *m_service);
    veltest::waitOrThrow(m_service->showChatNotification(QStringLiteral("Ciao"), QStringLiteral("393331112233"), QStringLiteral("Mara")));
    ASSERT_EQ(m_facility->shown().size(), 1);

    router.go(QStringLiteral("/conversations/393331112233"));
    EXPECT_EQ(m_service->openChatId(), QStringLiteral("393331112233"));
    ASSERT_TRUE(veltest::waitUntil([&] { return m_facility->cancelled().contains(vl::NotificationService::idNotifica(QStringLiteral("393331112233"))); }))
        << "opening the conversation takes its notifications away";
    veltest::waitOrThrow(m_service->showChatNotification(QStringLiteral("Ci sei?"), QStringLiteral("393331112233"), QStringLiteral("Mara")));
    EXPECT_EQ(m_facility->shown().size(), 1) << "the chat on screen does not ring";

    router.go(QStringLiteral("/conversations/studio/a1"));
    EXPECT_EQ(m_service->openChatId(), std::nullopt);
    veltest::waitOrThrow(m_service->showChatNotification(QStringLiteral("Ci sei?"), QStringLiteral("393331112233"), QStringLiteral("Mara")));
    EXPECT_EQ(m_facility->shown().size(), 2);
}

TEST_F(ChatApertaSullaRotta, AnotherChatOpenedMeanwhileStaysOpen)
{
    router.go(QStringLiteral("/conversations/a"));
    auto segui = std::make_unique<vl::ChatApertaSullaRotta>(&router, *m_service);
    EXPECT_EQ(m_service->openChatId(), QStringLiteral("a"));
    // Someone else marks another chat open: going away must not unmute it.
    m_service->setOpenChatId(QStringLiteral("b"));
    router.go(QStringLiteral("/"));
    EXPECT_EQ(m_service->openChatId(), QStringLiteral("b"));
    segui.reset();
    EXPECT_EQ(m_service->openChatId(), QStringLiteral("b"));
}

} // namespace

} // namespace chat_aperta_sulla_rotta_test
