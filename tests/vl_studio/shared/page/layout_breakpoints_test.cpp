#include "vl_studio/shared/page/layout_breakpoints.h"

#include <gtest/gtest.h>

namespace layout_breakpoints_test {

namespace {

struct Caso {
    int width;
    int height;
    bool desktop;
    bool wide;
    bool masterDetail;
    bool tabletPortrait;
};

// Around each boundary: 900 for the desktop shell; with it, wide from 1001 and master-detail
// from 1057 (the fixed 201 and 56); without it 800 and 856; tablet portrait from a shorter
// side of 600 held upright.
const Caso kCasi[] = {
    {799, 500, false, false, false, false},
    {800, 500, false, true, false, false},
    {855, 500, false, true, false, false},
    {856, 500, false, true, true, false},
    {899, 500, false, true, true, false},
    {900, 500, true, false, false, false},
    {1000, 700, true, false, false, false},
    {1001, 700, true, true, false, false},
    {1056, 700, true, true, false, false},
    {1057, 700, true, true, true, false},
    {1280, 720, true, true, true, false},
    {700, 1000, false, false, false, true},
    {599, 1000, false, false, false, false},
    {600, 1000, false, false, false, true},
    {600, 600, false, false, false, true},
    {1000, 1200, true, false, false, true},
};

TEST(LayoutBreakpoints, BoundariesOfEveryTest)
{
    for (const Caso& caso : kCasi) {
        const QSize window(caso.width, caso.height);
        SCOPED_TRACE(testing::Message() << caso.width << "x" << caso.height);
        EXPECT_EQ(vl::isAppShellDesktopLayout(window), caso.desktop);
        EXPECT_EQ(vl::isWideLayout(window), caso.wide);
        EXPECT_EQ(vl::isMasterDetailLayout(window), caso.masterDetail);
        EXPECT_EQ(vl::isTabletPortraitLayout(window), caso.tabletPortrait);
    }
}

TEST(LayoutBreakpoints, SectionPaddingFollowsTabletPortrait)
{
    EXPECT_EQ(vl::sectionContentPadding(QSize(700, 1000)), QMargins(20, 18, 20, 32));
    EXPECT_EQ(vl::sectionContentPadding(QSize(1000, 700)), QMargins(16, 16, 16, 28));
    EXPECT_EQ(vl::sectionContentPadding(QSize(400, 800)), QMargins(16, 16, 16, 28));
}

} // namespace

} // namespace layout_breakpoints_test
