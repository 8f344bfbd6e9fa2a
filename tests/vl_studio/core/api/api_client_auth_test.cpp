#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/api/api_errors.h"
#include "vl_studio/core/identity/regressione_studio.h"

#include "tests/support/fake_back_end.h"
#include "tests/support/task_wait.h"

#include <gtest/gtest.h>

namespace api_client_auth_test {

namespace {

vl::ApiClient::Config at(const QString& origin)
{
    vl::ApiClient::Config config;
    config.builtInBaseUrl = origin;
    return config;
}

TEST(ApiClientAuth, ARefusedDissolveStillNamesTheBlockingPeople)
{
    veltest::FakeBackEnd server([](const veltest::SeenRequest&, int) {
        return veltest::answer(409, R"({"ok":false,"persone_attive":[{"person_id":"p1"},{"person_id":"p2"}]})");
    });
    vl::ApiClient client(at(server.origin()));
    vl::RegressioneStudioApi api(client);
    EXPECT_EQ(veltest::waitOrThrow(api.regredisci()).stato, vl::StatoEsito::fallito);
    EXPECT_TRUE(server.seen().empty());
    client.setSession(QStringLiteral("t"), QStringLiteral("s"), QStringLiteral("admin"));
    const vl::EsitoRegressione outcome = veltest::waitOrThrow(api.regredisci());
    EXPECT_EQ(outcome.stato, vl::StatoEsito::bloccato);
    EXPECT_EQ(outcome.persone.size(), 2);
    EXPECT_EQ(server.seen().at(0).path, "/dash/identity/me/dissolve-studio");
}

} // namespace

} // namespace api_client_auth_test
