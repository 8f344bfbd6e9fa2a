#include "vl_studio/features/legal/legal_rotte.h"

#include "platform/prefs/preferences.h"
#include "platform/state/provider_container.h"
#include "tests/support/fake_back_end.h"
#include "tests/support/task_wait.h"
#include "vl_studio/core/api/api_client_provider.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/core/demo/modalita_prova.h"
#include "vl_studio/core/storage/device_preferences.h"

#include <gtest/gtest.h>

namespace legal_rotte_test {

TEST(PortaLegaleDalContenitore, TheDoorUsesTheSessionTheClientAndTheDemoSwitch)
{
    auto prefs = velplat::Preferences::inMemory();
    vl::DevicePreferences::setInstance(prefs.get());
    vl::S::setAssetsFolder(QStringLiteral(VEL_SOURCE_ASSETS));
    QCoro::waitFor(vl::S::load(QStringLiteral("es")));

    veltest::FakeBackEnd server;
    vl::ApiClient::Config config;
    config.builtInBaseUrl = server.origin();
    velplat::ProviderContainer container(std::vector<velplat::ProviderOverride>{
        vl::apiClientProvider.overrideWithValue(std::make_shared<vl::ApiClient>(config))});
    QStringList navigazioni;
    const vl::legal::PortaLegale porta =
        vl::legal::portaLegaleDalContenitore(container, [&navigazioni](QString location) { navigazioni.append(location); });

    veltest::waitOrThrow(porta.acceptLegal());
    const std::vector<veltest::SeenRequest> seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(seen[0].path).endsWith(QStringLiteral("/legal/accept")));
    EXPECT_EQ(nlohmann::ordered_json::parse(seen[0].body),
              (nlohmann::ordered_json{{"privacy_version", "3.0"}, {"terms_version", "1.1"}}));

    EXPECT_FALSE(porta.inProva());
    vl::ModalitaProva::accendi();
    EXPECT_TRUE(porta.inProva());
    veltest::waitOrThrow(porta.segnaTerminiProva());
    EXPECT_TRUE(veltest::waitOrThrow(vl::ModalitaProva::terminiAccettati()));
    vl::ModalitaProva::spegni();

    EXPECT_EQ(porta.lingua(), QStringLiteral("es"));
    porta.naviga(QStringLiteral("/"));
    EXPECT_EQ(navigazioni, QStringList{QStringLiteral("/")});
    vl::DevicePreferences::setInstance(nullptr);
}

} // namespace legal_rotte_test
