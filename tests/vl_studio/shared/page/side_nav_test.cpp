#include "pagina_fixture.h"

#include "vel_kit/i18n/s.h"

#include "vl_studio/shared/page/vel_barra_di_sezione.h"
#include "vl_studio/shared/page/vel_side_nav.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QTest>

namespace side_nav_test {

namespace {

using vl::VelSideNav;
using vl::VelSideNavItem;

VelSideNavItem leaf(const QString& id, std::optional<int> count = {}, const QString& sub = {})
{
    return {id, QStringLiteral("dashboard"), QStringLiteral("Voce ") + id, {}, count, sub};
}

std::vector<VelSideNavItem> grouped()
{
    VelSideNavItem inner{QStringLiteral("interno"), QStringLiteral("bank"), QStringLiteral("Interno"),
                         {leaf(QStringLiteral("profondo"))}, {}, {}};
    return {
        leaf(QStringLiteral("primo")),
        {QStringLiteral("gruppo"), QStringLiteral("bank"), QStringLiteral("Conti"),
         {leaf(QStringLiteral("banca")), inner}, {}, {}},
        {QStringLiteral("altro_gruppo"), QStringLiteral("bank"), QStringLiteral("Altro"), {leaf(QStringLiteral("x"))}, {}, {}},
    };
}

QStringList names(QWidget* root, const QString& prefix)
{
    QStringList out;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w->objectName().startsWith(prefix))
            out << w->objectName();
    }
    out.sort();
    return out;
}

class SideNavTest : public PaginaTest {};

