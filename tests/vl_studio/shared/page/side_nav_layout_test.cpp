#include "pagina_fixture.h"

#include "vl_studio/shared/page/left_nav_width_notifier.h"
#include "vl_studio/shared/page/vel_barra_di_sezione.h"
#include "vl_studio/shared/page/vel_linea_barra.h"
#include "vl_studio/shared/page/vel_pillole_sezione.h"
#include "vl_studio/shared/page/vel_side_nav.h"
#include "vl_studio/shared/page/vel_side_nav_layout.h"

#include <QLabel>
#include <QTest>

namespace side_nav_layout_test {

namespace {

using vl::VelDisposizioneSezione;
using vl::VelSideNavItem;
using vl::VelSideNavLayout;

std::vector<VelSideNavItem> items()
{
    return {
        {QStringLiteral("panoramica"), QStringLiteral("dashboard"), QStringLiteral("Panoramica"), {}, {}, {}},
        {QStringLiteral("ordini"), QStringLiteral("inventory"), QStringLiteral("Ordini"), {}, 3, {}},
        {QStringLiteral("conti"), QStringLiteral("bank"), QStringLiteral("Conti"),
         {{QStringLiteral("banca"), QStringLiteral("bank"), QStringLiteral("Banca"), {}, {}, {}},
          {QStringLiteral("cassa"), QStringLiteral("bank"), QStringLiteral("Cassa"), {}, {}, {}}},
         {}, {}},
    };
}

struct Harness {
    VelSideNavLayout* layout;
    std::vector<QString> picked;
};

class SideNavLayoutTest : public PaginaTest {
protected:
    VelSideNavLayout* make(int width, int height, const QString& selected = QStringLiteral("panoramica"))
    {
        auto* layout = new VelSideNavLayout(
            container(), items(), selected, [this](const QString& id) { m_picked.push_back(id); },
            new QLabel(QStringLiteral("contenuto")), QStringLiteral("Finanze"));
        window(width, height, layout);
        settle();
        return layout;
    }
    std::vector<QString> m_picked;
};

TEST(SideNavLayoutRules, ArrangementFollowsWindowAndWidth)
{
    struct Case {
        const char* name;
        QSize window;
        int width;
        VelDisposizioneSezione expected;
    };
    const Case cases[] = {
        {"579 wide: overlay", {1200, 800}, 579, VelDisposizioneSezione::sovrapposta},
        {"580 wide: docked", {1200, 800}, 580, VelDisposizioneSezione::affiancata},
        {"wide desktop", {1400, 900}, 1200, VelDisposizioneSezione::affiancata},
        {"tablet portrait never docks", {800, 1200}, 800, VelDisposizioneSezione::sovrapposta},
        {"shorter side below 600: pills even on a desktop", {1400, 599}, 1400, VelDisposizioneSezione::telefono},
        {"phone", {390, 844}, 390, VelDisposizioneSezione::telefono},
        {"shorter side exactly 600 is not a phone", {1000, 600}, 1000, VelDisposizioneSezione::affiancata},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VelSideNavLayout::disposizionePer(c.window, c.width), c.expected);
    }
}

TEST(SideNavLayoutRules, DockedWidthLeavesRoomForTheContent)
{
    struct Case {
        double stored;
        int layoutWidth;
        int expected;
    };
    const Case cases[] = {
        {400, 700, 340},   // 700 − 360
        {250, 1200, 250},
        {420, 1200, 420},
        {400, 560, 220},   // never below 220
        {300, 1000, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layoutWidth);
        EXPECT_EQ(VelSideNavLayout::larghezzaAffiancata(c.stored, c.layoutWidth), c.expected);
    }
}

TEST_F(SideNavLayoutTest, FirstStartShowsTheCollapsedRail)
{
    VelSideNavLayout* layout = make(1200, 800);
    EXPECT_EQ(layout->disposizione(), VelDisposizioneSezione::affiancata);
    auto* nav = layout->findChild<vl::VelSideNav*>(QStringLiteral("vel_side_nav_barra"));
    ASSERT_NE(nav, nullptr);
    EXPECT_TRUE(nav->isCompact());
    EXPECT_EQ(nav->width(), 56);
    auto* content = layout->findChild<QWidget*>(QStringLiteral("vel_side_nav_contenuto"));
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->x(), 56);
    EXPECT_FALSE(layout->findChild<QWidget*>(QStringLiteral("barra_sezione_linea"))->isVisible());
    EXPECT_FALSE(layout->findChild<QWidget*>(QStringLiteral("vel_side_nav_titolo"))) << "no title in the rail";
}

