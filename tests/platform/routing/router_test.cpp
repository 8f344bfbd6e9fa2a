#include "platform/routing/route_error.h"
#include "platform/routing/router.h"

#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

namespace router_test {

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

RouteRedirect redirectTo(const QString& target)
{
    return [target](const RouteState&) -> std::optional<QString> { return target; };
}

RouteTable appTable()
{
    return RouteTable({
        Route{.path = "/login", .name = "login", .builder = anyPage},
        Route{.path = "/artist", .name = "artist", .builder = anyPage, .routes = {
            Route{.path = "chat/:waUserId", .name = "artistChat", .builder = anyPage},
        }},
        ShellRoute{.builder = anyShell, .routes = {
            Route{.path = "/", .builder = anyPage},
            Route{.path = "/finance", .builder = anyPage},
            Route{.path = "/channels", .builder = anyPage},
            Route{.path = "/agent/:section", .builder = anyPage},
            Route{.path = "/tools", .redirect = redirectTo("/agent/status")},
            Route{.path = "/settings", .builder = anyPage, .redirect = [](const RouteState& state) -> std::optional<QString> {
                if (state.queryParameters.value(QStringLiteral("tab")) == QStringLiteral("backup"))
                    return QStringLiteral("/channels?canale=cloud");
                return std::nullopt;
            }},
            Route{.path = "/legal-center", .redirect = redirectTo("/settings?tab=backup")},
        }},
        // Pages whose redirects chain into one another: /hop/N goes to /hop/N+1 up to /hop/<end>.
        Route{.path = "/hop/:n", .builder = anyPage, .redirect = [](const RouteState& state) -> std::optional<QString> {
            const int n = state.pathParameters.value(QStringLiteral("n")).toInt();
            const int end = state.queryParameters.value(QStringLiteral("end")).toInt();
            if (n >= end)
                return std::nullopt;
            return QStringLiteral("/hop/%1?end=%2").arg(n + 1).arg(end);
        }},
        Route{.path = "/ping", .builder = anyPage, .redirect = redirectTo("/pong")},
        Route{.path = "/pong", .builder = anyPage, .redirect = redirectTo("/ping")},
        Route{.path = "/self", .builder = anyPage, .redirect = redirectTo("/self/")},
    });
}

template <typename E>
bool holds(const RouteState& state)
{
    if (!state.error)
        return false;
    try {
        std::rethrow_exception(state.error);
    } catch (const E&) {
        return true;
    } catch (...) {
        return false;
    }
}

TEST(RoutingRouter, GoBuildsTheStateOfTheLocation)
{
    Router router(appTable());
    EXPECT_EQ(router.currentLocation(), QString());
    EXPECT_FALSE(router.canPop());

    router.go(QStringLiteral("/artist/chat/39%20333?host=s1&host=s2"), QString::fromUtf8("hello"));
    const RouteState state = router.currentState();
    EXPECT_EQ(state.location, QStringLiteral("/artist/chat/39%20333?host=s1&host=s2"));
    EXPECT_EQ(state.path, QStringLiteral("/artist/chat/39 333"));
    EXPECT_EQ(state.matchedPattern, QStringLiteral("/artist/chat/:waUserId"));
    EXPECT_EQ(state.name, QStringLiteral("artistChat"));
    EXPECT_EQ(state.pathParameters.value(QStringLiteral("waUserId")), QStringLiteral("39 333"));
    EXPECT_EQ(state.queryParameters.value(QStringLiteral("host")), QStringLiteral("s2"));
    EXPECT_EQ(state.queryParametersAll.value(QStringLiteral("host")).size(), 2);
    ASSERT_TRUE(state.extra.has_value());
    EXPECT_EQ(std::any_cast<QString>(state.extra), QStringLiteral("hello"));
    EXPECT_FALSE(state.error);

    // The parent route's page lies below, at its own location.
    EXPECT_EQ(router.stack(), (QStringList{QStringLiteral("/artist"), QStringLiteral("/artist/chat/39%20333?host=s1&host=s2")}));
    EXPECT_EQ(router.pages().front().state.name, QStringLiteral("artist"));
    EXPECT_TRUE(router.pop());
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/artist"));
}

TEST(RoutingRouter, UnknownAndInvalidLocationsGiveTheErrorPageWithoutThrowing)
{
    Router router(appTable());
    router.go(QStringLiteral("/nowhere?x=1"));
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/nowhere?x=1"));
    ASSERT_EQ(router.pages().size(), 1u);
    EXPECT_EQ(router.pages().back().route, nullptr);
    EXPECT_TRUE(holds<RouteNotFoundError>(router.currentState()));
    EXPECT_NE(router.currentState().errorMessage().indexOf(QStringLiteral("/nowhere")), -1);

    router.go(QStringLiteral("finance"));
    EXPECT_TRUE(holds<RouteError>(router.currentState()));
    EXPECT_NE(router.currentState().errorMessage().indexOf(QStringLiteral("must start with '/'")), -1);

    // A route found by the redirect itself still reaches its page.
    router.go(QStringLiteral("/tools"));
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/agent/status"));
    EXPECT_FALSE(router.currentState().error);
}

TEST(RoutingRouter, TopLevelAndRouteRedirectsChain)
{
    Router router(appTable());
    QStringList guarded;
    router.setRedirect([&guarded](const RouteState& state) -> std::optional<QString> {
        guarded.append(state.location);
        // The guard names a concrete page for a bare section, even without a route of its own.
        if (state.path == QStringLiteral("/agent"))
            return QStringLiteral("/agent/status");
        return std::nullopt;
    });

    router.go(QStringLiteral("/agent"));
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/agent/status"));
    EXPECT_EQ(guarded, (QStringList{QStringLiteral("/agent"), QStringLiteral("/agent/status")}));

    // top-level → route redirect → top-level again → route redirect → page
    guarded.clear();
    router.go(QStringLiteral("/legal-center"));
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/channels?canale=cloud"));
    EXPECT_EQ(guarded, (QStringList{QStringLiteral("/legal-center"), QStringLiteral("/settings?tab=backup"),
                                    QStringLiteral("/channels?canale=cloud")}));

    router.go(QStringLiteral("/settings?tab=privacy"));
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/settings?tab=privacy"));
    EXPECT_FALSE(router.currentState().error);

    // A redirect naming the location being opened lets it through.
    router.go(QStringLiteral("/self"));
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/self"));
    EXPECT_FALSE(router.currentState().error);
}

TEST(RoutingRouter, RedirectLoopsStopWithTheChainInTheError)
{
    Router router(appTable());
    router.go(QStringLiteral("/ping"));
    const RouteState state = router.currentState();
    ASSERT_TRUE(holds<RedirectLoopError>(state));
    EXPECT_EQ(state.errorMessage(), QStringLiteral("redirect loop: /ping -> /pong -> /ping"));
    try {
        std::rethrow_exception(state.error);
    } catch (const RedirectLoopError& e) {
        EXPECT_EQ(e.chain(), (QStringList{QStringLiteral("/ping"), QStringLiteral("/pong"), QStringLiteral("/ping")}));
    }
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/ping"));

    // A loop made by the guard and a route together is caught the same way.
    router.setRedirect([](const RouteState& state) -> std::optional<QString> {
        if (state.path == QStringLiteral("/agent/status"))
            return QStringLiteral("/tools");
        return std::nullopt;
    });
    router.go(QStringLiteral("/tools"));
    EXPECT_TRUE(holds<RedirectLoopError>(router.currentState()));
}

TEST(RoutingRouter, RedirectLimitCountsRedirectsInARow)
{
    struct Case {
        int limit;
        int redirects;
        bool fails;
    };
    const Case cases[] = {{5, 0, false}, {5, 5, false}, {5, 6, true}, {2, 2, false}, {2, 3, true}, {10, 10, false}, {10, 11, true}};
    for (const Case& c : cases) {
        Router router(appTable());
        if (c.limit != Router::kDefaultRedirectLimit)
            router.setRedirectLimit(c.limit);
        router.go(QStringLiteral("/hop/0?end=%1").arg(c.redirects));
        const RouteState state = router.currentState();
        EXPECT_EQ(holds<RedirectLoopError>(state), c.fails) << c.limit << " " << c.redirects;
        if (c.fails) {
            EXPECT_TRUE(state.errorMessage().startsWith(QStringLiteral("too many redirects (limit %1): /hop/0?end=").arg(c.limit)))
                << state.errorMessage().toStdString();
        } else {
            EXPECT_EQ(router.currentLocation(), QStringLiteral("/hop/%1?end=%1").arg(c.redirects));
        }
    }
}

TEST(RoutingRouter, ThrowingRedirectAndNavigationInsideARedirectBecomeErrorPages)
{
    Router router(appTable());
    router.setRedirect([](const RouteState& state) -> std::optional<QString> {
        if (state.path == QStringLiteral("/finance"))
            throw std::runtime_error("guard broke");
        return std::nullopt;
    });
    router.go(QStringLiteral("/finance"));
    EXPECT_EQ(router.currentState().errorMessage(), QStringLiteral("guard broke"));

    router.setRedirect([&router](const RouteState& state) -> std::optional<QString> {
        if (state.path == QStringLiteral("/channels"))
            router.go(QStringLiteral("/login"));
        return std::nullopt;
    });
    router.go(QStringLiteral("/channels"));
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/channels"));
    EXPECT_TRUE(holds<RouteError>(router.currentState()));
    EXPECT_EQ(router.stack().size(), 1);
}

TEST(RoutingRouter, GoPushReplacePopShapeTheStack)
{
    Router router(appTable());
    QSignalSpy changed(&router, &Router::locationChanged);

    router.go(QStringLiteral("/finance"));
    router.push(QStringLiteral("/channels?canale=gmail"));
    router.push(QStringLiteral("/artist/chat/7"));
    // push adds the matched route's page only, not its parent's.
    EXPECT_EQ(router.stack(), (QStringList{QStringLiteral("/finance"), QStringLiteral("/channels?canale=gmail"), QStringLiteral("/artist/chat/7")}));
    EXPECT_TRUE(router.canPop());

    router.replace(QStringLiteral("/login"));
    EXPECT_EQ(router.stack(), (QStringList{QStringLiteral("/finance"), QStringLiteral("/channels?canale=gmail"), QStringLiteral("/login")}));

    EXPECT_TRUE(router.pop());
    EXPECT_TRUE(router.pop());
    EXPECT_FALSE(router.canPop());
    EXPECT_FALSE(router.pop());
    EXPECT_EQ(router.stack(), QStringList{QStringLiteral("/finance")});

    router.push(QStringLiteral("/login"));
    router.go(QStringLiteral("/"));
    EXPECT_EQ(router.stack(), QStringList{QStringLiteral("/")});

    const QStringList expected = {QStringLiteral("/finance"), QStringLiteral("/channels?canale=gmail"), QStringLiteral("/artist/chat/7"),
                                  QStringLiteral("/login"), QStringLiteral("/channels?canale=gmail"), QStringLiteral("/finance"),
                                  QStringLiteral("/login"), QStringLiteral("/")};
    QStringList seen;
    for (const QList<QVariant>& args : changed)
        seen.append(args.at(0).toString());
    EXPECT_EQ(seen, expected);

    // Going to where we already are changes nothing a listener would see.
    router.go(QStringLiteral("//"));
    EXPECT_EQ(changed.size(), expected.size());
}

TEST(RoutingRouter, PushAndReplaceOnAnEmptyStackActLikeGo)
{
    Router pushed(appTable());
    pushed.push(QStringLiteral("/artist/chat/1"));
    EXPECT_EQ(pushed.stack(), (QStringList{QStringLiteral("/artist"), QStringLiteral("/artist/chat/1")}));
    Router replaced(appTable());
    replaced.replace(QStringLiteral("/login"));
    EXPECT_EQ(replaced.stack(), QStringList{QStringLiteral("/login")});
}

TEST(RoutingRouter, TheGuardRunsOnEveryKindOfNavigation)
{
    using Navigate = std::function<void(Router&)>;
    const std::vector<std::pair<const char*, Navigate>> kinds = {
        {"go", [](Router& r) { r.go(QStringLiteral("/finance")); }},
        {"push", [](Router& r) { r.push(QStringLiteral("/finance")); }},
        {"replace", [](Router& r) { r.replace(QStringLiteral("/finance")); }},
        {"refresh", [](Router& r) { r.refresh(); }},
    };
    for (const auto& [kind, navigate] : kinds) {
        Router router(appTable());
        router.go(QStringLiteral("/finance"));
        bool signedIn = false;
        int runs = 0;
        router.setRedirect([&](const RouteState& state) -> std::optional<QString> {
            ++runs;
            if (!signedIn && state.path != QStringLiteral("/login"))
                return QStringLiteral("/login");
            return std::nullopt;
        });
        navigate(router);
        EXPECT_GT(runs, 0) << kind;
        EXPECT_EQ(router.currentLocation(), QStringLiteral("/login")) << kind;
        EXPECT_FALSE(router.currentState().error) << kind;
    }
}

TEST(RoutingRouter, RefreshReGuardsTheCurrentLocationOnly)
{
    Router router(appTable());
    bool signedIn = true;
    router.setRedirect([&signedIn](const RouteState& state) -> std::optional<QString> {
        if (!signedIn && state.path != QStringLiteral("/login"))
            return QStringLiteral("/login");
        return std::nullopt;
    });
    router.go(QStringLiteral("/finance"));
    router.push(QStringLiteral("/channels"));
    QSignalSpy stackChanged(&router, &Router::stackChanged);

    // Nothing changed in the session: the stack stays as it is.
    router.refresh();
    EXPECT_EQ(stackChanged.size(), 0);
    EXPECT_EQ(router.stack(), (QStringList{QStringLiteral("/finance"), QStringLiteral("/channels")}));

    // Signing out sends the user to the sign-in page at once, dropping the stack.
    signedIn = false;
    router.refresh();
    EXPECT_EQ(router.stack(), QStringList{QStringLiteral("/login")});
    EXPECT_EQ(stackChanged.size(), 1);

    Router empty(appTable());
    empty.refresh();
    EXPECT_TRUE(empty.stack().isEmpty());
}

TEST(RoutingRouter, NamedLocationsLeadToTheirRoutes)
{
    Router router(appTable());
    router.go(router.namedLocation(QStringLiteral("artistChat"), {{QStringLiteral("waUserId"), QStringLiteral("a b")}},
                                   {{QStringLiteral("host"), QStringLiteral("h")}}));
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/artist/chat/a%20b?host=h"));
    EXPECT_EQ(router.currentState().pathParameters.value(QStringLiteral("waUserId")), QStringLiteral("a b"));
    EXPECT_THROW(router.namedLocation(QStringLiteral("nope")), RouteError);
}

} // namespace

} // namespace router_test
