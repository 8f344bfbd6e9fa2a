#include "vl_studio/core/router/app_routes.h"
#include "vl_studio/core/router/marketing_location.h"

#include "platform/routing/route_error.h"
#include "platform/routing/router_view.h"
#include "vl_studio/core/diagnostics/diagnostics_context.h"

#include <QLabel>
#include <QStringList>

#include <gtest/gtest.h>

#include <exception>

namespace app_routes_test {

namespace {

using PathParams = QMap<QString, QString>;

std::unique_ptr<velplat::Router> makeRouter(vl::AppRouteSeams seams = {})
{
    return vl::creaRouter(std::move(seams));
}

struct RedirectCase {
    const char* from;
    const char* to;
};

// Old locations end on their new places, with their query kept or mapped.
const RedirectCase kRedirects[] = {
    {"/profile", "/agent/functions?open=faq_studio"},
    {"/pricing", "/agent/functions?open=estimates"},
    {"/tools", "/agent/status"},
    {"/promos", "/marketing?scheda=marketing&voce=promozioni"},
    {"/legal-center", "/settings?tab=privacy"},
    {"/settings?tab=backup", "/channels?canale=cloud"},
    {"/advertising", "/marketing?scheda=marketing"},
    {"/advertising?voce=maps", "/marketing?scheda=marketing&voce=maps"},
    {"/advertising?voce=sito", "/marketing?scheda=sito"},
    {"/advertising?voce=instagram", "/marketing?scheda=instagram"},
    {"/advertising?voce=recensioni&vista=insight", "/marketing?scheda=marketing&voce=recensioni"},
    {"/advertising?voce=ignota", "/marketing?scheda=marketing"},
    {"/instagram", "/marketing?scheda=instagram"},
    {"/instagram?vista=insight", "/marketing?scheda=instagram&vista=insight"},
    {"/instagram?voce=maps&vista=a%20b", "/marketing?scheda=instagram&vista=a%20b"},
};

TEST(AppRoutesTest, OldLocationsRedirectToTheirNewPlaces)
{
    auto router = makeRouter();
    for (const auto& c : kRedirects) {
        SCOPED_TRACE(c.from);
        router->go(QString::fromUtf8(c.from));
        const velplat::RouteState state = router->currentState();
        EXPECT_FALSE(state.error);
        EXPECT_EQ(router->currentLocation(), velplat::Location::parse(QString::fromUtf8(c.to)).toString());
        EXPECT_FALSE(state.name.isEmpty()) << "a redirect must end on a page with a screen";
    }
}

struct MatchCase {
    const char* location;
    const char* name;
    PathParams params;
    bool inShell;
};

const MatchCase kMatches[] = {
    {"/login", "login", {}, false},
    {"/login?cambio=1", "login", {}, false},
    {"/login?crea=1", "login", {}, false},
    {"/negozio", "negozio", {}, false},
    {"/onboarding", "onboarding", {}, false},
    {"/benvenuto", "benvenuto", {}, false},
    {"/benvenuto/notifiche", "benvenutoNotifiche", {}, false},
    {"/legal-accept", "legalAccept", {}, false},
    {"/artist", "artist", {}, false},
    {"/artist/chat/393331234567?host=st1", "artistChat", {{"waUserId", "393331234567"}}, false},
    {"/artist/studio/a7", "artistStudioChat", {{"artistId", "a7"}}, false},
    {"/artist/design", "artistDesign", {}, false},
    {"/", "overview", {}, true},
    {"/conversations", "conversations", {}, true},
    {"/conversations/studio/abc", "conversationsStudio", {{"artistId", "abc"}}, true},
    {"/conversations/abc?host=h1", "conversation", {{"waUserId", "abc"}}, true},
    {"/conversations/studio", "conversation", {{"waUserId", "studio"}}, true},
    {"/calendar", "calendar", {}, true},
    {"/appointments?apri=42", "appointments", {}, true},
    {"/artists?voce=ospiti&apri=9", "artists", {}, true},
    {"/finance", "finance", {}, true},
    {"/marketing?scheda=sito", "marketing", {}, true},
    {"/inventory", "inventory", {}, true},
    {"/agent/status", "agent", {{"section", "status"}}, true},
    {"/agent/functions?open=faq", "agent", {{"section", "functions"}}, true},
    {"/design", "design", {}, true},
    {"/channels?canale=cloud", "channels", {}, true},
    {"/consent?sezione=moduli&da=impostazioni", "consent", {}, true},
    {"/collaborations", "collaborations", {}, true},
    {"/collaborations/42", "collaboration", {{"hostStudioId", "42"}}, true},
    {"/settings", "settings", {}, true},
    {"/settings?tab=privacy", "settings", {}, true},
    {"/settings?tab=sconosciuta", "settings", {}, true},
    {"/support", "support", {}, true},
};

TEST(AppRoutesTest, LocationsOpenTheirRouteWithPathParameters)
{
    auto router = makeRouter();
    for (const auto& c : kMatches) {
        SCOPED_TRACE(c.location);
        router->go(QString::fromUtf8(c.location));
        const velplat::RouteState state = router->currentState();
        EXPECT_FALSE(state.error) << state.errorMessage().toStdString();
        EXPECT_EQ(router->currentLocation(), velplat::Location::parse(QString::fromUtf8(c.location)).toString());
        EXPECT_EQ(state.name, QString::fromUtf8(c.name));
        EXPECT_EQ(state.pathParameters, c.params);
        ASSERT_FALSE(router->pages().empty());
        EXPECT_EQ(router->pages().back().shells.empty(), !c.inShell);
    }
}

TEST(AppRoutesTest, ArtistChildPageSitsAbovePortalPage)
{
    auto router = makeRouter();
    router->go(QStringLiteral("/artist/chat/7?host=s1"));
    EXPECT_EQ(router->stack(), (QStringList{QStringLiteral("/artist"), QStringLiteral("/artist/chat/7?host=s1")}));
    EXPECT_EQ(router->currentState().queryParameters.value(QStringLiteral("host")), QStringLiteral("s1"));
}

TEST(AppRoutesTest, UnknownLocationsShowTheNotFoundPage)
{
    auto router = makeRouter();
    const char* unknown[] = {"/agent", "/agent/", "/artistx", "/finance/extra", "/nessuna", "/Finance",
                             "/artist/chat", "/collaborations/1/2"};
    for (const char* location : unknown) {
        SCOPED_TRACE(location);
        router->go(QString::fromUtf8(location));
        const velplat::RouteState state = router->currentState();
        ASSERT_TRUE(state.error);
        EXPECT_TRUE(state.name.isEmpty());
        EXPECT_THROW(std::rethrow_exception(state.error), velplat::RouteNotFoundError);
    }
}

TEST(AppRoutesTest, ViewShowsFactoryPagesInsideTheShellAndErrorPageForUnknown)
{
    QStringList built;
    vl::AppRouteSeams seams;
    seams.pagina = [&built](const QString& name, const velplat::RouteState& state) {
        built << name + QLatin1Char(' ') + state.location;
        return vl::paginaSegnaposto(name, state);
    };
    auto router = makeRouter(seams);
    velplat::RouterView view(router.get());

    ASSERT_NE(view.currentPage(), nullptr);
    EXPECT_EQ(view.currentPage()->objectName(), QStringLiteral("vl_pagina_overview"));
    EXPECT_NE(view.findChild<QWidget*>(QStringLiteral("vl_guscio")), nullptr);

    router->go(QStringLiteral("/finance?x=1"));
    EXPECT_EQ(view.currentPage()->objectName(), QStringLiteral("vl_pagina_finance"));
    EXPECT_EQ(built.last(), QStringLiteral("finance /finance?x=1"));

    router->go(QStringLiteral("/login"));
    EXPECT_EQ(view.currentPage()->objectName(), QStringLiteral("vl_pagina_login"));

    router->go(QStringLiteral("/sconosciuta"));
    ASSERT_NE(view.currentPage(), nullptr);
    auto* error = view.findChild<QLabel*>(QStringLiteral("vel_route_error"));
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisibleTo(&view));
}

TEST(AppRoutesTest, InjectedShellWrapsSectionPagesOnly)
{
    int shells = 0;
    vl::AppRouteSeams seams;
    seams.guscio = [&shells](const velplat::RouteState& state, QWidget* childArea) {
        ++shells;
        QWidget* frame = vl::guscioSegnaposto(state, childArea);
        frame->setObjectName(QStringLiteral("guscio_di_prova"));
        return frame;
    };
    auto router = makeRouter(seams);
    velplat::RouterView view(router.get());
    router->go(QStringLiteral("/calendar"));
    router->go(QStringLiteral("/finance"));
    EXPECT_EQ(shells, 1) << "moving between sections keeps the shell";
    EXPECT_NE(view.findChild<QWidget*>(QStringLiteral("guscio_di_prova")), nullptr);
    router->go(QStringLiteral("/login"));
    ASSERT_NE(view.currentPage(), nullptr);
    for (QWidget* w = view.currentPage(); w; w = w->parentWidget())
        EXPECT_NE(w->objectName(), QStringLiteral("guscio_di_prova"));
}

TEST(AppRoutesTest, GuardRunsFirstAndAgainOnRedirectTargets)
{
    QStringList seen;
    vl::AppRouteSeams seams;
    seams.guardia = [&seen](const velplat::RouteState& state) -> std::optional<QString> {
        seen << state.location;
        if (state.path == QStringLiteral("/agent"))
            return QStringLiteral("/agent/status");
        if (state.path == QStringLiteral("/calendar"))
            return QStringLiteral("/login");
        return std::nullopt;
    };
    auto router = makeRouter(seams);

    seen.clear();
    router->go(QStringLiteral("/agent"));
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/agent/status"));
    EXPECT_EQ(router->currentState().name, QStringLiteral("agent"));

    seen.clear();
    router->go(QStringLiteral("/tools"));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("/tools"), QStringLiteral("/agent/status")}));

    router->go(QStringLiteral("/calendar"));
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/login"));
}

