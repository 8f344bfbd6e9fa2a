#include "platform/ui/motion.h"
#include "tests/support/test_support.h"
#include "vel_kit/theme/app_theme.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"

#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>

namespace vel_theme_scope_test {

namespace {

using namespace std::chrono_literals;
using vl::AppTheme;
using vl::VelTheme;

class VelThemeScopeTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        velplat::Motion::setReducedMotion(false);
        VelTheme::application()->setData(AppTheme::lightTheme());
        VelTheme::application()->setTextScale(1.0);
    }
};

TEST_F(VelThemeScopeTest, WidgetsFindTheNearestScopeElseTheApplications)
{
    QWidget root;
    auto* section = new QWidget(&root);
    auto* leaf = new QWidget(section);
    EXPECT_EQ(VelTheme::of(leaf), VelTheme::application());
    EXPECT_EQ(VelTheme::of(nullptr), VelTheme::application());

    auto* scope = new VelTheme(section);
    scope->setData(AppTheme::darkTheme());
    EXPECT_EQ(VelTheme::of(leaf), scope);
    EXPECT_EQ(VelTheme::of(section), scope);
    EXPECT_EQ(VelTheme::of(&root), VelTheme::application());
    EXPECT_EQ(vl::velSurface(leaf), 0xFF111111u);
    EXPECT_EQ(vl::velSurface(&root), 0xFFFFFFFFu);
}

TEST_F(VelThemeScopeTest, LinkedWidgetsHearTheirScopeAndMoveWithTheirParent)
{
    QWidget root;
    auto* dark = new QWidget(&root);
    auto* scope = new VelTheme(dark);
    auto* leaf = new QWidget(&root);
    int refreshes = 0;
    new vl::VelThemeLink(leaf, [&refreshes] { ++refreshes; });

    VelTheme::application()->setData(AppTheme::darkTheme());
    EXPECT_EQ(refreshes, 1);
    scope->setData(AppTheme::darkTheme());
    EXPECT_EQ(refreshes, 1) << "a scope the widget is not under";

    leaf->setParent(dark);
    EXPECT_EQ(refreshes, 2) << "moving under another scope refreshes";
    scope->setData(AppTheme::lightTheme());
    EXPECT_EQ(refreshes, 3);
    VelTheme::application()->setData(AppTheme::lightTheme());
    EXPECT_EQ(refreshes, 3);
}

TEST_F(VelThemeScopeTest, ChangeIsInstantWithReducedMotion)
{
    velplat::Motion::setReducedMotion(true);
    VelTheme* app = VelTheme::application();
    QSignalSpy changes(app, &VelTheme::changed);
    app->animateTo(AppTheme::darkTheme(), 280ms);
    EXPECT_FALSE(app->isAnimating());
    EXPECT_EQ(app->data(), AppTheme::darkTheme());
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(VelThemeScopeTest, ChangeAnimatesThroughIntermediateColoursToTheTarget)
{
    QWidget host;
    auto* scope = new VelTheme(&host);
    std::vector<QRgb> backgrounds;
    QObject::connect(scope, &VelTheme::changed, scope,
                     [&backgrounds, scope] { backgrounds.push_back(vl::velBackground(scope->data())); });
    scope->animateTo(AppTheme::darkTheme(), 120ms);
    EXPECT_TRUE(scope->isAnimating());
    ASSERT_TRUE(veltest::waitUntil([scope] { return !scope->isAnimating(); }));
    EXPECT_EQ(scope->data(), AppTheme::darkTheme());
    const bool sawBetween = std::any_of(backgrounds.begin(), backgrounds.end(), [](QRgb c) {
        return qRed(c) > 0x05 && qRed(c) < 0xF5;
    });
    EXPECT_TRUE(sawBetween);
}

TEST_F(VelThemeScopeTest, FontsAreInterScaledByTheTextScale)
{
    VelTheme* app = VelTheme::application();
    EXPECT_EQ(app->font(14).family(), QStringLiteral("Inter"));
    EXPECT_EQ(app->font(14).pixelSize(), 14);
    app->setTextScale(1.5);
    EXPECT_EQ(app->font(14, QFont::DemiBold).pixelSize(), 21);
    EXPECT_EQ(app->font(14, QFont::DemiBold).weight(), QFont::DemiBold);
}

TEST_F(VelThemeScopeTest, FollowingScopeTracksItsSourceThroughItsDerivation)
{
    QWidget host;
    auto* follower = new VelTheme(&host);
    follower->follow(VelTheme::application(), [](const vl::VelThemeData& above) {
        vl::VelThemeData d = above;
        d.divider = 0xFF123456;
        return d;
    });
    EXPECT_EQ(follower->data().divider, 0xFF123456u);
    VelTheme::application()->setData(AppTheme::darkTheme());
    VelTheme::application()->setTextScale(1.2);
    EXPECT_TRUE(follower->data().isDark());
    EXPECT_EQ(follower->data().divider, 0xFF123456u);
    EXPECT_DOUBLE_EQ(follower->textScale(), 1.2);
}

} // namespace

} // namespace vel_theme_scope_test
