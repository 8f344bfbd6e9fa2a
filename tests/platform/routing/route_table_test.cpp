#include "platform/routing/route_error.h"
#include "platform/routing/route_table.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace route_table_test {

using namespace velplat;

namespace {

QWidget* anyPage(const RouteState&)
{
    return new QWidget;
}

QWidget* anyShell(const RouteState&, QWidget* area)
{
    auto* shell = new QWidget;
    area->setParent(shell);
    return shell;
}

RouteRedirect redirectTo(const char* target)
{
    return [target](const RouteState&) -> std::optional<QString> { return QString::fromUtf8(target); };
}

// Shaped like the studio's table: top-level pages, a parent with relative children, and a
// shell whose children are absolute.
RouteTable studioTable()
{
    return RouteTable({
        Route{.path = "/login", .name = "login", .builder = anyPage},
        Route{.path = "/artist", .name = "artist", .builder = anyPage, .routes = {
            Route{.path = "chat/:waUserId", .name = "artistChat", .builder = anyPage},
            Route{.path = "design", .builder = anyPage},
        }},
        Route{.path = "/group", .routes = {Route{.path = "inner", .name = "inner", .builder = anyPage}}},
        ShellRoute{.builder = anyShell, .routes = {
            Route{.path = "/", .name = "overview", .builder = anyPage},
            Route{.path = "/conversations", .builder = anyPage},
            Route{.path = "/conversations/studio/:artistId", .name = "studioChat", .builder = anyPage},
            Route{.path = "/conversations/:waUserId", .name = "conversation", .builder = anyPage},
            Route{.path = "/clients/:id/edit", .name = "clientEdit", .builder = anyPage},
            Route{.path = "/tools", .redirect = redirectTo("/agent/status")},
            Route{.path = "/agent/:section", .builder = anyPage},
            Route{.path = "/agent/special", .name = "shadowed", .builder = anyPage},
        }},
    });
}

struct MatchCase {
    const char* location;
    const char* pattern; // null: no match
    QMap<QString, QString> parameters;
    int shells;
};

class RoutingRouteTableMatch : public testing::TestWithParam<MatchCase> {};

TEST_P(RoutingRouteTableMatch, PicksTheFirstRouteMatchingTheWholePath)
{
    const MatchCase& c = GetParam();
    const RouteTable table = studioTable();
    const auto match = table.match(Location::parse(QString::fromUtf8(c.location)));
    if (!c.pattern) {
        EXPECT_FALSE(match.has_value()) << "matched " << match->leaf().pattern.toStdString();
        return;
    }
    ASSERT_TRUE(match.has_value());
    EXPECT_EQ(match->leaf().pattern, QString::fromUtf8(c.pattern));
    EXPECT_EQ(match->leaf().pathParameters, c.parameters);
    const auto shells = std::count_if(match->steps.begin(), match->steps.end(),
                                      [](const RouteMatchStep& step) { return step.route->isShell(); });
    EXPECT_EQ(shells, c.shells);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoutingRouteTableMatch,
    testing::Values(
        MatchCase{"/", "/", {}, 1},
        MatchCase{"/login", "/login", {}, 0},
        MatchCase{"/login?cambio=1", "/login", {}, 0},
        MatchCase{"/artist", "/artist", {}, 0},
        MatchCase{"/artist/chat/5", "/artist/chat/:waUserId", {{"waUserId", "5"}}, 0},
        MatchCase{"/artist/design/", "/artist/design", {}, 0},
        MatchCase{"/artist/chat", nullptr, {}, 0},
        MatchCase{"/artist/chat/5/extra", nullptr, {}, 0},
        MatchCase{"/conversations", "/conversations", {}, 1},
        MatchCase{"/conversations/studio/abc", "/conversations/studio/:artistId", {{"artistId", "abc"}}, 1},
        MatchCase{"/conversations/abc", "/conversations/:waUserId", {{"waUserId", "abc"}}, 1},
        MatchCase{"/conversations/studio", "/conversations/:waUserId", {{"waUserId", "studio"}}, 1},
        MatchCase{"/clients/a%2Fb%20c/edit", "/clients/:id/edit", {{"id", "a/b c"}}, 1},
        MatchCase{"/clients/%C3%A9/edit", "/clients/:id/edit", {{"id", "é"}}, 1},
        // Declared first, the parameter route wins over the literal one.
        MatchCase{"/agent/special", "/agent/:section", {{"section", "special"}}, 1},
        MatchCase{"/tools", "/tools", {}, 1},
        // A route with only children is not a page of its own.
        MatchCase{"/group", nullptr, {}, 0},
        MatchCase{"/group/inner", "/group/inner", {}, 0},
        MatchCase{"/Login", nullptr, {}, 0},
        MatchCase{"/nowhere", nullptr, {}, 0}));

TEST(RoutingRouteTable, NestedShellsAppearInTheMatchOutermostFirst)
{
    const RouteTable table({
        ShellRoute{.builder = anyShell, .routes = {
            ShellRoute{.builder = anyShell, .routes = {Route{.path = "/inner", .builder = anyPage}}},
            Route{.path = "/outer", .builder = anyPage},
        }},
    });
    const auto inner = table.match(Location::parse(QStringLiteral("/inner")));
    ASSERT_TRUE(inner.has_value());
    ASSERT_EQ(inner->steps.size(), 3u);
    EXPECT_TRUE(inner->steps.at(0).route->isShell());
    EXPECT_TRUE(inner->steps.at(1).route->isShell());
    EXPECT_NE(inner->steps.at(0).route, inner->steps.at(1).route);
    const auto outer = table.match(Location::parse(QStringLiteral("/outer")));
    ASSERT_TRUE(outer.has_value());
    EXPECT_EQ(outer->steps.size(), 2u);
    EXPECT_EQ(outer->steps.at(0).route, inner->steps.at(0).route);
}

TEST(RoutingRouteTable, NamedLocationsFillParametersAndEncode)
{
    const RouteTable table = studioTable();
    EXPECT_EQ(table.namedLocation(QStringLiteral("login")), QStringLiteral("/login"));
    EXPECT_EQ(table.namedLocation(QStringLiteral("overview")), QStringLiteral("/"));
    EXPECT_EQ(table.namedLocation(QStringLiteral("artistChat"), {{QStringLiteral("waUserId"), QStringLiteral("39 333")}},
                                  {{QStringLiteral("host"), QStringLiteral("s&1")}}),
              QStringLiteral("/artist/chat/39%20333?host=s%261"));
    EXPECT_EQ(table.namedLocation(QStringLiteral("clientEdit"), {{QStringLiteral("id"), QStringLiteral("a/b")}}),
              QStringLiteral("/clients/a%2Fb/edit"));
    EXPECT_EQ(table.namedLocation(QStringLiteral("inner")), QStringLiteral("/group/inner"));

    // What a name builds leads back to the same route and parameters.
    const QString built = table.namedLocation(QStringLiteral("studioChat"), {{QStringLiteral("artistId"), QString::fromUtf8("Zoë/1")}});
    const auto match = table.match(Location::parse(built));
    ASSERT_TRUE(match.has_value());
    EXPECT_EQ(match->leaf().route->name, QStringLiteral("studioChat"));
    EXPECT_EQ(match->leaf().pathParameters.value(QStringLiteral("artistId")), QString::fromUtf8("Zoë/1"));
}

TEST(RoutingRouteTable, NamedLocationRefusesBadRequests)
{
    const RouteTable table = studioTable();
    EXPECT_THROW(table.namedLocation(QStringLiteral("missing")), RouteError);
    EXPECT_THROW(table.namedLocation(QStringLiteral("clientEdit")), RouteError);
    EXPECT_THROW(table.namedLocation(QStringLiteral("clientEdit"), {{QStringLiteral("id"), QString()}}), RouteError);
    EXPECT_THROW(table.namedLocation(QStringLiteral("login"), {{QStringLiteral("id"), QStringLiteral("1")}}), RouteError);
}

TEST(RoutingRouteTable, MalformedTablesAreRefused)
{
    struct Bad {
        const char* why;
        std::function<RouteTable()> make;
    };
    Route shellWithPath = ShellRoute{.builder = anyShell, .routes = {Route{.path = "/a", .builder = anyPage}}};
    shellWithPath.path = QStringLiteral("/s");
    const std::vector<Bad> cases = {
        {"relative top-level path", [] { return RouteTable({Route{.path = "a", .builder = anyPage}}); }},
        {"absolute child path",
         [] { return RouteTable({Route{.path = "/a", .builder = anyPage, .routes = {Route{.path = "/b", .builder = anyPage}}}}); }},
        {"relative path under a top-level shell",
         [] { return RouteTable({ShellRoute{.builder = anyShell, .routes = {Route{.path = "b", .builder = anyPage}}}}); }},
        {"empty path", [] { return RouteTable({Route{.builder = anyPage}}); }},
        {"nothing to show", [] { return RouteTable({Route{.path = "/a"}}); }},
        {"shell without children", [] { return RouteTable({ShellRoute{.builder = anyShell}}); }},
        {"shell with a path", [shellWithPath] { return RouteTable({shellWithPath}); }},
        {"unnamed parameter", [] { return RouteTable({Route{.path = "/a/:", .builder = anyPage}}); }},
        {"repeated parameter",
         [] {
             return RouteTable({Route{.path = "/a/:id", .builder = anyPage, .routes = {Route{.path = "b/:id", .builder = anyPage}}}});
         }},
        {"query in a pattern", [] { return RouteTable({Route{.path = "/a?b=1", .builder = anyPage}}); }},
        {"duplicate name",
         [] {
             return RouteTable({Route{.path = "/a", .name = "x", .builder = anyPage}, Route{.path = "/b", .name = "x", .builder = anyPage}});
         }},
    };
    for (const Bad& bad : cases)
        EXPECT_THROW(bad.make(), RouteError) << bad.why;
}

} // namespace

} // namespace route_table_test
