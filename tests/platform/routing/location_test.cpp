#include "platform/routing/location.h"
#include "platform/routing/route_error.h"

#include <gtest/gtest.h>

namespace location_test {

using velplat::Location;
using velplat::QueryItems;
using velplat::RouteError;

namespace {

struct ParseCase {
    const char* input;
    QStringList segments;
    QueryItems query;
    const char* canonical;
};

class RoutingLocationParse : public testing::TestWithParam<ParseCase> {};

TEST_P(RoutingLocationParse, DecodesNormalisesAndBuildsBack)
{
    const ParseCase& c = GetParam();
    const Location location = Location::parse(QString::fromUtf8(c.input));
    EXPECT_EQ(location.segments(), c.segments);
    EXPECT_EQ(location.queryItems(), c.query);
    EXPECT_EQ(location.toString(), QString::fromUtf8(c.canonical));
    // The canonical text is a fixed point.
    EXPECT_EQ(Location::parse(location.toString()), location);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoutingLocationParse,
    testing::Values(
        ParseCase{"/", {}, {}, "/"},
        ParseCase{"/clients/42/edit", {"clients", "42", "edit"}, {}, "/clients/42/edit"},
        ParseCase{"//clients///42/", {"clients", "42"}, {}, "/clients/42"},
        ParseCase{"/channels?canale=cloud", {"channels"}, {{"canale", "cloud"}}, "/channels?canale=cloud"},
        ParseCase{"/channels/?canale=cloud", {"channels"}, {{"canale", "cloud"}}, "/channels?canale=cloud"},
        // '+' is a plus in the path, a space in the query.
        ParseCase{"/a+b?q=a+b", {"a+b"}, {{"q", "a b"}}, "/a+b?q=a%20b"},
        ParseCase{"/x?q=1%2B1", {"x"}, {{"q", "1+1"}}, "/x?q=1%2B1"},
        ParseCase{"/a%20b", {"a b"}, {}, "/a%20b"},
        // An encoded slash stays inside its segment.
        ParseCase{"/files/a%2Fb", {"files", "a/b"}, {}, "/files/a%2Fb"},
        ParseCase{"/caf%C3%A9/%e2%82%ac?n=%C3%A9t%C3%A9", {"café", "€"}, {{"n", "été"}}, "/caf%C3%A9/%E2%82%AC?n=%C3%A9t%C3%A9"},
        ParseCase{"/città?nome=Zoë", {"città"}, {{"nome", "Zoë"}}, "/citt%C3%A0?nome=Zo%C3%AB"},
        ParseCase{"/%F0%9F%98%80/日本", {"😀", "日本"}, {}, "/%F0%9F%98%80/%E6%97%A5%E6%9C%AC"},
        ParseCase{"/%61bc", {"abc"}, {}, "/abc"},
        ParseCase{"/x?a=1&a=2&flag", {"x"}, {{"a", "1"}, {"a", "2"}, {"flag", ""}}, "/x?a=1&a=2&flag="},
        ParseCase{"/x?&&a=1&=orphan&", {"x"}, {{"a", "1"}}, "/x?a=1"},
        ParseCase{"/x?", {"x"}, {}, "/x"},
        ParseCase{"/x?k=a%26b%3Dc%23d", {"x"}, {{"k", "a&b=c#d"}}, "/x?k=a%26b%3Dc%23d"},
        ParseCase{"/x?url=/a/b?c", {"x"}, {{"url", "/a/b?c"}}, "/x?url=/a/b?c"},
        ParseCase{"/x#section", {"x"}, {}, "/x"},
        ParseCase{"/x?a=1#section", {"x"}, {{"a", "1"}}, "/x?a=1"}));

class RoutingLocationInvalid : public testing::TestWithParam<const char*> {};

TEST_P(RoutingLocationInvalid, ThrowsRouteErrorNamingTheProblem)
{
    const QString input = QString::fromUtf8(GetParam());
    try {
        Location::parse(input);
        FAIL() << "accepted " << GetParam();
    } catch (const RouteError& e) {
        EXPECT_FALSE(QString::fromUtf8(e.what()).isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RoutingLocationInvalid,
                         testing::Values("", "clients/42", "?a=1", " /a", "/a\nb", "/a\tb", "/a%0Ab", "/a?b=%00",
                                         "/a?b=\x7f", "/a%zz", "/a%4", "/a%", "/%C3", "/%FF", "/a?q=%C3%28"));

TEST(RoutingLocation, InvalidMessagesSayWhy)
{
    EXPECT_THROW(
        {
            try {
                Location::parse(QStringLiteral("clients"));
            } catch (const RouteError& e) {
                EXPECT_NE(std::string(e.what()).find("must start with '/'"), std::string::npos) << e.what();
                throw;
            }
        },
        RouteError);
    EXPECT_THROW(
        {
            try {
                Location::parse(QStringLiteral("/a%zz"));
            } catch (const RouteError& e) {
                EXPECT_NE(std::string(e.what()).find("percent escape"), std::string::npos) << e.what();
                throw;
            }
        },
        RouteError);
}

TEST(RoutingLocation, RepeatedKeysGiveLastAndAllValues)
{
    const Location location = Location::parse(QStringLiteral("/list?tag=a&sort=name&tag=b&tag=c"));
    EXPECT_EQ(location.queryParameters().value(QStringLiteral("tag")), QStringLiteral("c"));
    EXPECT_EQ(location.queryParameters().value(QStringLiteral("sort")), QStringLiteral("name"));
    EXPECT_EQ(location.queryParametersAll().value(QStringLiteral("tag")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(location.path(), QStringLiteral("/list"));
}

TEST(RoutingLocation, AwkwardTextRoundTripsThroughEncoding)
{
    const QStringList awkward = {
        QStringLiteral("a b"), QStringLiteral("a+b"), QStringLiteral("a/b"), QStringLiteral("100%"),
        QStringLiteral("what?"), QStringLiteral("#1"), QStringLiteral("a&b"), QStringLiteral("k=v"),
        QStringLiteral("~._-"), QStringLiteral("!$'()*,;:@"), QString::fromUtf8("été"),
        QString::fromUtf8("日本語"), QString::fromUtf8("😀"), QStringLiteral("%2F"),
    };
    for (const QString& text : awkward) {
        const Location built = Location::fromParts({QStringLiteral("p"), text}, {{text, text}, {QStringLiteral("k"), text}});
        const QString encoded = built.toString();
        const Location parsed = Location::parse(encoded);
        EXPECT_EQ(parsed.segments().at(1), text) << encoded.toStdString();
        EXPECT_EQ(parsed.queryItems(), built.queryItems()) << encoded.toStdString();
        EXPECT_EQ(parsed.toString(), encoded);
        for (QChar ch : encoded)
            EXPECT_LT(ch.unicode(), 0x80) << "unencoded character in " << encoded.toStdString();
    }
}

TEST(RoutingLocation, FromPartsDropsEmptyPartsAndRefusesControlCharacters)
{
    const Location location = Location::fromParts({QString(), QStringLiteral("a"), QString()}, {{QString(), QStringLiteral("x")}});
    EXPECT_EQ(location.toString(), QStringLiteral("/a"));
    EXPECT_THROW(Location::fromParts({QStringLiteral("a\nb")}), RouteError);
    EXPECT_THROW(Location::fromParts({QStringLiteral("a")}, {{QStringLiteral("k"), QStringLiteral("\x01")}}), RouteError);
}

} // namespace

} // namespace location_test
