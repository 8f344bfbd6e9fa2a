#include "vel_kit/theme/app_theme.h"
#include "vel_kit/theme/vel_aspetto_nuovo.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace vel_aspetto_nuovo_test {

namespace {

using vl::AppTheme;
using vl::VelAspetto;
using vl::VelThemeData;

class VelAspettoTest : public ::testing::Test {
protected:
    void TearDown() override { vl::VelTheme::application()->setData(AppTheme::lightTheme()); }
};

TEST_F(VelAspettoTest, NewLookReplacesTheAccentAndKeepsTheRest)
{
    struct Case {
        const char* name;
        VelThemeData base;
        QRgb accent;
        QRgb background;
    };
    VelThemeData editorLike = AppTheme::darkTheme();
    editorLike.palette.reset();
    const Case cases[] = {
        {"light", AppTheme::lightTheme(), 0xFF2563EB, 0xFFF5F5F7},
        {"dark", AppTheme::darkTheme(), 0xFF5B8DFF, 0xFF050505},
        {"theme without palette", editorLike, 0xFF5B8DFF, 0xFF050505},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VelThemeData t = vl::temaAspettoNuovo(c.base);
        EXPECT_EQ(vl::velAccent(t), c.accent);
        EXPECT_EQ(vl::velBackground(t), c.background);
        EXPECT_EQ(t.scheme.primary, c.accent);
        EXPECT_EQ(t.scheme.onPrimary, 0xFFFFFFFFu);
        EXPECT_TRUE(VelAspetto::of(t).nuovo);
        ASSERT_TRUE(t.palette.has_value());
        // Only the accent slot differs from the palette in force before.
        vl::VelPalette expected = c.base.paletteInForce();
        expected.accent = c.accent;
        EXPECT_EQ(*t.palette, expected);
        EXPECT_TRUE(t.filledButton.pill);
        EXPECT_TRUE(t.outlinedButton.pill);
        EXPECT_EQ(t.field.restingWidth, 0);
        EXPECT_EQ(t.field.focusedColor, c.accent);
        EXPECT_EQ(t.dialog.radius, 20);
        // Untouched parts keep the base values.
        EXPECT_EQ(t.card, c.base.card);
        EXPECT_EQ(t.iconButton, c.base.iconButton);
    }
}

TEST_F(VelAspettoTest, DisabledFilledButtonUsesBorderAndMutedText)
{
    for (const VelThemeData& base : {AppTheme::lightTheme(), AppTheme::darkTheme()}) {
        const VelThemeData t = vl::temaAspettoNuovo(base);
        EXPECT_EQ(t.filledButton.disabledBackground, vl::velBorder(base));
        EXPECT_EQ(t.filledButton.disabledForeground, vl::velTextMuted(base));
        EXPECT_EQ(t.filledButton.foreground, 0xFFFFFFFFu);
    }
}

TEST_F(VelAspettoTest, LookSwitchesInTheMiddleAndIsOffWithoutExtension)
{
    const VelAspetto off = VelAspetto::spento();
    const VelAspetto on = VelAspetto::acceso();
    EXPECT_FALSE(off.lerp(&on, 0.49).nuovo);
    EXPECT_TRUE(off.lerp(&on, 0.5).nuovo);
    EXPECT_FALSE(off.lerp(nullptr, 0.9).nuovo);
    EXPECT_FALSE(VelAspetto::of(AppTheme::lightTheme()).nuovo);
    QWidget plain;
    EXPECT_FALSE(VelAspetto::of(&plain).nuovo);
}

TEST_F(VelAspettoTest, WrapperGivesItsSubtreeTheNewLookAndFollowsTheThemeAbove)
{
    QWidget root;
    auto* outer = new vl::VelAspettoNuovo(nullptr, &root);
    auto* label = new QLabel(QStringLiteral("x"));
    auto* inner = new vl::VelAspettoNuovo(label);
    outer->setChild(inner);

    EXPECT_FALSE(VelAspetto::of(&root).nuovo);
    EXPECT_TRUE(VelAspetto::of(label).nuovo);
    EXPECT_EQ(vl::velAccent(label), 0xFF2563EBu);
    // The nested wrapper does not derive a second time.
    EXPECT_EQ(vl::VelTheme::of(label)->data(), outer->scope()->data());

    vl::VelTheme::application()->setData(AppTheme::darkTheme());
    EXPECT_EQ(vl::velAccent(label), 0xFF5B8DFFu);
    EXPECT_EQ(vl::velBackground(label), 0xFF050505u);
    EXPECT_EQ(vl::velAccent(&root), 0xFFE8E8E8u);
}

} // namespace

} // namespace vel_aspetto_nuovo_test
