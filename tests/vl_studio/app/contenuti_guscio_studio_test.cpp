#include "vl_studio/app/contenuti_guscio_studio.h"

#include "vl_studio/core/affiliations/affiliazioni_accesso.h"
#include "vl_studio/core/affiliations/affiliazioni_ospitanti.h"
#include "vl_studio/core/affiliations/affiliazioni_provider.h"
#include "vl_studio/core/affiliations/osservatore_affiliazioni.h"
#include "vl_studio/core/connections/collegamenti_provider.h"
#include "vl_studio/core/dash_data/dash_data_providers.h"
#include "vl_studio/core/auth/auth_provider.h"
#include "vl_studio/core/dash_data/rareve_dedi.h"
#include "vl_studio/core/realtime/realtime_providers.h"
#include "vl_studio/core/storage/device_preferences.h"
#include "vl_studio/responsive/shell/app_shell.h"
#include "vl_studio/responsive/shell/app_shell_nav_tile.h"
#include "vl_studio/responsive/shell/app_shell_sidebar.h"
#include "vl_studio/shared/sites/rareve_dede_switcher.h"
#include "tests/vl_studio/core/auth/sessione_data.h"

#include "platform/prefs/preferences.h"
#include "platform/routing/router.h"
#include "platform/state/provider_container.h"
#include "tests/support/test_support.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace contenuti_guscio_studio_test {

namespace {

// The unified portal flag, switchable by the test.
class PortaleUnito : public vl::UnifiedAffiliationPortalNotifier {
public:
    void imposta(bool acceso) { setState(acceso); }
};

vl::AuthState proprietario()
{
    vl::AuthState stato;
    stato.isAuthenticated = true;
    stato.accountType = QStringLiteral("studio");
    stato.role = vl::AuthRole::admin;
    stato.studioId = QStringLiteral("sede-a");
    return stato;
}

vl::RareveDediState dueSedi()
{
    vl::RareveDediState stato;
    stato.multiSedeEnabled = true;
    stato.currentStudioId = QStringLiteral("sede-b");
    stato.sedi = {vl::SedeInfo{QStringLiteral("sede-a"), QStringLiteral("Inchiostro"), QStringLiteral("Centro"), true, {}, {}},
                  vl::SedeInfo{QStringLiteral("sede-b"), QStringLiteral("Inchiostro"), QStringLiteral("Porto"), false, {}, {}}};
    return stato;
}

struct ShellDelloStudio {
    std::unique_ptr<velplat::Preferences> prefs = velplat::Preferences::inMemory();
    velplat::ProviderContainer container{{
        vl::contenutiGuscioOverride(),
        vl::authProvider.overrideWith([] { return std::make_unique<veltest::SessioneData>(proprietario()); }),
        vl::unifiedAffiliationPortalProvider.overrideWith([] { return std::make_unique<PortaleUnito>(); }),
        vl::calendarCompletionCountProvider.overrideWithValue(2),
        vl::pendingAffiliationsCountProvider.overrideWithValue(5),
        vl::hasAffiliationGuestAccessProvider.overrideWithValue(true),
        vl::acceptedAffiliationsProvider.overrideWithValue(nlohmann::ordered_json::array()),
        vl::studioProvider.overrideWithValue(vl::DashJson{{"name", "  Inchiostro Sociale "}}),
        vl::rareveDediProvider.overrideWithValue(dueSedi()),
        // The shell's background watchers have nothing to watch here.
        vl::sezioniTempoRealeProvider.overrideWithValue(nullptr),
        vl::affiliationNotificationsWatcherProvider.overrideWithValue(nullptr),
        vl::unifiedPortalRealtimeWatcherProvider.overrideWithValue(nullptr),
        vl::collegamentiPersiProvider.overrideWithValue(QStringList{}),
    }};
    velplat::Router router{velplat::RouteTable{}};
    QWidget window;
    QWidget* pages = new QWidget;
    vl::AppShell* shell = nullptr;

    ShellDelloStudio()
    {
        vl::DevicePreferences::setInstance(prefs.get());
        shell = new vl::AppShell(container, &router, pages, &window);
        window.resize(1200, 700);
        shell->resize(window.size());
        window.show();
    }
    ~ShellDelloStudio()
    {
        delete shell;
        delete pages;
        vl::DevicePreferences::setInstance(nullptr);
    }
    vl::AppShellNavTile* tile(const QString& key) const
    {
        return shell->sidebar() ? shell->sidebar()->tile(key) : nullptr;
    }
};

TEST(ContenutiGuscioStudio, TheSidebarShowsTheStudiosNameItsBadgesAndTheLocationSwitcher)
{
    ShellDelloStudio f;
    ASSERT_NE(f.shell->sidebar(), nullptr);
    auto* nome = f.shell->sidebar()->findChild<QLabel*>(QStringLiteral("menu_principale_studio"));
    ASSERT_NE(nome, nullptr);
    EXPECT_TRUE(veltest::waitUntil([&] { return nome->text() == QStringLiteral("Inchiostro Sociale"); }))
        << nome->text().toStdString();
    ASSERT_TRUE(veltest::waitUntil([&] { return f.tile(QStringLiteral("appointments")) != nullptr; }));
    EXPECT_TRUE(veltest::waitUntil([&] { return f.tile(QStringLiteral("appointments"))->badgeText() == QStringLiteral("2"); }));
    EXPECT_EQ(f.tile(QStringLiteral("overview"))->badgeText(), QStringLiteral("5"));
    // With guest access and the unified portal on, the requests also wait on the artists' entry.
    EXPECT_EQ(f.tile(QStringLiteral("artists"))->badgeText(), QStringLiteral("5"));

    auto* sede = f.shell->sidebar()->findChild<vl::RareveDedeSwitcher*>(QStringLiteral("rareve_dede_switcher"));
    ASSERT_NE(sede, nullptr) << "the switcher sits under the studio's name";
    EXPECT_FALSE(sede->compact());
    EXPECT_TRUE(veltest::waitUntil([&] { return sede->isVisibleTo(f.shell) && sede->shownLabel().contains(QStringLiteral("Porto")); }))
        << sede->shownLabel().toStdString();
}

TEST(ContenutiGuscioStudio, TheCollaborationsEntryFollowsTheUnifiedPortal)
{
    ShellDelloStudio f;
    ASSERT_TRUE(veltest::waitUntil([&] { return f.tile(QStringLiteral("overview")) != nullptr; }));
    EXPECT_EQ(f.tile(QStringLiteral("collaborations")), nullptr) << "merged into the studio's own screens";

    static_cast<PortaleUnito&>(f.container.readNotifier(vl::unifiedAffiliationPortalProvider)).imposta(false);
    EXPECT_TRUE(veltest::waitUntil([&] { return f.tile(QStringLiteral("collaborations")) != nullptr; }));
    EXPECT_EQ(f.tile(QStringLiteral("collaborations"))->badgeText(), QStringLiteral("5"));
    EXPECT_EQ(f.tile(QStringLiteral("artists"))->badgeText(), QString()) << "only with the unified portal";
}

} // namespace

} // namespace contenuti_guscio_studio_test
