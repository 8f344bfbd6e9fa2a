#pragma once
// The overview notices' tests: a shown window with an overlay host, a back end answering by
// method and route (every request recorded with its body), a session the test chooses, account
// preferences in memory and a small text table whose texts show their placeholders.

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

#include "tests/vl_studio/core/auth/sessione_data.h"
#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace screentest {

using Json = nlohmann::ordered_json;

// Answers "METHOD /route" (the path after "/dash"); the routes in `allaRete` go on to the
// client's own address; anything else fails with 500.
class BackEndSchermo final : public vl::ApiInterceptor {
public:
    QCoro::Task<vl::ApiResponse> intercept(vl::ApiRequest request, vl::ApiNext next) override
    {
        QString route = request.url.path();
        route.remove(0, route.indexOf(QStringLiteral("/dash")) + 5);
        const QString chiave = request.method + QLatin1Char(' ') + route;
        richieste.append(chiave);
        corpi.append(request.body.value_or(Json()));
        if (allaRete.contains(chiave))
            co_return co_await next(std::move(request));
        if (!risposte.contains(chiave))
            co_return vl::ApiResponse::json({{"error", "boom"}}, 500);
        co_return vl::ApiResponse::json(risposte.value(chiave));
    }

    int quante(const QString& chiave) const { return static_cast<int>(richieste.count(chiave)); }

    QMap<QString, Json> risposte;
    QSet<QString> allaRete;
    QStringList richieste;
    QList<Json> corpi;
};

inline vl::AuthState studioEntrato()
{
    vl::AuthState stato;
    stato.isAuthenticated = true;
    stato.role = vl::AuthRole::admin;
    return stato;
}

inline vl::AuthState studioEntrato(const QString& email)
{
    vl::AuthState stato = studioEntrato();
    stato.email = email;
    return stato;
}

inline vl::AuthState artistaEntrato()
{
    vl::AuthState stato = studioEntrato();
    stato.role = vl::AuthRole::artist;
    return stato;
}

class Schermo : public ::testing::Test {
protected:
    void SetUp() override
    {
        velplat::Motion::setReducedMotion(true);
        vl::DevicePreferences::setInstance(m_prefs.get());
        vl::setVelIconFolder(QStringLiteral(VEL_SOURCE_ASSETS) + QStringLiteral("/icons"));
        vl::installaDialoghiKit();
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath(QStringLiteral("i18n"));
        QFile file(m_dir.filePath(QStringLiteral("i18n/en.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"iscrizione": {"conferma_testo": "confirm {email} within {giorni} days",
            "conferma_testo_un_giorno": "confirm {email} today", "completa_conto": "{fatte}/{tutte}",
            "codice_testo": "code sent to {email}"},
            "affiliation": {"request_from": "from {studio}", "request_to_host": "to {studio}",
            "request_sede": "branch {sede}"}})");
        file.close();
        m_previous = vl::S::assetsFolder();
        vl::S::setAssetsFolder(m_dir.path());
        veltest::waitOrThrow(vl::S::load(QStringLiteral("en")));
        client->insertFirst(backEnd);
        root = std::make_unique<QWidget>();
        root->resize(1000, 760);
        root->show();
        root->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
        host = velplat::OverlayHost::install(root.get());
    }

    void TearDown() override
    {
        root.reset();
        container.reset();
        vl::S::setAssetsFolder(m_previous);
        veltest::waitOrThrow(vl::S::load(QStringLiteral("en")));
        vl::setVelIconFolder({});
        vl::DevicePreferences::setInstance(nullptr);
        velplat::Motion::setReducedMotion(false);
        // Layers ending with the root answer their dialogs on a posted turn: let that happen
        // here, not in the next test.
        veltest::processPostedEvents();
    }

    // The container, with the session given and any further overrides.
    velplat::ProviderContainer& avvia(vl::AuthState stato, std::vector<velplat::ProviderOverride> altri = {})
    {
        altri.push_back(vl::apiClientProvider.overrideWithValue(client));
        altri.push_back(vl::authProvider.overrideWith([stato] { return std::make_unique<veltest::SessioneData>(stato); }));
        container = std::make_unique<velplat::ProviderContainer>(std::move(altri));
        return *container;
    }

    template<typename W = QWidget>
    W* trova(const QString& name) const
    {
        W* found = nullptr;
        veltest::waitUntil([&] {
            found = root->findChild<W*>(name);
            return found && found->isVisible();
        });
        return found;
    }

    void clicca(const QString& name)
    {
        auto* button = trova<QAbstractButton>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // The text of the pill on screen, empty when none.
    static QString avviso()
    {
        velplat::PillNotice* pill = vl::PortaAvvisi::corrente();
        auto* label = pill ? pill->findChild<QLabel*>(QStringLiteral("vel_pill_text")) : nullptr;
        return label ? label->text() : QString();
    }

    std::shared_ptr<BackEndSchermo> backEnd = std::make_shared<BackEndSchermo>();
    std::shared_ptr<vl::ApiClient> client = std::make_shared<vl::ApiClient>();
    std::unique_ptr<velplat::ProviderContainer> container;
    std::unique_ptr<QWidget> root;
    velplat::OverlayHost* host = nullptr;

private:
    std::unique_ptr<velplat::Preferences> m_prefs = velplat::Preferences::inMemory();
    QTemporaryDir m_dir;
    QString m_previous;
};

} // namespace screentest
