#pragma once
// The studio's adapter as application state, rebuilt (with a new HTTP client) whenever the
// session or the studio's ApiClient change, and the override that makes the editor's
// canvasApiProvider give it.
//
//   velplat::ProviderContainer container({vl::canvasApiOverride(), ...});

#include "vl_studio/features/design/vl_studio_canvas_adapter.h"

#include "platform/state/provider.h"

#include <memory>

namespace vl::design {

extern const velplat::Provider<std::shared_ptr<VlStudioCanvasAdapter>> vlStudioCanvasAdapterProvider;

// For the studio's container: velui::canvasApiProvider watching vlStudioCanvasAdapterProvider.
velplat::ProviderOverride canvasApiOverride();

} // namespace vl::design
