// The identity, roster, own studio, colours and regression as the application's scope gives
// them: what a signed-in person, a visitor and a failing back end each get.
#include "vl_studio/core/identity/identity_providers.h"

#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/api/api_interceptor.h"

#include "platform/state/provider_container.h"

#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"

#include <QMap>

#include <gtest/gtest.h>

namespace identity_providers_test {

namespace {

using Json = nlohmann::ordered_json;

// Answers by path under "/dash"; anything else is not found.
class Retro final : public vl::ApiInterceptor {
public:
    QCoro::Task<vl::ApiResponse> intercept(vl::ApiRequest request, vl::ApiNext) override
    {
        QString route = request.url.path();
        route.remove(0, route.indexOf(QStringLiteral("/dash")) + 5);
        richieste.append(request.method + QLatin1Char(' ') + route);
        if (risposte.contains(route))
            co_return vl::ApiResponse::json(risposte.value(route).second, risposte.value(route).first);
        co_return vl::ApiResponse::json({{"error", "not_found"}}, 404);
    }
    QMap<QString, std::pair<int, Json>> risposte;
    QStringList richieste;
};

class IdentityProvidersTest : public ::testing::Test {
protected:
    void SetUp() override { m_client->insertFirst(m_retro); }

    velplat::ProviderContainer& container()
    {
        if (!m_container)
            m_container = std::make_unique<velplat::ProviderContainer>(
                std::vector<velplat::ProviderOverride>{vl::apiClientProvider.overrideWithValue(m_client)});
        return *m_container;
    }
    void entra(const QString& studio) { m_client->setSession(QStringLiteral("tok-1"), studio, QStringLiteral("admin")); }
    void quando(const QString& route, Json body, int status = 200) { m_retro->risposte.insert(route, {status, std::move(body)}); }

    std::shared_ptr<vl::ApiClient> m_client = std::make_shared<vl::ApiClient>();
    std::shared_ptr<Retro> m_retro = std::make_shared<Retro>();
    std::unique_ptr<velplat::ProviderContainer> m_container;
};

const Json kIdentita = Json::parse(R"({"resolved":true,"person_id":"p1","own_studio_id":"mio",
    "roles":[{"studio_id":"nord","role_type":"artist","status":"active","color_token":"teal"}]})");

TEST_F(IdentityProvidersTest, WithoutASessionNothingIsAskedAndDefaultsCome)
{
    const vl::MyIdentity io = veltest::waitOrThrow(container().readFuture(vl::myIdentityProvider));
    EXPECT_EQ(io, vl::MyIdentity::unknown());
    EXPECT_TRUE(veltest::waitOrThrow(container().readFuture(vl::studioRosterProvider)).isEmpty());
    EXPECT_EQ(veltest::waitOrThrow(container().readFuture(vl::anteprimaRegressioneProvider)).stato,
              vl::StatoAnteprima::nonDisponibile);
    EXPECT_FALSE(container().read(vl::studioMioProvider).has_value());
    EXPECT_TRUE(m_retro->richieste.isEmpty()) << m_retro->richieste.join(u", ").toStdString();
}

TEST_F(IdentityProvidersTest, TheOwnStudioComesFromTheIdentityElseFromTheSession)
{
    entra(QStringLiteral("nord"));
    quando(QStringLiteral("/identity/me"), kIdentita);
    auto ascolto = container().listen(vl::studioMioProvider, [](const std::optional<QString>*, const std::optional<QString>&) {});
    veltest::waitOrThrow(container().readFuture(vl::myIdentityProvider));
    EXPECT_TRUE(veltest::waitUntil([&] { return container().read(vl::studioMioProvider) == QStringLiteral("mio"); }));

    // An identity that cannot be read leaves the session's studio.
    m_retro->risposte.clear();
    container().invalidate(vl::myIdentityProvider);
    veltest::waitOrThrow(container().readFuture(vl::myIdentityProvider));
    EXPECT_TRUE(veltest::waitUntil([&] { return container().read(vl::studioMioProvider) == QStringLiteral("nord"); }));
}

TEST_F(IdentityProvidersTest, ColoursJoinTheRosterAndMyOwnRolesAndFollowTheirArrival)
{
    entra(QStringLiteral("nord"));
    quando(QStringLiteral("/identity/me"), kIdentita);
    quando(QStringLiteral("/identity/rareved/nord/roster"),
           Json::parse(R"({"roster":[{"person_id":"p1","display_name":"Io","color_token":null},
                                     {"person_id":"p2","display_name":"Nord Est","color_token":"pink"}]})"));
    auto ascolto = container().listen(vl::coloriArtistaProvider, [](const vl::ColoriArtista*, const vl::ColoriArtista&) {});
    ASSERT_TRUE(veltest::waitUntil([&] {
        const vl::ColoriArtista colori = container().read(vl::coloriArtistaProvider);
        return colori.tokens().value(QStringLiteral("p1")).has_value() && colori.tokens().contains(QStringLiteral("p2"));
    }));
    const vl::ColoriArtista colori = container().read(vl::coloriArtistaProvider);
    // My role's token fills the gap the roster left; the roster's names map labels to people.
    EXPECT_EQ(colori.colorePersona(QStringLiteral("p1")), 0xFF14B8A6u);
    EXPECT_EQ(colori.coloreEtichetta(QStringLiteral("nord-est")), 0xFFEC4899u);
    EXPECT_TRUE(m_retro->richieste.contains(QStringLiteral("GET /identity/rareved/nord/roster")));
}

TEST_F(IdentityProvidersTest, ARefusedPreviewStillNamesWhoBlocksIt)
{
    entra(QStringLiteral("nord"));
    quando(QStringLiteral("/identity/me/regression-preview"),
           Json::parse(R"({"ok":false,"persone_attive":[{"person_id":"p2","display_name":" Bea ","role_type":"artist"}]})"), 403);
    const vl::AnteprimaRegressione anteprima = veltest::waitOrThrow(container().readFuture(vl::anteprimaRegressioneProvider));
    EXPECT_EQ(anteprima.stato, vl::StatoAnteprima::nonDisponibile);
    quando(QStringLiteral("/identity/me/dissolve-studio"),
           Json::parse(R"({"ok":false,"persone_attive":[{"person_id":"p2","display_name":" Bea "}]})"), 403);
    const vl::EsitoRegressione esito =
        veltest::waitOrThrow(container().read(vl::regressioneStudioApiProvider)->regredisci());
    EXPECT_EQ(esito.stato, vl::StatoEsito::bloccato);
    ASSERT_EQ(esito.persone.size(), 1);
    EXPECT_EQ(esito.persone.first().nome, QStringLiteral("Bea"));
    EXPECT_TRUE(m_retro->richieste.contains(QStringLiteral("POST /identity/me/dissolve-studio")));
}

} // namespace

} // namespace identity_providers_test
