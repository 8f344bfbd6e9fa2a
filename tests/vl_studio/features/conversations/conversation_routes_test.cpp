#include "vl_studio/features/conversations/conversation_routes.h"

#include <gtest/gtest.h>

namespace conversation_routes_test {

namespace {

TEST(ConversationRoutesTest, RoutesOfClientAndStudioThreads)
{
    struct Case {
        const char* id;
        bool portal;
        const char* host;
        const char* client;
        const char* studio;
    };
    const Case cases[] = {
        {" c123 ", false, "", "/conversations/c123", "/conversations/studio/c123"},
        {"c123", false, " s 9 ", "/conversations/c123?host=s%209", "/conversations/studio/c123?host=s%209"},
        {"c123", true, "s9", "/artist/chat/c123?host=s9", "/artist/studio/c123?host=s9"},
        {"  ", false, "s9", "/conversations", "/conversations"},
        {"", true, "", "/artist", "/artist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(vl::conversations::clientConversationRoute(QString::fromUtf8(c.id), c.portal, QString::fromUtf8(c.host)),
                  QString::fromUtf8(c.client));
        EXPECT_EQ(vl::conversations::studioConversationRoute(QString::fromUtf8(c.id), c.portal, QString::fromUtf8(c.host)),
                  QString::fromUtf8(c.studio));
    }
}

TEST(ConversationRoutesTest, TheChatKeyOfALocation)
{
    struct Case {
        const char* location;
        std::optional<QString> key;
    };
    const Case cases[] = {
        {"/conversations/393331112233", QStringLiteral("393331112233")},
        {"/conversations/393331112233?host=s%209", QStringLiteral("393331112233:host:s 9")},
        {"/artist/chat/c7?host=s9", QStringLiteral("c7:host:s9")},
        {"/conversations/c%2F7", std::nullopt},
        {"/conversations/studio/a1", std::nullopt},
        {"/conversations", std::nullopt},
        {"/conversations/", std::nullopt},
        {"/calendar", std::nullopt},
        {"/artist", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        EXPECT_EQ(vl::conversations::chatKeyOfRoute(QString::fromUtf8(c.location)), c.key);
    }
    // What the route builder makes, the key reads back.
    EXPECT_EQ(vl::conversations::chatKeyOfRoute(vl::conversations::clientConversationRoute(" c9 ", false, "h1")),
              QStringLiteral("c9:host:h1"));
}

} // namespace

} // namespace conversation_routes_test
