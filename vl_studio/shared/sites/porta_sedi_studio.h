#pragma once
// The location port of the signed-in studio: the location state of rareveDediProvider, the
// owner check and the location switch of the session. The location components take it from
// here wherever the running program mounts them; tests hand them a port of their own.

#include "vl_studio/shared/sites/porta_sedi.h"

#include "platform/state/provider.h"

namespace vl {

extern const velplat::Provider<PortaSedi> portaSediProvider;

} // namespace vl
