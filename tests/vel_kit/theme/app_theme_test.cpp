#include "vel_kit/theme/app_theme.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace app_theme_test {

namespace {

using vl::AppTheme;

TEST(AppThemeTest, FinalTextScaleCombinesUserSystemAndPhoneFactors)
{
    struct Case {
        const char* name;
        QSizeF screen;
        double user;
        double system;
        double expected;
    };
    const Case cases[] = {
        {"system clamped to 2.0, product clamped to 2.0", {1280, 720}, 1.15, 2.5, 2.0},
        {"small everything, clamped up to 0.85", {500, 900}, 0.85, 0.5, 0.85},
        {"phone factor under 600", {599, 900}, 1.0, 1.0, 1.0714285714285714},
        {"no phone factor at 600", {600, 900}, 1.0, 1.0, 1.0},
        {"user size on a desktop", {1280, 720}, 1.15, 1.0, 1.15},
        {"system scale on a desktop", {1280, 720}, 1.0, 1.25, 1.25},
        {"phone and user size", {390, 844}, 1.15, 1.0, 1.15 * 15.0 / 14.0},
        {"not a number falls back to 1.0", {1280, 720}, std::nan(""), 1.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(AppTheme::scalaTestoFinale(c.screen, c.user, c.system), c.expected);
    }
}

TEST(AppThemeTest, TappableRowIsTallerOnPhones)
{
    EXPECT_EQ(AppTheme::rigaDaToccare(QSizeF(599, 1000)), 48);
    EXPECT_EQ(AppTheme::rigaDaToccare(QSizeF(1000, 600)), 44);
    QWidget window;
    window.resize(390, 844);
    QWidget child(&window);
    EXPECT_EQ(AppTheme::rigaDaToccare(&child), 48);
    window.resize(1280, 720);
    EXPECT_EQ(AppTheme::rigaDaToccare(&child), 44);
}

TEST(AppThemeTest, ThemesCarryTheirSchemeFontAndPalette)
{
    const vl::VelThemeData dark = AppTheme::darkTheme();
    const vl::VelThemeData light = AppTheme::lightTheme();
    EXPECT_EQ(dark.fontFamily, QStringLiteral("Inter"));
    EXPECT_EQ(light.fontFamily, QStringLiteral("Inter"));
    EXPECT_TRUE(dark.isDark());
    EXPECT_FALSE(light.isDark());
    EXPECT_EQ(dark.scheme.onPrimary, 0xFF050505u);
    EXPECT_EQ(light.scheme.onError, 0xFFFFFFFFu);
    EXPECT_EQ(dark.scheme.onError, 0xFF000000u);
    EXPECT_EQ(dark.pageBackground, 0xFF050505u);
    EXPECT_EQ(light.pageBackground, 0xFFF5F5F7u);
    EXPECT_EQ(dark.card.elevation, 0);
    EXPECT_EQ(light.card.elevation, 1);
    ASSERT_TRUE(dark.palette.has_value());
    EXPECT_EQ(*dark.palette, vl::VelPalette::dark());
    EXPECT_FALSE(dark.nuovo());
    EXPECT_EQ(light.filledButton.background, 0xFF1A1A24u);
    EXPECT_EQ(light.filledButton.foreground, 0xFFF5F5F7u);
    EXPECT_EQ(light.toQPalette().color(QPalette::Window).rgba(), 0xFFF5F5F7u);
    EXPECT_EQ(dark.toQPalette().color(QPalette::WindowText).rgba(), 0xFFE8E8E8u);
}

} // namespace

} // namespace app_theme_test
