#include "vl_studio/shared/page/layout_breakpoints.h"

#include <algorithm>

namespace vl {

namespace {

constexpr int kDesktopShellWidth = 900;
constexpr int kShellSidebarAllowance = 201;
constexpr int kWideWidth = 800;
constexpr int kMasterDetailExtra = 56;
constexpr int kTabletShortestSide = 600;

int pageWidth(const QSize& window)
{
    return isAppShellDesktopLayout(window) ? window.width() - kShellSidebarAllowance : window.width();
}

} // namespace

bool isAppShellDesktopLayout(const QSize& window)
{
    return !isIOSMobileExperience() && window.width() >= kDesktopShellWidth;
}

bool isWideLayout(const QSize& window)
{
    return !isIOSMobileExperience() && pageWidth(window) >= kWideWidth;
}

bool isMasterDetailLayout(const QSize& window)
{
    return !isIOSMobileExperience() && pageWidth(window) - kMasterDetailExtra >= kWideWidth;
}

bool isTabletPortraitLayout(const QSize& window)
{
    const bool tabletSized = std::min(window.width(), window.height()) >= kTabletShortestSide;
    const bool portrait = window.height() >= window.width();
    return tabletSized && portrait;
}

QMargins sectionContentPadding(const QSize& window)
{
    // QMargins is (left, top, right, bottom).
    if (isTabletPortraitLayout(window))
        return QMargins(20, 18, 20, 32);
    return QMargins(16, 16, 16, 28);
}

} // namespace vl
