#include "vl_studio/shared/page/right_panel_width_notifier.h"

#include "vl_studio/core/storage/rareve_dcoped_prefs.h"

#include <algorithm>

namespace vl {

double RightPanelWidthNotifier::build(velplat::Ref&)
{
    const std::optional<double> stored = RareveDcopedPrefs::getDouble(kPrefRightPanelWidth);
    return stored ? std::clamp(*stored, kMinima, kMassima) : kPartenza;
}

void RightPanelWidthNotifier::resize(double distanza)
{
    const double next = std::clamp(state() - distanza, kMinima, kMassima);
    if (next == state())
        return;
    setState(next);
    RareveDcopedPrefs::setDouble(kPrefRightPanelWidth, next);
}

} // namespace vl
