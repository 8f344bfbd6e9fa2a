#pragma once
// The editor's back controller, one per provider container (the canvas host's scope). The host
// gives it the exit action with setExitLookup when it wires the design screen.

#include "vel_canvas_ui/features/design/workspace/canvas_back_controller.h"

#include "platform/state/provider.h"

#include <memory>

namespace velui {

extern const velplat::Provider<std::shared_ptr<CanvasBackController>> canvasBackControllerProvider;

} // namespace velui
