#pragma once
// Layout tests shared by the shell and every screen. Each takes the window's current size in
// logical pixels and is computed afresh at every refresh, so a resize changes layout at once.
// Orientation follows the size: portrait when the height is at least the width.

#include <QMargins>
#include <QSize>

namespace vl {

// The phone experience of a mobile system: never on this platform.
constexpr bool isIOSMobileExperience() { return false; }

// Desktop shell (sidebar) rather than phone shell: width at least 900.
bool isAppShellDesktopLayout(const QSize& window);
// Room for a wide page: width less 201 with the desktop shell (a fixed figure, not the
// sidebar's actual width) at least 800.
bool isWideLayout(const QSize& window);
// Room for list and detail side by side: as isWideLayout, less a further 56.
bool isMasterDetailLayout(const QSize& window);
// A tablet held upright: shorter side at least 600, portrait.
bool isTabletPortraitLayout(const QSize& window);
// Inner spacing of a section page: larger on a tablet in portrait.
QMargins sectionContentPadding(const QSize& window);

} // namespace vl
