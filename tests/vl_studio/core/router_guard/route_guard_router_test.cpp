#include "vl_studio/core/router_guard/route_guard.h"

#include "platform/routing/router.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace route_guard_router_test {

namespace {

using namespace velplat;

// The guard behind a real router: the redirect reads the session afresh on every navigation.
class GuardedRouter : public testing::Test {
protected:
    GuardedRouter()
    {
        std::vector<Route> routes;
        for (const char* path : {"/", "/login", "/legal-accept", "/finance", "/agent/:section"}) {
            routes.push_back(Route{.path = QString::fromUtf8(path),
                                   .builder = [](const RouteState&) -> QWidget* { return new QWidget; }});
        }
        router = std::make_unique<Router>(RouteTable(std::move(routes)));
        router->setRedirect(
            vl::redirectDellaGuardia([this] { return vl::FattiDellaGuardia::daSessione(session, false, false); }));
    }

    vl::AuthState session;
    std::unique_ptr<Router> router;
};

TEST_F(GuardedRouter, SignInAndOutMoveTheUserOnRefresh)
{
    router->go(QStringLiteral("/finance"));
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/login"));

    // A late sign-in of a studio that must accept the terms: "/login" -> "/" -> "/legal-accept".
    session.isAuthenticated = true;
    session.role = vl::AuthRole::admin;
    session.needsLegalAcceptance = true;
    router->refresh();
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/legal-accept"));

    session.needsLegalAcceptance = false;
    router->go(QStringLiteral("/agent/?open=faq_studio"));
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/agent/functions?open=faq_studio"));

    session = vl::AuthState::signedOut();
    router->refresh();
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/login"));
}

} // namespace

} // namespace route_guard_router_test
