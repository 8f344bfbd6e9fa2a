#include "vl_studio/core/auth/auth_errori.h"

#include "platform/http/http_failure.h"

#include <gtest/gtest.h>

namespace auth_errori_test {

namespace {

using Json = nlohmann::ordered_json;

std::exception_ptr httpFailure(vl::HttpFailureKind kind, std::optional<int> status = std::nullopt, Json body = nullptr)
{
    std::optional<vl::HttpFailureResponse> response;
    if (status)
        response = vl::HttpFailureResponse{*status, {}, std::move(body)};
    return std::make_exception_ptr(vl::HttpFailure(kind, {}, std::move(response)));
}

TEST(AuthErrori, NormalisesStudioIds)
{
    const std::pair<QString, QString> casi[] = {
        {QStringLiteral("  Studio  Nord Est "), QStringLiteral("studio-nord-est")},
        {QStringLiteral("INK\tlab"), QStringLiteral("ink-lab")},
        {QStringLiteral("gia-normale"), QStringLiteral("gia-normale")},
        {QStringLiteral("   "), QString()},
    };
    for (const auto& [typed, expected] : casi)
        EXPECT_EQ(vl::normalizeStudioId(typed), expected) << typed.toStdString();
}

TEST(AuthErrori, ReadableTextForEachKindOfFailure)
{
    const std::pair<std::exception_ptr, QString> casi[] = {
        {httpFailure(vl::HttpFailureKind::BadResponse, 400, Json{{"error", "password_weak"}}),
         QStringLiteral("errori.accesso.password_weak")},
        {httpFailure(vl::HttpFailureKind::BadResponse, 400, Json{{"error", "Password_Weak"}}),
         QStringLiteral("errori.richiesta")},
        {httpFailure(vl::HttpFailureKind::BadResponse, 502), QStringLiteral("Errore server (502)")},
        {httpFailure(vl::HttpFailureKind::ConnectionTimeout),
         QStringLiteral("Server non raggiungibile (timeout). Controlla la connessione internet.")},
        {httpFailure(vl::HttpFailureKind::ReceiveTimeout), QStringLiteral("Server lento (timeout risposta)")},
        {httpFailure(vl::HttpFailureKind::ConnectionError),
         QStringLiteral("Impossibile raggiungere il server. Verifica Wi\u2011Fi/dati e che non ci sia VPN o firewall "
                        "bloccante.")},
        {httpFailure(vl::HttpFailureKind::BadCertificate),
         QStringLiteral("Errore sicurezza connessione (SSL). Aggiorna l'app o riprova più tardi.")},
        {std::make_exception_ptr(std::runtime_error(std::string(150, 'x'))),
         QStringLiteral("Errore: ") + QString(100, QLatin1Char('x'))},
    };
    for (const auto& [failure, expected] : casi)
        EXPECT_EQ(vl::extractError(failure), expected);
}

TEST(AuthErrori, KnownCodesOnlyBecomeSignInTexts)
{
    EXPECT_EQ(vl::friendlyBackendError(QStringLiteral("invalid_credentials")),
              QStringLiteral("errori.accesso.invalid_credentials"));
    EXPECT_EQ(vl::friendlyBackendError(QStringLiteral("login_failed")), QStringLiteral("errori.richiesta"));
}

TEST(AuthErrori, ReadsRolesAndFlagsOfAnswers)
{
    EXPECT_EQ(vl::roleFromString(QStringLiteral("ARTIST")), vl::AuthRole::artist);
    EXPECT_EQ(vl::roleFromString(QStringLiteral("super_admin")), vl::AuthRole::admin);
    EXPECT_EQ(vl::roleFromString(QStringLiteral("owner")), vl::AuthRole::admin);
    EXPECT_TRUE(vl::ruoloServerESuperAdmin(Json(" Super_Admin ")));
    EXPECT_FALSE(vl::ruoloServerESuperAdmin(Json("admin")));
    for (const Json& yes : {Json(true), Json(1), Json("1"), Json("true")})
        EXPECT_TRUE(vl::affiliationGuestFromMap(Json{{"affiliation_guest", yes}})) << yes.dump();
    EXPECT_FALSE(vl::affiliationGuestFromMap(Json{{"affiliation_guest", "yes"}}));
    EXPECT_TRUE(vl::boolFromMap(Json{{"has_own_studio", nullptr}}, true));
    EXPECT_FALSE(vl::boolFromMap(Json{{"has_own_studio", "no"}}, true));
    EXPECT_TRUE(vl::boolFromMap(Json{{"has_own_studio", 1}}, false));
}

TEST(AuthState, CopyKeepsWhatIsNotGivenButAlwaysReplacesTheError)
{
    vl::AuthState state;
    state.isAuthenticated = true;
    state.role = vl::AuthRole::admin;
    state.error = QStringLiteral("vecchio");
    state.hasOwnStudio = true;
    const vl::AuthState copy = state.copyWith({.isLoading = false});
    EXPECT_FALSE(copy.error.has_value());
    EXPECT_TRUE(copy.hasOwnStudio);
    EXPECT_TRUE(copy.isAuthenticated);
    EXPECT_EQ(state.copyWith({.error = QStringLiteral("nuovo")}).error, QStringLiteral("nuovo"));
    EXPECT_TRUE(copy.isStudioOwner());
    vl::AuthState artist = state;
    artist.accountType = QStringLiteral("independent_artist");
    EXPECT_FALSE(artist.isStudioOwner());
    EXPECT_TRUE(artist.guidaIlSuoSpazio());
    EXPECT_TRUE(artist.usesAffiliationGuestFeatures());
}

} // namespace

} // namespace auth_errori_test
