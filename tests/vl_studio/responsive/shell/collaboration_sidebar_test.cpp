#include "vl_studio/responsive/shell/collaboration_sidebar.h"
#include "vl_studio/responsive/shell/app_shell_nav_tile.h"

#include "vl_studio/core/storage/device_preferences.h"
#include "vel_kit/i18n/s.h"

#include "platform/prefs/preferences.h"
#include "platform/state/provider_container.h"
#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"

#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

namespace collaboration_sidebar_test {

namespace {

struct PortaleFixture {
    std::unique_ptr<velplat::Preferences> prefs = velplat::Preferences::inMemory();
    velplat::ProviderContainer container;
    QList<int> scelte;
    int indietro = 0;

    QString cartella = vl::S::assetsFolder();

    PortaleFixture()
    {
        vl::DevicePreferences::setInstance(prefs.get());
        // The real English texts, so that a placeholder left unfilled shows.
        vl::S::setAssetsFolder(QStringLiteral(VEL_SOURCE_ASSETS));
        veltest::waitOrThrow(vl::S::load(QStringLiteral("en")));
    }
    ~PortaleFixture()
    {
        vl::S::setAssetsFolder(cartella);
        vl::DevicePreferences::setInstance(nullptr);
    }

    std::unique_ptr<vl::CollaborationSidebar> sidebar(std::optional<double> commissione, int tab)
    {
        auto made = std::make_unique<vl::CollaborationSidebar>(
            container, QStringLiteral("Studio Ospitante"), commissione, tab, [this](int scelto) { scelte << scelto; },
            [this] { ++indietro; });
        made->resize(260, 700);
        made->show();
        return made;
    }
};

TEST(CollaborationSidebar, TheSixTabsInOrderWithTheCurrentOneMarked)
{
    PortaleFixture f;
    auto sidebar = f.sidebar(30.0, vl::CollaborationSidebar::chat);
    const QStringList chiavi{"overview", "pending", "calendar", "chat", "stock", "settings"};
    for (const QString& chiave : chiavi)
        ASSERT_NE(sidebar->tile(chiave), nullptr) << chiave.toStdString();
    EXPECT_EQ(sidebar->currentIndex(), 3);
    EXPECT_TRUE(sidebar->tile(QStringLiteral("chat"))->isSelected());
    EXPECT_FALSE(sidebar->tile(QStringLiteral("overview"))->isSelected());
    EXPECT_EQ(sidebar->tile(QStringLiteral("pending"))->badgeText(), QString()) << "no badges in the portal";

    sidebar->tile(QStringLiteral("stock"))->click();
    sidebar->tile(QStringLiteral("settings"))->click();
    EXPECT_EQ(f.scelte, (QList<int>{4, 5}));

    sidebar->setCurrentTab(vl::CollaborationSidebar::settings);
    EXPECT_TRUE(sidebar->tile(QStringLiteral("settings"))->isSelected());
    EXPECT_FALSE(sidebar->tile(QStringLiteral("chat"))->isSelected());
}

TEST(CollaborationSidebar, TheHeaderLeadsBackAndNamesTheHostAndTheCommission)
{
    struct Caso {
        std::optional<double> commissione;
        QString cifra; // empty: no commission line
    };
    for (const Caso& caso : {Caso{30.0, "30"}, Caso{12.5, "12.5"}, Caso{std::nullopt, {}}}) {
        PortaleFixture f;
        auto sidebar = f.sidebar(caso.commissione, vl::CollaborationSidebar::overview);
        auto* studio = sidebar->findChild<QLabel*>(QStringLiteral("collab_menu_studio"));
        ASSERT_NE(studio, nullptr);
        EXPECT_EQ(studio->text(), QStringLiteral("Studio Ospitante"));
        auto* commissione = sidebar->findChild<QLabel*>(QStringLiteral("collab_menu_commissione"));
        if (caso.cifra.isEmpty()) {
            EXPECT_EQ(commissione, nullptr);
        } else {
            ASSERT_NE(commissione, nullptr);
            EXPECT_TRUE(commissione->text().contains(caso.cifra)) << commissione->text().toStdString();
            EXPECT_FALSE(commissione->text().contains(QStringLiteral("{pct}")));
        }
        auto* indietro = sidebar->findChild<QToolButton*>(QStringLiteral("collab_menu_indietro"));
        ASSERT_NE(indietro, nullptr);
        EXPECT_FALSE(indietro->text().isEmpty());
        indietro->click();
        EXPECT_EQ(f.indietro, 1);
    }
}

} // namespace

} // namespace collaboration_sidebar_test
