#pragma once
// What the application shell shows from the rest of the studio: the badge figures of the
// navigation, the studio's name in the sidebar's header and the location switcher under it.

#include "platform/state/provider_base.h"

namespace vl {

velplat::ProviderOverride contenutiGuscioOverride();

} // namespace vl
