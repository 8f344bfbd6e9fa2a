#include "vl_studio/core/affiliations/affiliazioni_provider.h"

#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/auth/auth_provider.h"

#include "platform/state/provider_container.h"
#include "tests/support/fake_back_end.h"
#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <atomic>

namespace affiliazioni_provider_test {

namespace {

using Json = nlohmann::ordered_json;

// A session that starts in the state the test gives.
class SessioneData : public vl::AuthNotifier {
public:
    explicit SessioneData(vl::AuthState stato)
        : m_stato(std::move(stato))
    {
    }
    vl::AuthState build(velplat::Ref&) override { return m_stato; }

private:
    vl::AuthState m_stato;
};

vl::AuthState studio(bool isLoading = false)
{
    vl::AuthState stato;
    stato.isAuthenticated = true;
    stato.isLoading = isLoading;
    stato.role = vl::AuthRole::admin;
    return stato;
}

class AffiliazioniProviderTest : public testing::Test {
protected:
    void avvia(vl::AuthState stato)
    {
        vl::ApiClient::Config config;
        config.builtInBaseUrl = server.origin();
        auto client = std::make_shared<vl::ApiClient>(config);
        client->setSession(QStringLiteral("tok"), QStringLiteral("studio-nord"), QStringLiteral("admin"));
        container = std::make_unique<velplat::ProviderContainer>(std::vector<velplat::ProviderOverride>{
            vl::apiClientProvider.overrideWithValue(client),
            vl::authProvider.overrideWith([stato] { return std::make_unique<SessioneData>(stato); })});
    }

    std::atomic<int> richieste{0};
    std::string risposta = R"({"accepted":[{"host_studio_id":"h1","host_studio_name":"Host"}],"pending":[],"pending_count":0})";
    veltest::FakeBackEnd server{[this](const veltest::SeenRequest& request, int) {
        if (request.path != "/dash/affiliations/incoming")
            return veltest::answer(404, "{}");
        ++richieste;
        return veltest::answer(200, risposta);
    }};
    std::unique_ptr<velplat::ProviderContainer> container;
};

TEST_F(AffiliazioniProviderTest, AnAcceptedAffiliationGivesGuestAccessOnceRead)
{
    avvia(studio());
    EXPECT_FALSE(container->read(vl::hasAffiliationGuestAccessProvider)) << "nothing known while loading";
    ASSERT_TRUE(veltest::waitUntil([&] { return container->read(vl::hasAffiliationGuestAccessProvider); }));
    EXPECT_EQ(container->read(vl::acceptedAffiliationsProvider).size(), 1u);
    EXPECT_EQ(richieste.load(), 1);
}

TEST_F(AffiliazioniProviderTest, BeforeTheSessionIsReadyNothingIsAsked)
{
    for (const vl::AuthState& stato : {vl::AuthState::signedOut(), studio(true)}) {
        avvia(stato);
        const Json incoming = veltest::waitOrThrow(container->readFuture(vl::affiliationsIncomingProvider));
        EXPECT_TRUE(incoming.is_object() && incoming.empty());
        EXPECT_TRUE(container->read(vl::acceptedAffiliationsProvider).empty());
    }
    EXPECT_EQ(richieste.load(), 0);
}

TEST_F(AffiliazioniProviderTest, AMalformedOrFailedAnswerMeansNoAcceptedAffiliation)
{
    for (const char* body : {R"({"accepted":{"host_studio_id":"h1"}})", R"([1,2])", "not json"}) {
        risposta = body;
        avvia(studio());
        try {
            veltest::waitOrThrow(container->readFuture(vl::affiliationsIncomingProvider));
        } catch (...) {
        }
        EXPECT_TRUE(container->read(vl::acceptedAffiliationsProvider).empty()) << body;
        EXPECT_FALSE(container->read(vl::hasAffiliationGuestAccessProvider)) << body;
    }
}

} // namespace

} // namespace affiliazioni_provider_test