TEST_F(SideNavLayoutTest, OpeningDockedCollapsesTheMainMenuAndExpandingTheMenuCollapsesIt)
{
    int mainCollapsed = 0;
    vl::setMainNavCollapser([&](velplat::ProviderContainer&) { ++mainCollapsed; });
    VelSideNavLayout* layout = make(1200, 800);
    auto* toggle = layout->findChild<QAbstractButton*>(QStringLiteral("vel_side_nav_freccia"));
    ASSERT_NE(toggle, nullptr);
    QTest::mouseClick(toggle, Qt::LeftButton);
    settle();
    EXPECT_TRUE(layout->isOpen());
    EXPECT_EQ(mainCollapsed, 1);
    EXPECT_EQ(vl::RareveDcopedPrefs::getBool(vl::kPrefSectionNavCollapsed), false);
    auto* nav = layout->nav();
    EXPECT_EQ(nav->width(), 250);
    EXPECT_TRUE(layout->findChild<QWidget*>(QStringLiteral("barra_sezione_linea"))->isVisible());
    EXPECT_TRUE(layout->barra()->barOpen());

    // The shell expanding its menu sets the shared flag: the docked navigation folds.
    container().readNotifier(vl::sectionNavCollapsedProvider).set(true);
    settle();
    EXPECT_FALSE(layout->isOpen());
    EXPECT_EQ(nav->width(), 56);
    EXPECT_FALSE(layout->barra()->barOpen());
}

TEST_F(SideNavLayoutTest, StoredWidthIsDrawnWithinTheRoomLeft)
{
    vl::RareveDcopedPrefs::setBool(vl::kPrefSectionNavCollapsed, false);
    vl::RareveDcopedPrefs::setDouble(QStringLiteral("left_nav_width_Finanze"), 400);
    VelSideNavLayout* layout = make(700, 650);
    EXPECT_EQ(layout->nav()->width(), 340);
    EXPECT_EQ(container().read(vl::leftNavWidthProvider(QStringLiteral("Finanze"))), 400);
}

TEST_F(SideNavLayoutTest, DragEdgeResizesClampsAndResets)
{
    vl::RareveDcopedPrefs::setBool(vl::kPrefSectionNavCollapsed, false);
    VelSideNavLayout* layout = make(1400, 800);
    auto* edge = layout->findChild<vl::VelLineaBarra*>(QStringLiteral("barra_sezione_linea"));
    ASSERT_NE(edge, nullptr);
    QTest::mousePress(edge, Qt::LeftButton, {}, QPoint(4, 100));
    QTest::mouseMove(edge, QPoint(64, 100));
    QTest::mouseRelease(edge, Qt::LeftButton, {}, QPoint(64, 100));
    settle();
    EXPECT_EQ(layout->nav()->width(), 310);
    EXPECT_EQ(vl::RareveDcopedPrefs::getDouble(QStringLiteral("left_nav_width_Finanze")), 310);

    // Arrow keys move by 10 up to the maximum.
    edge->setFocus();
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(edge, Qt::Key_Right);
    settle();
    EXPECT_EQ(layout->nav()->width(), 420);
    QTest::keyClick(edge, Qt::Key_Left);
    settle();
    EXPECT_EQ(layout->nav()->width(), 410);

    QTest::mouseDClick(edge, Qt::LeftButton, {}, QPoint(4, 100));
    settle();
    EXPECT_EQ(layout->nav()->width(), 250);
    EXPECT_EQ(vl::RareveDcopedPrefs::getDouble(QStringLiteral("left_nav_width_Finanze")), 250);
}

