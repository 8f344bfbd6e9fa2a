#include "vl_studio/responsive/shell/app_shell.h"
#include "vl_studio/responsive/shell/app_shell_nav_tile.h"
#include "vl_studio/responsive/shell/app_shell_sidebar.h"
#include "vl_studio/responsive/shell/barra_in_basso.h"
#include "vl_studio/responsive/shell/main_nav_collapsed_notifier.h"

#include "vl_studio/core/storage/device_preferences.h"
#include "vl_studio/core/router/cronologia_navigazione.h"
#include "vl_studio/shared/page/section_nav_collapsed_notifier.h"

#include "platform/prefs/preferences.h"
#include "platform/routing/router.h"
#include "platform/state/provider_container.h"
#include "tests/support/test_support.h"

#include <QToolButton>

#include <gtest/gtest.h>

namespace app_shell_test {

namespace {

struct ShellFixture {
    std::unique_ptr<velplat::Preferences> prefs = velplat::Preferences::inMemory();
    vl::ContiNavigazione conti;
    velplat::ProviderContainer container{{vl::contenutiGuscioProvider.overrideWithValue(
        vl::ContenutiGuscio{.conti = [this] { return conti; }, .nomeStudio = {}, .selettoreSede = {}, .ascolta = {}})}};
    velplat::Router router{velplat::RouteTable{}};
    QWidget window;
    QWidget* pages = new QWidget;
    vl::AppShell* shell = nullptr;

    ShellFixture()
    {
        vl::DevicePreferences::setInstance(prefs.get());
        shell = new vl::AppShell(container, &router, pages, &window);
        window.resize(1200, 700);
        shell->resize(window.size());
        window.show();
    }
    ~ShellFixture()
    {
        delete shell;
        delete pages;
        vl::DevicePreferences::setInstance(nullptr);
    }
    void resize(int width)
    {
        window.resize(width, 700);
        shell->resize(window.size());
        QCoreApplication::processEvents();
    }
};

TEST(AppShellTest, DesktopFrom900PixelsPhoneBelow)
{
    ShellFixture f;
    f.resize(899);
    EXPECT_FALSE(f.shell->isDesktop());
    ASSERT_NE(f.shell->barra(), nullptr);
    EXPECT_EQ(f.shell->sidebar(), nullptr);
    EXPECT_EQ(f.pages->parentWidget() != nullptr, true) << "the pages stay in the shell";
    f.resize(900);
    EXPECT_TRUE(f.shell->isDesktop());
    ASSERT_NE(f.shell->sidebar(), nullptr);
    EXPECT_EQ(f.shell->barra(), nullptr);
    EXPECT_TRUE(f.shell->isAncestorOf(f.pages));
}

TEST(AppShellTest, CurrentEntryAndBadgesOnTheSidebar)
{
    ShellFixture f;
    f.conti.daLeggere = 3;
    f.conti.daChiudere = 2;
    f.conti.collaborazioniInAttesa = 150;
    f.router.go(QStringLiteral("/agent/status"));
    QCoreApplication::processEvents();
    vl::AppShellSidebar* sidebar = f.shell->sidebar();
    ASSERT_NE(sidebar, nullptr);
    ASSERT_NE(sidebar->tile(QStringLiteral("agent")), nullptr);
    EXPECT_TRUE(sidebar->tile(QStringLiteral("agent"))->isSelected());
    EXPECT_FALSE(sidebar->tile(QStringLiteral("overview"))->isSelected());
    EXPECT_EQ(sidebar->tile(QStringLiteral("conversations"))->badgeText(), QStringLiteral("3"));
    EXPECT_EQ(sidebar->tile(QStringLiteral("appointments"))->badgeText(), QStringLiteral("2"));
    EXPECT_EQ(sidebar->tile(QStringLiteral("overview"))->badgeText(), QStringLiteral("99+"));
    EXPECT_EQ(sidebar->tile(QStringLiteral("collaborations")), nullptr);

    // Tapping a tile goes to its section.
    sidebar->tile(QStringLiteral("finance"))->click();
    EXPECT_EQ(f.router.currentLocation(), QStringLiteral("/finance"));
    EXPECT_TRUE(sidebar->tile(QStringLiteral("finance"))->isSelected());
}

TEST(AppShellTest, CollapsingGivesARailAndExpandingClosesTheSectionNavigation)
{
    ShellFixture f;
    vl::AppShellSidebar* sidebar = f.shell->sidebar();
    ASSERT_NE(sidebar, nullptr);
    EXPECT_EQ(sidebar->targetWidth(), 230);
    auto* arrow = sidebar->findChild<QToolButton*>(QStringLiteral("menu_principale_freccia"));
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(arrow->accessibleName().isEmpty());
    f.container.readNotifier(vl::sectionNavCollapsedProvider).set(false);

    arrow->click();
    EXPECT_TRUE(sidebar->isCollapsed());
    EXPECT_EQ(sidebar->targetWidth(), vl::AppShellSidebar::kLarghezzaChiusa);
    EXPECT_TRUE(veltest::waitUntil([&] { return sidebar->width() == 58; }));
    EXPECT_FALSE(sidebar->isWide());
    EXPECT_TRUE(sidebar->tile(QStringLiteral("overview"))->isCompact());
    const QStringList stored = f.prefs->keys().filter(QStringLiteral("main_nav_collapsed"));
    ASSERT_EQ(stored.size(), 1) << "the choice is kept for the account";
    EXPECT_EQ(f.prefs->getBool(stored.first()), true);

    arrow->click();
    EXPECT_FALSE(sidebar->isCollapsed());
    EXPECT_TRUE(f.container.read(vl::sectionNavCollapsedProvider));
    EXPECT_TRUE(veltest::waitUntil([&] { return sidebar->width() == 230; }));
    EXPECT_TRUE(sidebar->isWide());
}

TEST(AppShellTest, PhoneBarHidesOnAnOpenConversationAndTheEditor)
{
    ShellFixture f;
    f.resize(600);
    struct Case {
        const char* location;
        bool bar;
        int current;
    };
    const Case cases[] = {
        {"/conversations", true, 1},
        {"/conversations/abc", false, 1},
        {"/design", false, vl::kPostoMenu},
        {"/finance", true, vl::kPostoMenu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        f.router.go(QString::fromUtf8(c.location));
        QCoreApplication::processEvents();
        ASSERT_NE(f.shell->barra(), nullptr);
        EXPECT_EQ(f.shell->barra()->isVisible(), c.bar);
        for (int i = 0; i <= vl::kPostoMenu; ++i)
            EXPECT_EQ(f.shell->barra()->voce(i)->isSelected(), i == c.current);
        EXPECT_TRUE(f.shell->isAncestorOf(f.pages));
    }
    f.conti.daLeggere = 12;
    f.shell->aggiorna();
    EXPECT_EQ(f.shell->barra()->voce(1)->count(), 12);
}

TEST(AppShellTest, BackStepWalksTheHistory)
{
    ShellFixture f;
    for (const char* location : {"/calendar", "/inventory"}) {
        f.router.go(QString::fromUtf8(location));
        ASSERT_TRUE(veltest::waitUntil([&] {
            const QStringList h = f.container.read(vl::cronologiaNavigazioneProvider);
            return !h.isEmpty() && h.last() == QString::fromUtf8(location);
        }));
    }
    ASSERT_TRUE(vl::indietroDellaShell());
    EXPECT_TRUE(vl::indietroDellaShell()());
    EXPECT_EQ(f.router.currentLocation(), QStringLiteral("/calendar"));
}

} // namespace

} // namespace app_shell_test
