#pragma once
// A shown window with an overlay host (the kit's dialogs installed) and a signed-in client
// pointed at a fake back end: for the conversation actions that open dialogs and then talk to
// the server.

#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/storage/device_preferences.h"
#include "vel_kit/theme/app_theme.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme.h"
#include "vl_studio/shared/dialogs/vel_dialoghi.h"
#include "vl_studio/shared/notices/porta_avvisi.h"

#include "platform/prefs/preferences.h"
#include "platform/state/provider_container.h"
#include "platform/ui/pill_notice.h"
#include "tests/support/fake_back_end.h"
#include "tests/support/overlay_window_test.h"

#include <QLabel>

#include <memory>
#include <string>
#include <vector>

namespace conversazioni_finte {

class FinestraConBackEnd : public veltest::OverlayWindowTest {
protected:
    FinestraConBackEnd()
        : OverlayWindowTest(QSize(900, 700))
    {
    }

    void SetUp() override
    {
        vl::DevicePreferences::setInstance(m_prefs.get());
        vl::setVelIconFolder(QStringLiteral(VEL_SOURCE_ASSETS) + QStringLiteral("/icons"));
        vl::installaDialoghiKit();
        OverlayWindowTest::SetUp();
    }

    void TearDown() override
    {
        destroyRoot();
        ferma();
        vl::setVelIconFolder({});
        vl::VelTheme::application()->setData(vl::AppTheme::lightTheme());
        OverlayWindowTest::TearDown();
        vl::DevicePreferences::setInstance(nullptr);
    }

    using OverlayWindowTest::avvia;

    velplat::ProviderContainer& avvia(veltest::FakeBackEnd::Responder risponde,
                                      std::vector<velplat::ProviderOverride> altri = {})
    {
        m_server = std::make_unique<veltest::FakeBackEnd>(std::move(risponde));
        vl::ApiClient::Config config;
        config.builtInBaseUrl = m_server->origin();
        m_client = std::make_shared<vl::ApiClient>(config);
        m_client->setSession(QStringLiteral("t"), QStringLiteral("s1"), QStringLiteral("admin"));
        altri.push_back(vl::apiClientProvider.overrideWithValue(m_client));
        m_container = std::make_unique<velplat::ProviderContainer>(std::move(altri));
        return *m_container;
    }

    // Ends one round: the notice, the container, the client (and its open connections), the server.
    void ferma()
    {
        vl::PortaAvvisi::nascondi();
        m_container.reset();
        m_client.reset();
        m_server.reset();
    }

    std::vector<veltest::SeenRequest> viste(const std::string& metodo) const
    {
        std::vector<veltest::SeenRequest> trovate;
        for (const veltest::SeenRequest& r : m_server->seen()) {
            if (r.method == metodo)
                trovate.push_back(r);
        }
        return trovate;
    }

    // The text of the notice on screen, with whether it is an error; empty when none shows.
    static std::pair<QString, bool> avviso()
    {
        velplat::PillNotice* pill = vl::PortaAvvisi::corrente();
        if (!pill)
            return {QString(), false};
        auto* testo = pill->findChild<QLabel*>(QStringLiteral("vel_pill_text"));
        return {testo ? testo->text() : QString(), pill->isError()};
    }

    std::unique_ptr<velplat::Preferences> m_prefs = velplat::Preferences::inMemory();
    std::unique_ptr<veltest::FakeBackEnd> m_server;
    std::shared_ptr<vl::ApiClient> m_client;
    std::unique_ptr<velplat::ProviderContainer> m_container;
};

} // namespace conversazioni_finte
