#include "vl_studio/responsive/shell/main_nav_collapsed_notifier.h"

#include "vl_studio/core/storage/rareve_dcoped_prefs.h"

#include <QTimer>

namespace vl {

bool MainNavCollapsedNotifier::build(velplat::Ref&)
{
    // The stored value arrives on a later loop turn; until then the menu shows expanded.
    std::weak_ptr<void> alive = m_alive;
    QTimer::singleShot(0, [this, alive] {
        if (alive.expired() || m_scelto)
            return;
        if (const auto stored = RareveDcopedPrefs::getBool(kPrefMainNavCollapsed))
            setState(*stored);
    });
    return false;
}

void MainNavCollapsedNotifier::set(bool collapsed)
{
    m_scelto = true;
    if (collapsed == state())
        return;
    setState(collapsed);
    RareveDcopedPrefs::setBool(kPrefMainNavCollapsed, collapsed);
}

} // namespace vl
