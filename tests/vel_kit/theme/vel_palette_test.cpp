#include "vel_kit/theme/app_theme.h"
#include "vel_kit/theme/vel_aspetto_nuovo.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_palette.h"

#include <gtest/gtest.h>

namespace vel_palette_test {

namespace {

using vl::AppTheme;
using vl::VelPalette;
using vl::VelThemeData;

TEST(VelPaletteTest, GettersReturnThePaletteOfEachBrightness)
{
    using Getter = QRgb (*)(const VelThemeData&);
    struct Case {
        const char* slot;
        Getter getter;
        QRgb dark;
        QRgb light;
    };
    const Case cases[] = {
        {"background", vl::velBackground, 0xFF050505, 0xFFF5F5F7},
        {"surface", vl::velSurface, 0xFF111111, 0xFFFFFFFF},
        {"surfaceVariant", vl::velSurfaceVariant, 0xFF1A1A1A, 0xFFF0F0F2},
        {"card", vl::velCard, 0xFF0D0D0D, 0xFFFFFFFF},
        {"border", vl::velBorder, 0xFF222222, 0xFFE0E0E4},
        {"borderLight", vl::velBorderLight, 0xFF333333, 0xFFD0D0D5},
        {"textPrimary", vl::velTextPrimary, 0xFFE8E8E8, 0xFF1A1A24},
        {"textSecondary", vl::velTextSecondary, 0xFF999999, 0xFF5A5A70},
        {"textMuted", vl::velTextMuted, 0xFF888888, 0xFF6A6A7C},
        {"accent", vl::velAccent, 0xFFE8E8E8, 0xFF1A1A24},
    };
    const VelThemeData dark = AppTheme::darkTheme();
    const VelThemeData light = AppTheme::lightTheme();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(c.getter(dark), c.dark);
        EXPECT_EQ(c.getter(light), c.light);
    }
    EXPECT_EQ(VelPalette::dark().accentSecondary, 0xFF999999u);
    EXPECT_EQ(VelPalette::light().accentSecondary, 0xFF5A5A70u);
}

TEST(VelPaletteTest, ThemeWithoutPaletteUsesTheBuiltInSetOfItsBrightness)
{
    VelThemeData bare = AppTheme::darkTheme();
    bare.palette.reset();
    EXPECT_EQ(vl::velSurface(bare), 0xFF111111u);
    bare.scheme.dark = false;
    EXPECT_EQ(vl::velSurface(bare), 0xFFFFFFFFu);
}

TEST(VelPaletteTest, LerpInterpolatesEverySlotAndKeepsItselfWithoutAnother)
{
    const VelPalette& dark = VelPalette::dark();
    const VelPalette& light = VelPalette::light();
    EXPECT_EQ(dark.lerp(&light, 0.0), dark);
    EXPECT_EQ(dark.lerp(&light, 1.0), light);
    EXPECT_EQ(dark.lerp(nullptr, 0.7), dark);
    const VelPalette middle = dark.lerp(&light, 0.5);
    // 0x05 .. 0xF5: halfway is 0x7D; alpha stays opaque.
    EXPECT_EQ(middle.background, qRgba(0x7D, 0x7D, 0x7E, 0xFF));
    EXPECT_EQ(vl::lerpRgb(0x00000000, 0xFFFFFFFF, 0.5), qRgba(0x80, 0x80, 0x80, 0x80));
}

TEST(VelPaletteTest, OnAccentAndOnColorFollowTheLookAndTheColoursBrightness)
{
    const VelThemeData dark = AppTheme::darkTheme();
    const VelThemeData light = AppTheme::lightTheme();
    const VelThemeData darkNew = vl::temaAspettoNuovo(dark);
    EXPECT_EQ(vl::velOnAccent(dark), 0xFF050505u);
    EXPECT_EQ(vl::velOnAccent(darkNew), 0xFFFFFFFFu);

    struct Case {
        const char* name;
        const VelThemeData& theme;
        QRgb colour;
        QRgb expected;
    };
    const Case cases[] = {
        {"dark accent is light yet gets on-accent", dark, 0xFFE8E8E8, 0xFF050505},
        {"light grey where the accent differs", light, 0xFFE8E8E8, 0xFF1A1A24},
        {"near black", light, 0xFF050505, 0xFFFFFFFF},
        {"near black in the dark theme", dark, 0xFF050505, 0xFFFFFFFF},
        {"light accent itself", light, 0xFF1A1A24, 0xFFF5F5F7},
        {"new-look accent", darkNew, 0xFF5B8DFF, 0xFFFFFFFF},
        {"white", dark, 0xFFFFFFFF, 0xFF1A1A24},
        {"amber counts as light", dark, 0xFFF59E0B, 0xFF1A1A24},
        {"blue counts as dark", dark, 0xFF3B82F6, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vl::velOnColor(c.theme, c.colour), c.expected);
    }
}

TEST(VelPaletteTest, SwitchedOnColourIsTheAccentOrTheNewLookGreen)
{
    EXPECT_EQ(vl::velAcceso(AppTheme::darkTheme()), 0xFFE8E8E8u);
    EXPECT_EQ(vl::velAcceso(vl::temaAspettoNuovo(AppTheme::darkTheme())), 0xFF30D158u);
    EXPECT_EQ(vl::velAcceso(vl::temaAspettoNuovo(AppTheme::lightTheme())), 0xFF34C759u);
}

} // namespace

} // namespace vel_palette_test
