#include "platform/ui/motion.h"
#include "tests/support/test_support.h"
#include "vel_kit/theme/app_theme.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme.h"
#include "vl_studio/shared/text/vel_testo.h"
#include "vl_studio/shared/empty_states/vel_sagome.h"
#include "vl_studio/shared/empty_states/vel_stato_vuoto.h"

#include <QLayout>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace stato_vuoto_test {

namespace {

using vl::VelStatoVuoto;
using vl::VelStatoVuotoDati;

class VuotiTest : public ::testing::Test {
protected:
    void SetUp() override { vl::setVelIconFolder(QStringLiteral(VEL_SOURCE_ASSETS) + QStringLiteral("/icons")); }
    void TearDown() override
    {
        vl::setVelIconFolder({});
        velplat::Motion::setReducedMotion(false);
        vl::VelTheme::application()->setData(vl::AppTheme::lightTheme());
    }
};

VelStatoVuotoDati base()
{
    VelStatoVuotoDati d;
    d.icona = QStringLiteral("inventory");
    d.titolo = QStringLiteral("Nessun ordine");
    d.testo = QStringLiteral("Gli ordini ai fornitori compariranno qui.");
    return d;
}

TEST_F(VuotiTest, ActionButtonNeedsBothLabelAndAction)
{
    struct Case {
        const char* name;
        std::optional<QString> label;
        bool action;
        QString icon;
        bool button;
        QString shownIcon;
    };
    const Case cases[] = {
        {"label without action", QStringLiteral("Aggiungi"), false, {}, false, {}},
        {"action without label", std::nullopt, true, {}, false, {}},
        {"both, default icon", QStringLiteral("Aggiungi"), true, QStringLiteral("arrow_forward"), true,
         QStringLiteral("arrow_forward")},
        {"both, own icon", QStringLiteral("Aggiungi"), true, QStringLiteral("add"), true, QStringLiteral("add")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int pressed = 0;
        VelStatoVuotoDati d = base();
        d.etichettaAzione = c.label;
        if (c.action)
            d.onAzione = [&] { ++pressed; };
        if (!c.icon.isEmpty())
            d.iconaAzione = c.icon;
        VelStatoVuoto empty(d);
        empty.resize(400, 600);
        empty.show();
        auto* button = empty.findChild<vl::VelTastoStatoVuoto*>(QStringLiteral("vel_stato_vuoto_tasto"));
        ASSERT_EQ(button != nullptr, c.button);
        if (button) {
            EXPECT_EQ(button->iconName(), c.shownIcon);
            EXPECT_EQ(button->accessibleName(), *c.label);
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_EQ(pressed, 1);
        }
    }
}

TEST_F(VuotiTest, StepsAreNumberedFromOne)
{
    VelStatoVuotoDati d = base();
    d.passi = {QStringLiteral("Apri il catalogo"), QStringLiteral("Scegli"), QStringLiteral("Ordina")};
    VelStatoVuoto empty(d);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(empty.findChild<QWidget*>(QStringLiteral("vel_stato_vuoto_passo_") + QString::number(i)));
    EXPECT_FALSE(empty.findChild<QWidget*>(QStringLiteral("vel_stato_vuoto_passo_4")));
}

TEST_F(VuotiTest, CompactChangesOnlyTheVerticalSpace)
{
    struct Case {
        bool compatto;
        int space;
    };
    for (const Case& c : {Case{false, 40}, Case{true, 20}}) {
        VelStatoVuotoDati d = base();
        d.compatto = c.compatto;
        VelStatoVuoto empty(d);
        EXPECT_EQ(empty.spazioVerticale(), c.space);
        const QMargins margins = empty.widget()->layout()->contentsMargins();
        EXPECT_EQ(margins, QMargins(24, c.space, 24, c.space));
    }
}

TEST_F(VuotiTest, TextScaleNeverClipsTheTitle)
{
    for (double scale : {1.15, 2.0}) {
        SCOPED_TRACE(scale);
        vl::VelTheme::application()->setTextScale(scale);
        VelStatoVuoto empty(base());
        empty.resize(400, 800);
        empty.show();
        QCoreApplication::processEvents();
        auto* title = empty.findChild<vl::VelTesto*>(QStringLiteral("vel_stato_vuoto_titolo"));
        ASSERT_NE(title, nullptr);
        EXPECT_FALSE(title->isElided());
        EXPECT_GE(title->height(), title->heightForWidth(title->width()));
    }
    vl::VelTheme::application()->setTextScale(1.0);
}

TEST_F(VuotiTest, HaloBreathesFourPassesThenRestsAndRestartsOnThemeChange)
{
    VelStatoVuoto empty(base());
    empty.resize(400, 600);
    empty.show();
    vl::VelAlone* halo = empty.alone();
    EXPECT_TRUE(halo->isBreathing());
    EXPECT_TRUE(veltest::waitUntil([&] { return halo->respiro() > 0.5; }));
    EXPECT_GT(halo->outerDiameter(), 84);
    EXPECT_LT(halo->outerOpacity(), 0.10);
    EXPECT_TRUE(veltest::waitUntil([&] { return !halo->isBreathing(); }, std::chrono::seconds(15)));
    EXPECT_EQ(halo->respiro(), 0);
    vl::VelTheme::application()->setData(vl::AppTheme::darkTheme());
    EXPECT_TRUE(halo->isBreathing());
}

TEST_F(VuotiTest, ReducedMotionKeepsTheHaloAndSkeletonStill)
{
    velplat::Motion::setReducedMotion(true);
    VelStatoVuoto empty(base());
    empty.show();
    EXPECT_FALSE(empty.alone()->isBreathing());
    EXPECT_EQ(empty.alone()->outerDiameter(), 84);
    EXPECT_DOUBLE_EQ(empty.alone()->outerOpacity(), 0.10);

    vl::VelSagome skeleton(4, true);
    EXPECT_FALSE(skeleton.isPulsing());
    EXPECT_EQ(skeleton.opacita(), 1.0);
    velplat::Motion::setReducedMotion(false);
    EXPECT_TRUE(skeleton.isPulsing()) << "motion allowed again: a new pulse";
    EXPECT_TRUE(veltest::waitUntil([&] { return skeleton.opacita() < 0.9; }));
    velplat::Motion::setReducedMotion(true);
    EXPECT_FALSE(skeleton.isPulsing());
    EXPECT_EQ(skeleton.opacita(), 1.0);
}

TEST_F(VuotiTest, SkeletonRowsCycleTheirWidths)
{
    const double expected[] = {0.62, 0.48, 0.70, 0.55, 0.62};
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(vl::VelSagome::frazione(i), expected[i]) << i;
    vl::VelSagome skeleton(5, false);
    EXPECT_EQ(skeleton.sizeHint().height(), 2 * 16 + 5 * 60);
    EXPECT_EQ(skeleton.objectName(), QStringLiteral("vel_sagome"));
    EXPECT_FALSE(skeleton.accessibleName().isEmpty());
}

} // namespace

} // namespace stato_vuoto_test
