#include "vl_studio/core/api/studio_chat_scope.h"

#include <gtest/gtest.h>

namespace studio_chat_scope_test {

namespace {

TEST(StudioChatScope, ParsingProviderKeys)
{
    struct Case {
        QString key;
        vl::StudioChatScope expected;
    };
    const Case cases[] = {
        {QStringLiteral("h1::__studio_room__"), {QStringLiteral("__studio_room__"), QStringLiteral("h1")}},
        {QStringLiteral("__studio_room__"), {QStringLiteral("__studio_room__"), std::nullopt}},
        {QStringLiteral("h1::a::b"), {QStringLiteral("h1::a::b"), std::nullopt}},
        {QStringLiteral("::art7"), {QStringLiteral("::art7"), std::nullopt}},
        {QStringLiteral("h1::"), {QStringLiteral("h1::"), std::nullopt}},
        {QStringLiteral("art7"), {QStringLiteral("art7"), std::nullopt}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vl::parseStudioChatProviderKey(c.key), c.expected) << c.key.toStdString();
}

TEST(StudioChatScope, ProviderKeysRoundTripAndBlankHostsAddNothing)
{
    EXPECT_EQ(vl::studioChatProviderKey(QStringLiteral(" art7 "), QStringLiteral(" h1 ")), QStringLiteral("h1::art7"));
    EXPECT_EQ(vl::studioChatProviderKey(QStringLiteral("art7"), QStringLiteral("   ")), QStringLiteral("art7"));
    EXPECT_EQ(vl::studioChatProviderKey(QStringLiteral("art7")), QStringLiteral("art7"));
    const auto parsed = vl::parseStudioChatProviderKey(vl::studioChatProviderKey(vl::kStudioRoomId, QStringLiteral("h9")));
    EXPECT_EQ(parsed, (vl::StudioChatScope{vl::kStudioRoomId, QStringLiteral("h9")}));
}

TEST(StudioChatScope, QueryValuesAndRoomIds)
{
    EXPECT_EQ(vl::studioChatQueryParams(QStringLiteral(" h1 ")), (nlohmann::ordered_json{{"host_studio_id", "h1"}}));
    EXPECT_EQ(vl::studioChatQueryParams(QStringLiteral("   ")), nlohmann::ordered_json::object());
    EXPECT_EQ(vl::studioChatQueryParams(std::nullopt), nlohmann::ordered_json::object());
    EXPECT_TRUE(vl::isStudioRoomId(QStringLiteral(" __studio_room__ ")));
    EXPECT_FALSE(vl::isStudioRoomId(QStringLiteral("art7")));
    EXPECT_FALSE(vl::isStudioRoomId(std::nullopt));
}

} // namespace

} // namespace studio_chat_scope_test
