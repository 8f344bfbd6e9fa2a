#pragma once
// The consent area's tests: a fake back end on 127.0.0.1 answering by path ending, a container
// wired to it with the session the test gives, the real text table in English, the light
// theme, reduced motion and a shown window with an overlay host.

#include "tests/vl_studio/core/auth/sessione_data.h"
#include "tests/support/fake_back_end.h"
#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"

#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/auth/auth_provider.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/core/storage/device_preferences.h"
#include "vel_kit/theme/app_theme.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme.h"
#include "vl_studio/shared/notices/porta_avvisi.h"
#include "vl_studio/shared/dialogs/vel_dialoghi.h"

#include "platform/prefs/preferences.h"
#include "platform/state/provider_container.h"
#include "platform/ui/motion.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/pill_notice.h"

#include <QLabel>
#include <QMap>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>

namespace consenso_test_support {

using Json = nlohmann::ordered_json;

inline vl::AuthState sessioneDi(vl::AuthRole ruolo)
{
    vl::AuthState stato;
    stato.isAuthenticated = true;
    stato.role = ruolo;
    if (ruolo == vl::AuthRole::artist)
        stato.artistId = QStringLiteral("art-7");
    return stato;
}

// Answers set per "METHOD path-ending"; anything else answers 404. Thread-safe: the server
// answers on its own thread.
class Risposte {
public:
    void metti(const std::string& chiave, veltest::FakeAnswer risposta)
    {
        std::lock_guard lock(m_mutex);
        m_risposte[chiave] = std::move(risposta);
    }
    void metti(const std::string& chiave, const Json& corpo) { metti(chiave, veltest::answer(200, corpo.dump())); }

    veltest::FakeAnswer per(const veltest::SeenRequest& richiesta) const
    {
        std::lock_guard lock(m_mutex);
        for (const auto& [chiave, risposta] : m_risposte) {
            const auto spazio = chiave.find(' ');
            const std::string metodo = chiave.substr(0, spazio);
            const std::string fine = chiave.substr(spazio + 1);
            if (richiesta.method == metodo && richiesta.path.size() >= fine.size()
                && richiesta.path.compare(richiesta.path.size() - fine.size(), fine.size(), fine) == 0)
                return risposta;
        }
        return veltest::answer(404, R"({"error":"not_found"})");
    }

private:
    mutable std::mutex m_mutex;
    std::map<std::string, veltest::FakeAnswer> m_risposte;
};

class Consenso : public ::testing::Test {
protected:
    void SetUp() override
    {
        velplat::Motion::setReducedMotion(true);
        vl::VelTheme::application()->setData(vl::AppTheme::lightTheme());
        vl::DevicePreferences::setInstance(m_prefs.get());
        vl::setVelIconFolder(QStringLiteral(VEL_SOURCE_ASSETS) + QStringLiteral("/icons"));
        vl::installaDialoghiKit();
        m_assets = vl::S::assetsFolder();
        vl::S::setAssetsFolder(QStringLiteral(VEL_SOURCE_ASSETS));
        veltest::waitOrThrow(vl::S::load(QStringLiteral("en")));
        root = std::make_unique<QWidget>();
        root->resize(900, 700);
        root->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
        velplat::OverlayHost::install(root.get());
    }

    void TearDown() override
    {
        vl::PortaAvvisi::nascondi();
        root.reset();
        m_container.reset();
        // Leave the text table as it was found: later tests may read keys from an empty one.
        vl::S::setAssetsFolder(m_assets);
        veltest::waitOrThrow(vl::S::load(QStringLiteral("en")));
        vl::setVelIconFolder({});
        vl::DevicePreferences::setInstance(nullptr);
        velplat::Motion::setReducedMotion(false);
    }

    velplat::ProviderContainer& avvia(vl::AuthRole ruolo, std::vector<velplat::ProviderOverride> altri = {})
    {
        vl::ApiClient::Config config;
        config.builtInBaseUrl = server.origin();
        auto client = std::make_shared<vl::ApiClient>(config);
        altri.push_back(vl::apiClientProvider.overrideWithValue(client));
        const vl::AuthState stato = sessioneDi(ruolo);
        altri.push_back(vl::authProvider.overrideWith([stato] { return std::make_unique<veltest::SessioneData>(stato); }));
        m_container = std::make_unique<velplat::ProviderContainer>(std::move(altri));
        return *m_container;
    }

    // Requests seen whose method is `metodo` and whose path ends with `fine`.
    std::vector<veltest::SeenRequest> viste(const std::string& metodo, const std::string& fine) const
    {
        std::vector<veltest::SeenRequest> trovate;
        for (const veltest::SeenRequest& r : server.seen()) {
            if (r.method == metodo && r.path.size() >= fine.size()
                && r.path.compare(r.path.size() - fine.size(), fine.size(), fine) == 0)
                trovate.push_back(r);
        }
        return trovate;
    }

    // The text of the pill notice on screen, or nothing.
    static std::optional<QString> avviso()
    {
        velplat::PillNotice* pill = vl::PortaAvvisi::corrente();
        if (!pill)
            return std::nullopt;
        auto* testo = pill->findChild<QLabel*>(QStringLiteral("vel_pill_text"));
        return testo ? testo->text() : QString();
    }

    Risposte risposte;
    veltest::FakeBackEnd server{[this](const veltest::SeenRequest& r, int) { return risposte.per(r); }};
    std::unique_ptr<QWidget> root;

private:
    std::shared_ptr<velplat::Preferences> m_prefs = velplat::Preferences::inMemory();
    std::unique_ptr<velplat::ProviderContainer> m_container;
    QString m_assets;
};

} // namespace consenso_test_support
