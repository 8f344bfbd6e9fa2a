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

} // namespace

} // namespace conversation_routes_test