TEST_F(SideNavTest, GroupsInTheRailAndInTheFullPanel)
{
    struct Case {
        const char* name;
        bool compact;
        QStringList tiles;
        QStringList separators;
        bool headings;
    };
    const Case cases[] = {
        {"rail", true,
         {QStringLiteral("vel_side_nav_voce_banca"), QStringLiteral("vel_side_nav_voce_interno"),
          QStringLiteral("vel_side_nav_voce_primo"), QStringLiteral("vel_side_nav_voce_x")},
         {QStringLiteral("vel_side_nav_sep_altro_gruppo"), QStringLiteral("vel_side_nav_sep_gruppo")},
         false},
        {"full", false,
         {QStringLiteral("vel_side_nav_voce_altro_gruppo"), QStringLiteral("vel_side_nav_voce_banca"),
          QStringLiteral("vel_side_nav_voce_gruppo"), QStringLiteral("vel_side_nav_voce_interno"),
          QStringLiteral("vel_side_nav_voce_primo"), QStringLiteral("vel_side_nav_voce_x")},
         {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* nav = new VelSideNav(grouped(), QStringLiteral("banca"), c.compact, QStringLiteral("Finanze"), 250);
        window(400, 700, nav);
        // Only one level of children: the inner group is a tile, its child is not drawn.
        EXPECT_EQ(names(nav, QStringLiteral("vel_side_nav_voce_")), c.tiles);
        EXPECT_EQ(names(nav, QStringLiteral("vel_side_nav_sep_")), c.separators);
        auto* heading = nav->findChild<QWidget*>(QStringLiteral("vel_side_nav_voce_gruppo"));
        EXPECT_EQ(heading != nullptr, c.headings);
        if (heading) {
            auto* text = heading->findChild<vl::VelTesto*>();
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->righe(400).value(0), QStringLiteral("CONTI"));
        }
        auto* selected = nav->findChild<vl::VelSideNavTile*>(QStringLiteral("vel_side_nav_voce_banca"));
        EXPECT_TRUE(selected->isSelected());
        EXPECT_TRUE(selected->isChecked()) << "announced as selected";
        EXPECT_EQ(nav->findChild<QWidget*>(QStringLiteral("vel_side_nav_titolo")) != nullptr, !c.compact);
    }
}

TEST_F(SideNavTest, CountsAndSubTexts)
{
    struct Case {
        const char* name;
        std::optional<int> count;
        QString sub;
        QString badge; // empty: none
    };
    const Case cases[] = {
        {"no count", std::nullopt, {}, {}},
        {"zero", 0, {}, {}},
        {"small", 7, QStringLiteral("Da pagare"), QStringLiteral("7")},
        {"large", 150, {}, QStringLiteral("99+")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* nav = new VelSideNav({leaf(QStringLiteral("a"), c.count, c.sub)}, {}, false, QStringLiteral("S"), 260);
        window(400, 500, nav);
        auto* badge = nav->findChild<vl::VelTesto*>(QStringLiteral("vel_side_nav_numero_a"));
        EXPECT_EQ(badge ? badge->text() : QString(), c.badge);
        EXPECT_EQ(nav->findChild<QWidget*>(QStringLiteral("vel_side_nav_sotto_a")) != nullptr, !c.sub.isEmpty());
    }
    EXPECT_EQ(vl::velNavBadgeText(99), QStringLiteral("99"));
    EXPECT_EQ(vl::velNavBadgeText(100), QStringLiteral("99+"));
}

TEST_F(SideNavTest, TapsReportTheirIdAndTheToggleItsWish)
{
    auto* nav = new VelSideNav(grouped(), QStringLiteral("primo"), false, QStringLiteral("Finanze"), 250);
    window(400, 700, nav);
    QStringList picked;
    int toggles = 0;
    QObject::connect(nav, &VelSideNav::selected, [&](const QString& id) { picked << id; });
    QObject::connect(nav, &VelSideNav::toggled, [&] { ++toggles; });
    QTest::mouseClick(nav->findChild<QAbstractButton*>(QStringLiteral("vel_side_nav_voce_banca")), Qt::LeftButton);
    auto* toggle = nav->findChild<QAbstractButton*>(QStringLiteral("vel_side_nav_freccia"));
    EXPECT_EQ(toggle->accessibleName(), vl::S::current().t(QStringLiteral("nav.collapse_menu")));
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(picked, QStringList{QStringLiteral("banca")});
    EXPECT_EQ(toggles, 1);
}

TEST_F(SideNavTest, CollapsingAnimatesWhileTheContentKeepsItsFinalLayout)
{
    velplat::Motion::setReducedMotion(false);
    auto* footer = new QWidget;
    auto* nav = new VelSideNav(grouped(), {}, false, QStringLiteral("Finanze"), 280);
    nav->setFooter(footer);
    window(400, 700, nav);
    EXPECT_TRUE(nav->findChild<QWidget*>(QStringLiteral("vel_side_nav_piede"))->isVisible());
    nav->setCompact(true);
    EXPECT_EQ(nav->targetWidth(), 56);
    // The drawn width starts where it was; the tiles are already rail tiles.
    EXPECT_GT(nav->drawnWidth(), 56);
    auto* tile = nav->findChild<vl::VelSideNavTile*>(QStringLiteral("vel_side_nav_voce_primo"));
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->isCompact());
    EXPECT_FALSE(nav->findChild<QWidget*>(QStringLiteral("vel_side_nav_piede"))->isVisible());
    EXPECT_TRUE(veltest::waitUntil([&] { return nav->width() == 56; }));
}

TEST_F(SideNavTest, TailSlotShowsWhatItHolds)
{
    auto* nav = new VelSideNav(grouped(), {}, false, QStringLiteral("Finanze"), 280);
    vl::VelCodaSlot slot;
    nav->setTailSlot(&slot);
    window(400, 700, nav);
    auto* box = nav->findChild<QWidget*>(QStringLiteral("vel_side_nav_coda"));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isVisible()) << "an empty slot shows nothing";
    auto tail = std::make_unique<QWidget>();
    tail->setObjectName(QStringLiteral("coda_di_prova"));
    slot.metti(tail.get());
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(tail->parentWidget(), box);
    EXPECT_TRUE(tail->isVisible());
    slot.svuota();
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(tail->isVisible());
}

} // namespace

} // namespace side_nav_test
