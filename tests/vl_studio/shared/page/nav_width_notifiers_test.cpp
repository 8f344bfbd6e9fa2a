#include "pagina_fixture.h"

#include "vl_studio/shared/page/left_nav_width_notifier.h"
#include "vl_studio/shared/page/right_panel_width_notifier.h"

#include <optional>

namespace nav_width_notifiers_test {

namespace {

using vl::RareveDcopedPrefs;

TEST_F(PaginaTest, SectionWidthStartsAtStoredValueClampedOrAtDefault)
{
    struct Case {
        const char* name;
        std::optional<double> stored;
        double expected;
    };
    const Case cases[] = {
        {"nothing stored", std::nullopt, 250},
        {"in range", 300, 300},
        {"below range", 100, 220},
        {"above range", 900, 420},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_prefs->clear();
        m_container.reset();
        if (c.stored)
            RareveDcopedPrefs::setDouble(QStringLiteral("left_nav_width_Finanze"), *c.stored);
        EXPECT_EQ(container().read(vl::leftNavWidthProvider(QStringLiteral("Finanze"))), c.expected);
        // An out-of-range stored value stays as it is until the next change.
        EXPECT_EQ(RareveDcopedPrefs::getDouble(QStringLiteral("left_nav_width_Finanze")), c.stored);
    }
}

TEST_F(PaginaTest, ResizeClampsAndStoresOnlyChanges)
{
    auto& width = container().readNotifier(vl::leftNavWidthProvider(QStringLiteral("Magazzino")));
    const QString key = QStringLiteral("left_nav_width_Magazzino");
    struct Step {
        double distance;
        double width;
        std::optional<double> stored;
    };
    const Step steps[] = {
        {30, 280, 280},
        {-100, 220, 220},  // clamped at the minimum
        {-50, 220, 220},   // past the limit: nothing changes
        {500, 420, 420},   // clamped at the maximum
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.distance);
        m_prefs->remove(RareveDcopedPrefs::scopedKey(key));
        const double before = width.larghezza();
        width.resize(s.distance);
        EXPECT_EQ(width.larghezza(), s.width);
        if (before == s.width)
            EXPECT_FALSE(RareveDcopedPrefs::getDouble(key).has_value()) << "an unchanged width is not stored";
        else
            EXPECT_EQ(RareveDcopedPrefs::getDouble(key), s.stored);
    }
}

TEST_F(PaginaTest, ReimpostaBringsEachWidthBackToItsStart)
{
    struct Case {
        const char* name;
        const velplat::NotifierProvider<vl::LeftNavWidthNotifier>* provider;
        QString key;
        double stored;
        double start;
        double min;
        double max;
    };
    const Case cases[] = {
        {"section", &vl::leftNavWidthProvider(QStringLiteral("Negozio")), QStringLiteral("left_nav_width_Negozio"), 400,
         250, 220, 420},
        {"main menu", &vl::mainNavWidthProvider, QStringLiteral("left_nav_width_menu_principale"), 300, 230, 200, 320},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RareveDcopedPrefs::setDouble(c.key, c.stored);
        auto& width = container().readNotifier(*c.provider);
        EXPECT_EQ(width.larghezza(), c.stored);
        EXPECT_EQ(width.minima(), c.min);
        EXPECT_EQ(width.massima(), c.max);
        width.reimposta();
        EXPECT_EQ(width.larghezza(), c.start);
        EXPECT_EQ(RareveDcopedPrefs::getDouble(c.key), c.start);
    }
}

TEST_F(PaginaTest, EachSectionTitleKeepsItsOwnWidth)
{
    container().readNotifier(vl::leftNavWidthProvider(QStringLiteral("Finanze"))).resize(40);
    EXPECT_EQ(container().read(vl::leftNavWidthProvider(QStringLiteral("Finanze"))), 290);
    EXPECT_EQ(container().read(vl::leftNavWidthProvider(QStringLiteral("Finance"))), 250);
}

TEST_F(PaginaTest, SectionNavCollapsedDefaultsToTrueAndStoresChanges)
{
    EXPECT_TRUE(container().read(vl::sectionNavCollapsedProvider));
    auto& collapsed = container().readNotifier(vl::sectionNavCollapsedProvider);
    collapsed.set(true);
    EXPECT_FALSE(RareveDcopedPrefs::getBool(vl::kPrefSectionNavCollapsed).has_value()) << "unchanged: not stored";
    collapsed.set(false);
    EXPECT_FALSE(container().read(vl::sectionNavCollapsedProvider));
    EXPECT_EQ(RareveDcopedPrefs::getBool(vl::kPrefSectionNavCollapsed), false);

    // A later start reads the stored choice.
    m_container.reset();
    EXPECT_FALSE(container().read(vl::sectionNavCollapsedProvider));
}

TEST_F(PaginaTest, RightPanelWidthMovesAgainstTheDrag)
{
    struct Case {
        const char* name;
        std::optional<double> stored;
        double start;
        double drag;
        double after;
    };
    const Case cases[] = {
        {"default, dragged right narrows", std::nullopt, 360, 50, 310},
        {"dragged left widens", std::nullopt, 360, -40, 400},
        {"stored 900 is used as 600", 900, 600, 0, 600},
        {"past the minimum clamps", 240, 240, 100, 220},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_prefs->clear();
        m_container.reset();
        if (c.stored)
            RareveDcopedPrefs::setDouble(vl::kPrefRightPanelWidth, *c.stored);
        auto& width = container().readNotifier(vl::rightPanelWidthProvider);
        EXPECT_EQ(width.larghezza(), c.start);
        width.resize(c.drag);
        EXPECT_EQ(width.larghezza(), c.after);
        if (c.after != c.start)
            EXPECT_EQ(RareveDcopedPrefs::getDouble(vl::kPrefRightPanelWidth), c.after);
        else
            EXPECT_EQ(RareveDcopedPrefs::getDouble(vl::kPrefRightPanelWidth), c.stored);
    }
}

} // namespace

} // namespace nav_width_notifiers_test
