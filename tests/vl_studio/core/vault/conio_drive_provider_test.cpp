#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/auth/auth_provider.h"
#include "vl_studio/core/vault/conio_drive_provider.h"

#include "tests/support/fake_back_end.h"
#include "tests/support/task_wait.h"

#include "platform/state/provider_container.h"

#include <gtest/gtest.h>

#include <atomic>

namespace conio_drive_provider_test {

namespace {

class SessioneMobile : public vl::AuthNotifier {
public:
    vl::AuthState build(velplat::Ref&) override { return studio(QStringLiteral("nord")); }
    void passaA(const QString& studioId) { setState(studio(studioId)); }

    static vl::AuthState studio(const QString& studioId)
    {
        vl::AuthState stato;
        stato.isAuthenticated = true;
        stato.studioId = studioId;
        return stato;
    }
};

// A back end whose Drive is connected and that numbers the tokens it mints.
struct Banco {
    Banco()
        : server([this](const veltest::SeenRequest& request, int) {
            if (request.method == "GET")
                return veltest::answer(200, R"({"drive_connesso":true})");
            const int n = ++coniati;
            return veltest::answer(200, "{\"access_token\":\"t" + std::to_string(n) + "\",\"expires_in\":3600}");
        })
        , container({vl::apiClientProvider.overrideWith([this](velplat::Ref&) {
            vl::ApiClient::Config config;
            config.builtInBaseUrl = server.origin();
            auto client = std::make_shared<vl::ApiClient>(config);
            client->setSession(QStringLiteral("tok"), QStringLiteral("s1"), QStringLiteral("admin"));
            ++clienti;
            return client;
        }),
                     vl::authProvider.overrideWith([] { return std::make_unique<SessioneMobile>(); })})
    {
    }

    QString conia() { return veltest::waitOrThrow(container.read(vl::conioDriveProvider)->conia()).accessToken; }

    std::atomic<int> coniati{0};
    int clienti = 0;
    veltest::FakeBackEnd server;
    velplat::ProviderContainer container;
};

} // namespace

TEST(ConioDriveProvider, MintsThroughTheSessionClientAndKeepsItsTokenAcrossReads)
{
    Banco banco;
    EXPECT_EQ(banco.conia(), QStringLiteral("t1"));
    EXPECT_EQ(banco.conia(), QStringLiteral("t1"));
    ASSERT_EQ(banco.server.seen().size(), 2u);
    EXPECT_EQ(banco.server.seen()[0].path, "/dash/channels/google/drive");
    EXPECT_EQ(banco.server.seen()[1].path, "/dash/channels/google/drive/token");
}

TEST(ConioDriveProvider, ANewClientGetsANewMinterWithoutTheOldToken)
{
    Banco banco;
    EXPECT_EQ(banco.conia(), QStringLiteral("t1"));
    banco.container.invalidate(vl::apiClientProvider);
    EXPECT_EQ(banco.conia(), QStringLiteral("t2"));
    EXPECT_EQ(banco.clienti, 2);
    // The new minter checks the connection again: its memory belonged to the old session.
    EXPECT_EQ(banco.server.seen().size(), 4u);
}

TEST(ConioDriveProvider, AnotherStudioNeverGetsTheTokenMintedForThePreviousOne)
{
    Banco banco;
    EXPECT_EQ(banco.conia(), QStringLiteral("t1"));
    static_cast<SessioneMobile&>(banco.container.readNotifier(vl::authProvider)).passaA(QStringLiteral("sud"));
    EXPECT_EQ(banco.conia(), QStringLiteral("t2"));
}

} // namespace conio_drive_provider_test
