#pragma once
// The editor's CanvasApi. The editor package cannot make one: the host provides it by
// overriding this provider in its container (the studio: vl::design::canvasApiOverride()). Reading it
// without an override throws CanvasApiStateError.
//
//   velplat::ProviderContainer container({vl::design::canvasApiOverride()});
//   std::shared_ptr<velui::CanvasApi> api = container.read(velui::canvasApiProvider);

#include "vel_canvas_ui/api/canvas_api.h"

#include "platform/state/provider.h"

#include <memory>

namespace velui {

extern const velplat::Provider<std::shared_ptr<CanvasApi>> canvasApiProvider;

} // namespace velui
