// The session's demo seam: entering the demo loads the canned answers of the language into the
// server placed first in the client's chain.
#include "vl_studio/app/servizi_sessione.h"

#include "vel_kit/i18n/s.h"
#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/auth/auth_provider.h"
#include "vl_studio/core/demo/modalita_prova.h"
#include "vl_studio/core/demo/server_di_prova.h"
#include "vl_studio/core/storage/device_preferences.h"

#include "platform/http/http_failure.h"
#include "platform/prefs/preferences.h"
#include "platform/state/provider_container.h"
#include "tests/support/fake_back_end.h"
#include "tests/support/task_wait.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace servizi_sessione_test {

namespace {

class ServiziSessioneTest : public testing::Test {
protected:
    void SetUp() override { vl::DevicePreferences::setInstance(m_prefs.get()); }
    void TearDown() override
    {
        vl::ModalitaProva::spegni();
        vl::S::setAssetsFolder({});
        vl::DevicePreferences::setInstance(nullptr);
    }

    std::unique_ptr<velplat::Preferences> m_prefs = velplat::Preferences::inMemory();
};

TEST_F(ServiziSessioneTest, EnteringTheDemoLoadsTheAnswersOfTheLanguage)
{
    vl::S::setAssetsFolder(QStringLiteral(VEL_SOURCE_ASSETS));
    auto server = std::make_shared<vl::ServerDiProva>();
    const vl::AuthServizi servizi = vl::serviziDellaSessione([] { return nullptr; }, server);
    ASSERT_TRUE(servizi.prova.presente());
    EXPECT_FALSE(servizi.prova.attiva());

    const bool accettati = veltest::waitOrThrow(servizi.prova.accendi(QStringLiteral("en")));
    EXPECT_FALSE(accettati) << "terms not accepted on a fresh device";
    EXPECT_TRUE(servizi.prova.attiva());
    const nlohmann::ordered_json me = server->rispondi(QStringLiteral("GET"), QStringLiteral("/auth/me"), {}, std::nullopt);
    EXPECT_EQ(me.value("studio_id", ""), "studio-di-prova");

    servizi.prova.spegni();
    EXPECT_FALSE(servizi.prova.attiva());
}

TEST_F(ServiziSessioneTest, MissingAnswersStillOpenTheDemoWithNothingCanned)
{
    QTemporaryDir vuota;
    vl::S::setAssetsFolder(vuota.path() + QStringLiteral("/assets"));
    auto server = std::make_shared<vl::ServerDiProva>();
    veltest::waitOrThrow(vl::accendiProva(server, QStringLiteral("it")));
    EXPECT_TRUE(vl::ModalitaProva::attiva());
    EXPECT_TRUE(server->risposte() == nullptr || server->risposte()->vuota());
}

TEST_F(ServiziSessioneTest, EnteringTheDemoAgainRemovesTheEarlierDemosDrawings)
{
    vl::S::setAssetsFolder(QStringLiteral(VEL_SOURCE_ASSETS));
    QTemporaryDir radice;
    const QString cartellaProva = radice.filePath(QStringLiteral("drafts/namespaces/usr.studio-di-prova"));
    const QString cartellaAltra = radice.filePath(QStringLiteral("drafts/namespaces/usr.altro"));
    ASSERT_TRUE(QDir().mkpath(cartellaProva));
    ASSERT_TRUE(QDir().mkpath(cartellaAltra));
    m_prefs->setString(QStringLiteral("ultimo_progetto::usr.studio-di-prova"), QStringLiteral("prova-disegno-1"));
    m_prefs->setString(QStringLiteral("ultimo_progetto::usr.altro"), QStringLiteral("mio"));

    auto server = std::make_shared<vl::ServerDiProva>();
    const QString percorso = radice.path();
    veltest::waitOrThrow(vl::accendiProva(server, QStringLiteral("en"), [percorso] { return percorso; }));

    EXPECT_TRUE(vl::ModalitaProva::attiva());
    EXPECT_FALSE(QDir(cartellaProva).exists());
    EXPECT_TRUE(QDir(cartellaAltra).exists()) << "another account's drawings stay";
    EXPECT_FALSE(m_prefs->getString(QStringLiteral("ultimo_progetto::usr.studio-di-prova")).has_value());
    EXPECT_EQ(m_prefs->getString(QStringLiteral("ultimo_progetto::usr.altro")).value_or(QString()), QStringLiteral("mio"));
}

TEST_F(ServiziSessioneTest, TheSessionsClientKeepsHealthFieldsOnTheDevice)
{
    veltest::FakeBackEnd server;
    vl::ApiClient::Config config;
    config.builtInBaseUrl = server.origin();
    auto client = std::make_shared<vl::ApiClient>(config);
    velplat::ProviderContainer container({
        vl::apiClientProvider.overrideWithValue(client),
        vl::authServiziProvider.overrideWithValue(
            std::make_shared<const vl::AuthServizi>(vl::serviziDellaSessione([] { return nullptr; }))),
    });
    // The session's notifier hands the client its hooks when it starts.
    container.read(vl::authProvider);

    const nlohmann::ordered_json scheda{{"crm_data", {{"name", "Mara"}, {"agent_state", {{"semantic_profile", {{"allergy_notes", "nichel"}}}}}}}};
    try {
        veltest::waitOrThrow(client->post(QStringLiteral("/dash/clienti/c1"), scheda));
        ADD_FAILURE() << "the request left the device";
    } catch (const vl::HttpFailure& fermata) {
        EXPECT_EQ(fermata.kind(), vl::HttpFailureKind::Cancel);
        EXPECT_TRUE(fermata.message().value_or(QString()).contains(QStringLiteral("allergy_notes")))
            << fermata.message().value_or(QString()).toStdString();
    }
    EXPECT_TRUE(server.seen().empty()) << "nothing reached the server";

    veltest::waitOrThrow(client->post(QStringLiteral("/dash/clienti/c1"), nlohmann::ordered_json{{"crm_data", {{"name", "Mara"}}}}));
    EXPECT_EQ(server.seen().size(), 1u) << "a body without health fields goes";
}

TEST_F(ServiziSessioneTest, WithoutADemoServerTheSessionHasNoDemo)
{
    EXPECT_FALSE(vl::serviziDellaSessione([] { return nullptr; }).prova.presente());
}

} // namespace

} // namespace servizi_sessione_test
