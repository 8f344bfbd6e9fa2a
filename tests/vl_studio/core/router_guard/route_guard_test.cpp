#include "vl_studio/core/router_guard/route_guard.h"

#include "platform/routing/location.h"

#include <gtest/gtest.h>

#include <optional>

namespace route_guard_test {

namespace {

using vl::AuthRole;
using vl::AuthState;
using vl::FattiDellaGuardia;

enum class Sessione { fuori, studio, studioDaAccettare, artista, artistaDaAccettare };

struct Caso {
    const char* name;
    Sessione sessione;
    const char* location;
    std::optional<const char*> atteso;
    bool guest = false;
    bool unified = false;
};

AuthState sessione(Sessione kind)
{
    AuthState state;
    if (kind == Sessione::fuori)
        return state;
    state.isAuthenticated = true;
    const bool artista = kind == Sessione::artista || kind == Sessione::artistaDaAccettare;
    state.role = artista ? AuthRole::artist : AuthRole::admin;
    state.needsLegalAcceptance = kind == Sessione::studioDaAccettare || kind == Sessione::artistaDaAccettare;
    return state;
}

// The facts as the router's redirect hands them over: the decoded path and query of the location.
FattiDellaGuardia fattiPer(const Caso& caso)
{
    FattiDellaGuardia fatti = FattiDellaGuardia::daSessione(sessione(caso.sessione), caso.guest, caso.unified);
    const auto location = velplat::Location::parse(QString::fromUtf8(caso.location));
    fatti.path = location.path();
    fatti.query = location.queryParameters();
    return fatti;
}

class RouteGuardTable : public testing::TestWithParam<Caso> {};

TEST_P(RouteGuardTable, SendsTheLocationWhereTheSessionMayGo)
{
    const Caso& caso = GetParam();
    const std::optional<QString> target = vl::rottaDellaGuardia(fattiPer(caso));
    if (caso.atteso) {
        ASSERT_TRUE(target.has_value()) << caso.location;
        EXPECT_EQ(*target, QString::fromUtf8(*caso.atteso));
        // The guard never answers with the location it was given.
        EXPECT_NE(*target, QString::fromUtf8(caso.location));
    } else {
        EXPECT_FALSE(target.has_value()) << caso.location << " -> " << target.value_or(QString()).toStdString();
    }
}

const Caso kCasi[] = {
    {"SignedOutFinance", Sessione::fuori, "/finance", "/login"},
    {"SignedOutRoot", Sessione::fuori, "/", "/login"},
    {"SignedOutShop", Sessione::fuori, "/negozio", std::nullopt},
    {"SignedOutLogin", Sessione::fuori, "/login", std::nullopt},
    {"SignedOutOnboarding", Sessione::fuori, "/onboarding", std::nullopt},
    {"SignedOutAgentIsNotRewritten", Sessione::fuori, "/agent", "/login"},
    {"StudioLogin", Sessione::studio, "/login", "/"},
    {"StudioLoginSwitchAccount", Sessione::studio, "/login?cambio=1", std::nullopt},
    {"StudioLoginSwitchEmptyValue", Sessione::studio, "/login?cambio=", std::nullopt},
    {"StudioLoginOtherQuery", Sessione::studio, "/login?crea=1", "/"},
    {"StudioCalendar", Sessione::studio, "/calendar", std::nullopt},
    {"StudioArtistPortal", Sessione::studio, "/artist/design", std::nullopt},
    {"LegalCalendar", Sessione::studioDaAccettare, "/calendar", "/legal-accept"},
    {"LegalOnboarding", Sessione::studioDaAccettare, "/onboarding", std::nullopt},
    {"LegalAcceptPage", Sessione::studioDaAccettare, "/legal-accept", std::nullopt},
    {"LegalLogin", Sessione::studioDaAccettare, "/login", "/"},
    {"ArtistCalendar", Sessione::artista, "/calendar", "/artist"},
    {"ArtistDesign", Sessione::artista, "/artist/design", std::nullopt},
    {"ArtistPortal", Sessione::artista, "/artist", std::nullopt},
    {"ArtistLookalikePath", Sessione::artista, "/artistx", "/artist"},
    {"ArtistShop", Sessione::artista, "/negozio", std::nullopt},
    {"ArtistWithLegalStaysInPortal", Sessione::artistaDaAccettare, "/artist", std::nullopt},
    {"ArtistWithLegalElsewhere", Sessione::artistaDaAccettare, "/finance", "/artist"},
    {"GuestUnifiedCollaboration", Sessione::studio, "/collaborations/42", "/artists", true, true},
    {"GuestUnifiedHub", Sessione::studio, "/collaborations", "/artists", true, true},
    {"GuestUnifiedLookalike", Sessione::studio, "/collaborationsx", std::nullopt, true, true},
    {"GuestWithoutUnified", Sessione::studio, "/collaborations/42", std::nullopt, true, false},
    {"UnifiedWithoutGuest", Sessione::studio, "/collaborations/42", std::nullopt, false, true},
    {"AgentSection", Sessione::studio, "/agent", "/agent/status"},
    {"AgentSectionTrailingSlash", Sessione::studio, "/agent/?open=faq", "/agent/functions?open=faq"},
    {"AgentOpen", Sessione::studio, "/agent?open=faq_studio", "/agent/functions?open=faq_studio"},
    {"AgentStatus", Sessione::studio, "/agent/status", std::nullopt},
    {"AgentUnderLegalGate", Sessione::studioDaAccettare, "/agent", "/legal-accept"},
};

INSTANTIATE_TEST_SUITE_P(Casi, RouteGuardTable, testing::ValuesIn(kCasi),
                         [](const testing::TestParamInfo<Caso>& info) { return std::string(info.param.name); });

TEST(RouteGuard, AgentOpenValueStaysOneParameter)
{
    // A value that holds separators must come back whole, not split into new parameters.
    FattiDellaGuardia fatti = FattiDellaGuardia::daSessione(sessione(Sessione::studio), false, false);
    fatti.path = QStringLiteral("/agent");
    fatti.query = {{QStringLiteral("open"), QStringLiteral("a&b=c#d 100%")}};
    const std::optional<QString> target = vl::rottaDellaGuardia(fatti);
    ASSERT_TRUE(target.has_value());
    const auto parsed = velplat::Location::parse(*target);
    EXPECT_EQ(parsed.path(), QStringLiteral("/agent/functions"));
    ASSERT_EQ(parsed.queryItems().size(), 1);
    EXPECT_EQ(parsed.queryParameters().value(QStringLiteral("open")), QStringLiteral("a&b=c#d 100%"));
}

TEST(RouteGuard, PagesWithoutSession)
{
    for (const char* path : {"/login", "/onboarding", "/negozio"})
        EXPECT_TRUE(vl::eRottaSenzaSessione(QString::fromUtf8(path))) << path;
    for (const char* path : {"/", "/benvenuto", "/legal-accept", "/login/x", "/negozio2"})
        EXPECT_FALSE(vl::eRottaSenzaSessione(QString::fromUtf8(path))) << path;
}

TEST(RouteGuard, SignedOutStateIsTheDefaultRecord)
{
    const AuthState& out = AuthState::signedOut();
    EXPECT_FALSE(out.isAuthenticated);
    EXPECT_FALSE(out.isLoading);
    EXPECT_EQ(out.role, AuthRole::none);
    EXPECT_EQ(out.accountType, QStringLiteral("studio"));
    EXPECT_FALSE(out.email.has_value());
    EXPECT_EQ(vl::rottaDellaGuardia([] {
                  FattiDellaGuardia f = FattiDellaGuardia::daSessione(AuthState::signedOut(), true, true);
                  f.path = QStringLiteral("/calendar");
                  return f;
              }()),
              std::optional<QString>(QStringLiteral("/login")));
}

} // namespace

} // namespace route_guard_test
