#include "vel_kit/theme/editor_app_theme.h"

#include "vel_kit/theme/app_theme.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace editor_app_theme_test {

namespace {

namespace ed = vl::editor;
using vl::VelThemeData;

TEST(EditorAppThemeTest, GettersFollowTheBrightnessOfTheTheme)
{
    struct Case {
        const char* name;
        QRgb (*getter)(const VelThemeData&);
        QRgb dark;
        QRgb light;
    };
    const Case cases[] = {
        {"background", ed::velBackground, 0xFF050505, 0xFFF5F5F7},
        {"surface", ed::velSurface, 0xFF111111, 0xFFFFFFFF},
        {"surface variant", ed::velSurfaceVariant, 0xFF1A1A1A, 0xFFF0F0F2},
        {"card", ed::velCard, 0xFF0D0D0D, 0xFFFFFFFF},
        {"border", ed::velBorder, 0xFF222222, 0xFFE0E0E4},
        {"text primary", ed::velTextPrimary, 0xFFE8E8E8, 0xFF1A1A24},
        {"text secondary", ed::velTextSecondary, 0xFF999999, 0xFF5A5A70},
        {"text muted", ed::velTextMuted, 0xFF666666, 0xFF8A8AA0},
    };
    const VelThemeData dark = ed::AppTheme::darkTheme();
    const VelThemeData light = ed::AppTheme::lightTheme();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.getter(dark), c.dark);
        EXPECT_EQ(c.getter(light), c.light);
        // Any theme of that brightness gives the same: no palette is consulted.
        EXPECT_EQ(c.getter(vl::AppTheme::darkTheme()), c.dark);
    }
    // Where the studio's muted grey is lighter.
    EXPECT_EQ(vl::velTextMuted(vl::AppTheme::darkTheme()), 0xFF888888u);
}

TEST(EditorAppThemeTest, LightThemeIsBlueAndDarkThemeMonochrome)
{
    const VelThemeData light = ed::AppTheme::lightTheme();
    const VelThemeData dark = ed::AppTheme::darkTheme();
    EXPECT_FALSE(light.isDark());
    EXPECT_TRUE(dark.isDark());
    EXPECT_EQ(light.scheme.primary, 0xFF2563EBu);
    EXPECT_EQ(light.filledButton.background, 0xFF2563EBu);
    EXPECT_EQ(light.filledButton.foreground, 0xFFFFFFFFu);
    EXPECT_EQ(dark.scheme.primary, 0xFFE8E8E8u);
    EXPECT_EQ(dark.filledButton.background, 0xFFE8E8E8u);
    EXPECT_EQ(dark.filledButton.foreground, 0xFF050505u);
    for (const VelThemeData* t : {&light, &dark}) {
        EXPECT_TRUE(t->filledButton.pill);
        EXPECT_TRUE(t->outlinedButton.pill);
        EXPECT_EQ(t->filledButton.labelWeight, 700);
        EXPECT_EQ(t->field.restingWidth, 0.0); // borderless at rest
        EXPECT_EQ(t->field.focusedWidth, 1.5);
        EXPECT_EQ(t->field.focusedColor, t->scheme.primary);
        EXPECT_EQ(t->dialog.radius, 20.0);
        EXPECT_FALSE(t->palette.has_value());
        EXPECT_FALSE(t->aspetto.has_value());
    }
    EXPECT_EQ(light.switches.trackSelected, 0xFF34C759u);
    EXPECT_EQ(dark.switches.trackSelected, 0xFF30D158u);
    EXPECT_EQ(light.card.elevation, 1);
    EXPECT_EQ(dark.card.elevation, 0);
    // Each call builds a theme of its own, equal to the last.
    EXPECT_EQ(ed::AppTheme::lightTheme(), light);
}

TEST(EditorAppThemeTest, NeedlePickerSetReadsTheScheme)
{
    const VelThemeData light = ed::AppTheme::lightTheme();
    const VelThemeData dark = ed::AppTheme::darkTheme();
    EXPECT_EQ(ed::DVel::border(light), 0xFF000000u);
    EXPECT_EQ(ed::DVel::border(dark), 0xFFFFFFFFu);
    EXPECT_EQ(ed::DVel::card(light), 0xFFFFFFFFu);
    EXPECT_EQ(ed::DVel::card(dark), 0xFF111111u);
    EXPECT_EQ(ed::DVel::accent(light), 0xFF2563EBu);
    EXPECT_EQ(ed::DVel::textPrimary(dark), 0xFFE8E8E8u);
    EXPECT_EQ(qAlpha(ed::DVel::textSecondary(dark)), qRound(0.72 * 255));
    EXPECT_EQ(qAlpha(ed::DVel::textMuted(dark)), qRound(0.55 * 255));
    EXPECT_EQ(ed::DVel::textMuted(dark) & 0x00FFFFFFu, 0x00E8E8E8u);
}

TEST(EditorAppThemeTest, StudioComponentsInsideTheEditorSeeTheBuiltInStudioColours)
{
    auto root = std::make_unique<QWidget>();
    auto* scope = new vl::VelTheme(root.get());
    auto* child = new QWidget(root.get());
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark);
        scope->setData(dark ? ed::AppTheme::darkTheme() : ed::AppTheme::lightTheme());
        // The studio accent of the brightness, not the editor's blue.
        EXPECT_EQ(vl::velAccent(child), dark ? 0xFFE8E8E8u : 0xFF1A1A24u);
        EXPECT_FALSE(vl::VelAspetto::of(child).nuovo);
        EXPECT_EQ(ed::velTextMuted(child), dark ? 0xFF666666u : 0xFF8A8AA0u);
        EXPECT_EQ(ed::DVel::border(child), dark ? 0xFFFFFFFFu : 0xFF000000u);
    }
}

} // namespace

} // namespace editor_app_theme_test
