#include "host/command_line.h"

#include <gtest/gtest.h>

namespace command_line_test {

namespace {

struct Utf16Case {
    const char* name;
    std::u16string input;
    std::string expected;
};

TEST(CommandLine, Utf16ToUtf8)
{
    const Utf16Case cases[] = {
        {"empty", u"", ""},
        {"ascii", u"abc", "abc"},
        {"blank kept", u"b c", "b c"},
        {"u umlaut is two bytes", u"\u00fc", "\xc3\xbc"},
        {"euro sign is three bytes", u"\u20ac", "\xe2\x82\xac"},
        {"surrogate pair is four bytes", u"\U0001F600", "\xf0\x9f\x98\x80"},
        {"unpaired high surrogate", std::u16string(1, char16_t(0xD800)), ""},
        {"unpaired low surrogate", std::u16string(1, char16_t(0xDC00)), ""},
        {"high surrogate then letter", std::u16string{char16_t(0xD83D), u'a'}, ""},
    };
    for (const Utf16Case& c : cases)
        EXPECT_EQ(velhost::utf8FromUtf16(c.input), c.expected) << c.name;
}

TEST(CommandLine, ArgumentsSkipTheProgramAndKeepOrder)
{
    const char* argv[] = {"/opt/vl/vl_studio", "a", "b c", "\xc3\xbc"};
    const std::vector<std::string> arguments = velhost::commandLineArguments(4, argv);
    ASSERT_EQ(arguments.size(), 3u);
    EXPECT_EQ(arguments[0], "a");
    EXPECT_EQ(arguments[1], "b c");
    EXPECT_EQ(arguments[2], "\xc3\xbc");
}

TEST(CommandLine, NoArgumentsGiveAnEmptyList)
{
    const char* argv[] = {"vl_studio"};
    EXPECT_TRUE(velhost::commandLineArguments(1, argv).empty());
}

TEST(CommandLine, UndecodableArgumentBecomesEmptyInItsPlace)
{
    const char* argv[] = {"vl_studio", "ok", "\xff\xfe", "last"};
    const std::vector<std::string> arguments = velhost::commandLineArguments(4, argv);
    ASSERT_EQ(arguments.size(), 3u);
    EXPECT_EQ(arguments[0], "ok");
    EXPECT_EQ(arguments[1], "");
    EXPECT_EQ(arguments[2], "last");
}

} // namespace

} // namespace command_line_test