TEST(AppRoutesTest, RefreshReRunsTheGuardOnTheCurrentLocation)
{
    bool signedIn = true;
    vl::AppRouteSeams seams;
    seams.guardia = [&signedIn](const velplat::RouteState& state) -> std::optional<QString> {
        if (!signedIn && state.path != QStringLiteral("/login"))
            return QStringLiteral("/login");
        return std::nullopt;
    };
    auto router = makeRouter(seams);
    router->go(QStringLiteral("/finance"));
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/finance"));
    signedIn = false;
    router->refresh();
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/login"));
}

TEST(AppRoutesTest, RouterStartsAtRootAndRemembersTheDiagnosticsArea)
{
    auto router = makeRouter();
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/"));
    router->go(QStringLiteral("/finance?mese=3"));
    EXPECT_EQ(vl::DiagnosticsArea::current(), QStringLiteral("finance"));
    router->go(QStringLiteral("/calendar"));
    EXPECT_EQ(vl::DiagnosticsArea::current(), QStringLiteral("calendar"));
}

TEST(AppRoutesTest, PageArgumentsMergePathAndQueryWithQueryWinning)
{
    auto router = makeRouter();
    router->go(QStringLiteral("/marketing?vista=insight"));
    velplat::RouteState state = router->currentState();
    EXPECT_EQ(state.matchedPattern, QStringLiteral("/marketing"));
    EXPECT_EQ(vl::argomentiPagina(state), (PathParams{{"vista", "insight"}}));

    router->go(QStringLiteral("/conversations/abc?host=h1&waUserId=xyz"));
    state = router->currentState();
    EXPECT_EQ(state.matchedPattern, QStringLiteral("/conversations/:waUserId"));
    EXPECT_EQ(vl::argomentiPagina(state), (PathParams{{"waUserId", "xyz"}, {"host", "h1"}}));
}

TEST(MarketingLocationTest, BuildsSectionItemAndViewInOrder)
{
    struct Case {
        std::optional<QString> scheda, voce, vista;
        const char* expected;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, "/marketing?scheda=marketing"},
        {QStringLiteral("sito"), QStringLiteral("maps"), std::nullopt, "/marketing?scheda=sito&voce=maps"},
        {QStringLiteral("altro"), QStringLiteral("sito"), std::nullopt, "/marketing?scheda=marketing"},
        {std::nullopt, QStringLiteral("bozze"), QStringLiteral("insight"), "/marketing?scheda=marketing&voce=bozze&vista=insight"},
        {QStringLiteral("instagram"), std::nullopt, QStringLiteral("a&b"), "/marketing?scheda=instagram&vista=a%26b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(vl::stradaMarketing(c.scheda, c.voce, c.vista), QString::fromUtf8(c.expected));
    }
}

} // namespace

} // namespace app_routes_test
