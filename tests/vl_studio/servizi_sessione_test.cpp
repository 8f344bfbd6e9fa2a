// The session's demo seam: entering the demo loads the canned answers of the language into the
// server placed first in the client's chain.
#include "vl_studio/servizi_sessione.h"

#include "vl_studio/core/i18n/s.h"
#include "vl_studio/core/prova/modalita_prova.h"
#include "vl_studio/core/prova/server_di_prova.h"
#include "vl_studio/core/storage/device_preferences.h"

#include "platform/prefs/preferences.h"
#include "tests/support/task_wait.h"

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

TEST_F(ServiziSessioneTest, MissingAnswersFailAndLeaveTheDemoOff)
{
    QTemporaryDir vuota;
    vl::S::setAssetsFolder(vuota.path() + QStringLiteral("/assets"));
    auto server = std::make_shared<vl::ServerDiProva>();
    EXPECT_THROW(veltest::waitOrThrow(vl::accendiProva(server, QStringLiteral("it"))), std::exception);
    EXPECT_FALSE(vl::ModalitaProva::attiva());
}

TEST_F(ServiziSessioneTest, WithoutADemoServerTheSessionHasNoDemo)
{
    EXPECT_FALSE(vl::serviziDellaSessione([] { return nullptr; }).prova.presente());
}

} // namespace

} // namespace servizi_sessione_test
