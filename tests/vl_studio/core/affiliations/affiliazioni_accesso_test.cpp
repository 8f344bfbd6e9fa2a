#include "vl_studio/core/affiliations/affiliazioni_accesso.h"

#include "platform/http/http_failure.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace affiliazioni_accesso_test {

namespace {

using Json = nlohmann::ordered_json;

vl::AuthState sessione(vl::AuthRole role, const QString& accountType = QStringLiteral("studio"), bool guest = false)
{
    vl::AuthState state;
    state.isAuthenticated = role != vl::AuthRole::none;
    state.role = role;
    state.accountType = accountType;
    state.affiliationGuest = guest;
    return state;
}

TEST(AffiliationGuestAccess, FollowsRoleAccountTypeFlagAndAcceptedList)
{
    const Json nessuna = Json::array();
    const Json una = Json::parse(R"([{"host_studio_id":"h1","host_studio_name":"Host"}])");
    struct Caso {
        const char* nome;
        vl::AuthState session;
        Json accepted;
        bool atteso;
    } casi[] = {
        {"signed out", sessione(vl::AuthRole::none), una, false},
        {"artist portal, even with affiliations", sessione(vl::AuthRole::artist, "artist"), una, false},
        {"studio without affiliations", sessione(vl::AuthRole::admin), nessuna, false},
        {"studio with an accepted affiliation", sessione(vl::AuthRole::admin), una, true},
        {"solo artist account", sessione(vl::AuthRole::admin, "artist"), nessuna, true},
        {"independent artist account", sessione(vl::AuthRole::admin, "independent_artist"), nessuna, true},
        {"flagged guest", sessione(vl::AuthRole::admin, "studio", true), nessuna, true},
    };
    for (const Caso& caso : casi)
        EXPECT_EQ(vl::affiliationGuestAccess(caso.session, caso.accepted), caso.atteso) << caso.nome;
}

vl::HttpFailure rifiuto(int status, const Json& body)
{
    vl::HttpFailureRequest richiesta;
    richiesta.method = QStringLiteral("GET");
    richiesta.url = QStringLiteral("https://x/a");
    return vl::HttpFailure(vl::HttpFailureKind::BadResponse, richiesta, vl::HttpFailureResponse{status, {}, body},
                           QStringLiteral("Bad response"));
}

TEST(AffiliationApiErrorFrom, ReadsStatusAndCodeOfAnHttpFailure)
{
    const auto withCode = vl::affiliationApiErrorFrom(
        std::make_exception_ptr(rifiuto(404, Json{{"error", "affiliation_not_found"}})));
    ASSERT_TRUE(withCode);
    EXPECT_EQ(withCode->statusCode(), 404);
    EXPECT_EQ(withCode->code(), QStringLiteral("affiliation_not_found"));
    EXPECT_EQ(withCode->message(), QStringLiteral("affiliation_not_found"));

    const auto withoutCode = vl::affiliationApiErrorFrom(std::make_exception_ptr(rifiuto(500, Json())));
    ASSERT_TRUE(withoutCode);
    EXPECT_FALSE(withoutCode->code());
    EXPECT_EQ(withoutCode->message(), QStringLiteral("Bad response"));

    const vl::AffiliationApiException own(std::nullopt, QStringLiteral("not_authenticated"),
                                          QStringLiteral("not_authenticated"));
    EXPECT_EQ(vl::affiliationApiErrorFrom(std::make_exception_ptr(own))->code(), QStringLiteral("not_authenticated"));
    EXPECT_FALSE(vl::affiliationApiErrorFrom(std::make_exception_ptr(std::runtime_error("other"))));
}

TEST(AffiliationErrorKeys, PortalPhrases)
{
    using E = vl::AffiliationApiException;
    EXPECT_EQ(vl::affiliationPortalErrorKey(std::nullopt), "collaborations.portal_link_error");
    EXPECT_EQ(vl::affiliationPortalErrorKey(E(401, QStringLiteral("affiliation_not_found"), {})),
              "collaborations.portal_session_expired");
    EXPECT_EQ(vl::affiliationPortalErrorKey(E(std::nullopt, QStringLiteral("unauthorized"), {})),
              "collaborations.portal_session_expired");
    EXPECT_EQ(vl::affiliationPortalErrorKey(E(404, QStringLiteral("affiliation_not_found"), {})),
              "collaborations.portal_affiliation_missing");
    EXPECT_EQ(vl::affiliationPortalErrorKey(E(409, QStringLiteral("host_artist_not_linked"), {})),
              "collaborations.portal_link_error");
}

TEST(AffiliationErrorKeys, RequestPhrases)
{
    const struct {
        const char* code;
        const char* key;
    } casi[] = {
        {"host_studio_id_required", "artists.search_request_error_host_required"},
        {"guest_not_eligible", "artists.search_request_error_not_eligible"},
        {"guest_not_independent_artist", "artists.search_request_error_not_eligible"},
        {"affiliation_already_active", "artists.search_request_error_already_active"},
        {"affiliation_already_pending", "artists.search_request_error_already_pending"},
        {"cannot_affiliate_self", "artists.search_request_error_self"},
        {"host_studio_not_found", "artists.search_request_error_not_found"},
        {"guest_studio_not_found", "artists.search_request_error_not_found"},
        {"something_new", "artists.search_request_error_generic"},
    };
    for (const auto& caso : casi) {
        const vl::AffiliationApiException error(400, QString::fromUtf8(caso.code), {});
        EXPECT_EQ(vl::affiliationRequestErrorKey(error), QString::fromUtf8(caso.key)) << caso.code;
    }
    EXPECT_EQ(vl::affiliationRequestErrorKey(std::nullopt), "artists.search_request_error_generic");
}

TEST(AffiliationHostCalendarKey, JoinsHostAndMonth)
{
    EXPECT_EQ(vl::affiliationHostCalendarKey(QStringLiteral("h1"), QStringLiteral("2025-03")), "h1|2025-03");
}

} // namespace

} // namespace affiliazioni_accesso_test