TEST_F(SideNavLayoutTest, OverlayOpensOverAVeilAndClosesOnPick)
{
    VelSideNavLayout* layout = make(800, 1100); // a tablet in portrait
    EXPECT_EQ(layout->disposizione(), VelDisposizioneSezione::sovrapposta);
    auto* content = layout->findChild<QWidget*>(QStringLiteral("vel_side_nav_contenuto"));
    EXPECT_EQ(content->x(), 56);
    QTest::mouseClick(layout->findChild<QAbstractButton*>(QStringLiteral("vel_side_nav_freccia")), Qt::LeftButton);
    settle();
    auto* veil = layout->findChild<QWidget*>(QStringLiteral("vel_side_panel_velo"));
    ASSERT_NE(veil, nullptr);
    EXPECT_TRUE(veil->isVisible());
    EXPECT_EQ(layout->nav()->width(), 250);
    EXPECT_EQ(content->x(), 56) << "the content stays where it is under the overlay";

    auto* tile = layout->findChild<QAbstractButton*>(QStringLiteral("vel_side_nav_voce_ordini"));
    ASSERT_NE(tile, nullptr);
    QTest::mouseClick(tile, Qt::LeftButton);
    settle();
    EXPECT_EQ(m_picked, std::vector<QString>{QStringLiteral("ordini")});
    EXPECT_FALSE(layout->isOpen());
    EXPECT_FALSE(veil->isVisible());
    EXPECT_FALSE(vl::RareveDcopedPrefs::getBool(vl::kPrefSectionNavCollapsed).has_value()) << "overlay is not stored";

    // A press on the veil closes it too.
    layout->apri(true);
    settle();
    QTest::mouseClick(veil, Qt::LeftButton, {}, QPoint(400, 300));
    settle();
    EXPECT_FALSE(layout->isOpen());
    EXPECT_EQ(m_picked.size(), 1u);
}

TEST_F(SideNavLayoutTest, PhoneShowsLeafPillsThatReportNewSelections)
{
    VelSideNavLayout* layout = make(390, 844, QStringLiteral("ordini"));
    EXPECT_EQ(layout->disposizione(), VelDisposizioneSezione::telefono);
    EXPECT_FALSE(layout->nav()->isVisible());
    auto* pills = layout->findChild<vl::VelPilloleSezione*>(QStringLiteral("vel_pillole_sezione"));
    ASSERT_NE(pills, nullptr);
    EXPECT_TRUE(pills->isVisible());
    QStringList ids;
    for (vl::VelPillola* pill : pills->pillole())
        ids << pill->item().id;
    EXPECT_EQ(ids, (QStringList{QStringLiteral("panoramica"), QStringLiteral("ordini"), QStringLiteral("banca"),
                                QStringLiteral("cassa")}));

    QTest::mouseClick(pills->findChild<QAbstractButton*>(QStringLiteral("vel_side_nav_voce_ordini")), Qt::LeftButton);
    EXPECT_TRUE(m_picked.empty()) << "the selected pill does nothing";
    QTest::mouseClick(pills->findChild<QAbstractButton*>(QStringLiteral("vel_side_nav_voce_cassa")), Qt::LeftButton);
    EXPECT_EQ(m_picked, std::vector<QString>{QStringLiteral("cassa")});
    auto* cassa = pills->findChild<vl::VelPillola*>(QStringLiteral("vel_side_nav_voce_cassa"));
    EXPECT_FALSE(cassa->isSelected()) << "the selection moves only when the page passes it back";
    layout->setSelectedId(QStringLiteral("cassa"));
    EXPECT_TRUE(cassa->isSelected());

    // While a header shows the pills, the layout's own row hides.
    layout->pillsInHeader()->set(true);
    settle();
    EXPECT_FALSE(pills->isVisible());
}

} // namespace

} // namespace side_nav_layout_test
