#include "platform/prefs/preferences.h"
#include "platform/state/provider_container.h"
#include "platform/ui/motion.h"
#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"
#include "vl_studio/core/i18n/font_scale_notifier.h"
#include "vl_studio/core/storage/device_preferences.h"
#include "vl_studio/core/storage/rareve_dcoped_prefs.h"
#include "vel_kit/theme/app_theme.h"
#include "vl_studio/core/theme/theme_mode_notifier.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme.h"
#include "vl_studio/core/theme/vel_theme_binding.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace theme_mode_test {

namespace {

using vl::ThemeMode;
using vl::VelTheme;

class ThemeModeTest : public ::testing::Test {
protected:
    void SetUp() override { vl::DevicePreferences::setInstance(m_prefs.get()); }
    void TearDown() override
    {
        vl::DevicePreferences::setInstance(nullptr);
        vl::VelThemeBinding::setFonteSistemaScuro({});
        velplat::Motion::setReducedMotion(false);
        VelTheme::application()->setData(vl::AppTheme::lightTheme());
        VelTheme::application()->setTextScale(1.0);
    }

    std::unique_ptr<velplat::Preferences> m_prefs = velplat::Preferences::inMemory();
};

TEST_F(ThemeModeTest, StoredModeIsReadAfterStartingLight)
{
    struct Case {
        const char* name;
        std::optional<QString> stored;
        ThemeMode expected;
    };
    const Case cases[] = {
        {"dark", QStringLiteral("dark"), ThemeMode::dark},
        {"system", QStringLiteral("system"), ThemeMode::system},
        {"light", QStringLiteral("light"), ThemeMode::light},
        {"capitalised is not a mode", QStringLiteral("Dark"), ThemeMode::light},
        {"padded is not a mode", QStringLiteral(" dark"), ThemeMode::light},
        {"nothing stored", std::nullopt, ThemeMode::light},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_prefs->clear();
        if (c.stored)
            vl::RareveDcopedPrefs::setString(vl::kPrefThemeMode, *c.stored);
        velplat::ProviderContainer container;
        EXPECT_EQ(container.read(vl::themeModeProvider), ThemeMode::light);
        EXPECT_TRUE(veltest::waitUntil([&] { return container.read(vl::themeModeProvider) == c.expected; }));
        // Let a late read show itself if it were going to change the mode again: the stored mode
        // is read on a zero-delay turn after the build, delivered here.
        veltest::processPostedEvents();
        EXPECT_EQ(container.read(vl::themeModeProvider), c.expected);
    }
}

TEST_F(ThemeModeTest, SetModeChangesTheStateAndStoresItsName)
{
    velplat::ProviderContainer container;
    for (ThemeMode mode : {ThemeMode::dark, ThemeMode::system, ThemeMode::light}) {
        veltest::waitOrThrow(container.readNotifier(vl::themeModeProvider).setMode(mode));
        EXPECT_EQ(container.read(vl::themeModeProvider), mode);
        EXPECT_EQ(vl::RareveDcopedPrefs::getString(vl::kPrefThemeMode), vl::themeModeName(mode));
    }
}

TEST_F(ThemeModeTest, BindingAppliesTheModeToTheScopeAndTheWindow)
{
    velplat::Motion::setReducedMotion(true);
    bool systemDark = true;
    vl::VelThemeBinding::setFonteSistemaScuro([&systemDark] { return systemDark; });
    velplat::ProviderContainer container;
    QWidget window;
    window.resize(1280, 720);
    new vl::VelThemeBinding(container, &window);
    VelTheme* app = VelTheme::application();
    EXPECT_FALSE(app->data().isDark());

    auto& notifier = container.readNotifier(vl::themeModeProvider);
    veltest::waitOrThrow(notifier.setMode(ThemeMode::dark));
    EXPECT_TRUE(app->data().isDark());
    EXPECT_EQ(window.palette().color(QPalette::Window).rgba(), 0xFF050505u);

    veltest::waitOrThrow(notifier.setMode(ThemeMode::light));
    EXPECT_FALSE(app->data().isDark());
    EXPECT_EQ(window.palette().color(QPalette::Window).rgba(), 0xFFF5F5F7u);

    veltest::waitOrThrow(notifier.setMode(ThemeMode::system));
    EXPECT_TRUE(app->data().isDark());
    systemDark = false;
    veltest::waitOrThrow(notifier.setMode(ThemeMode::dark));
    veltest::waitOrThrow(notifier.setMode(ThemeMode::system));
    EXPECT_FALSE(app->data().isDark());
}

TEST_F(ThemeModeTest, BindingAnimatesLaterChanges)
{
    velplat::ProviderContainer container;
    QWidget window;
    new vl::VelThemeBinding(container, &window);
    veltest::waitOrThrow(container.readNotifier(vl::themeModeProvider).setMode(ThemeMode::dark));
    EXPECT_TRUE(VelTheme::application()->isAnimating());
    EXPECT_TRUE(veltest::waitUntil([] { return VelTheme::application()->data() == vl::AppTheme::darkTheme(); }));
}

TEST_F(ThemeModeTest, BindingSetsTheFinalTextScale)
{
    velplat::ProviderContainer container;
    QWidget window;
    window.resize(1280, 720);
    window.show();
    auto* binding = new vl::VelThemeBinding(container, &window);
    VelTheme* app = VelTheme::application();
    EXPECT_DOUBLE_EQ(app->textScale(), 1.0);

    veltest::waitOrThrow(container.readNotifier(vl::fontScaleProvider).setScale(1.15));
    EXPECT_DOUBLE_EQ(app->textScale(), 1.15);
    binding->adottaImpostazioniDiSistema(velplat::SystemSettingsValues{true, 2.5});
    EXPECT_DOUBLE_EQ(app->textScale(), 2.0);
    EXPECT_TRUE(velplat::Motion::reducedMotion());

    binding->adottaImpostazioniDiSistema(velplat::SystemSettingsValues{false, 1.0});
    window.resize(390, 844);
    EXPECT_DOUBLE_EQ(app->textScale(), 1.15 * 15.0 / 14.0);
    EXPECT_EQ(window.font().pixelSize(), 17) << "14 at the final scale";
}

} // namespace

} // namespace theme_mode_test
