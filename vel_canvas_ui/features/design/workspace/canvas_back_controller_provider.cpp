#include "vel_canvas_ui/features/design/workspace/canvas_back_controller_provider.h"

namespace velui {

const velplat::Provider<std::shared_ptr<CanvasBackController>> canvasBackControllerProvider(
    QStringLiteral("canvasBackController"), [](velplat::Ref&) { return std::make_shared<CanvasBackController>(); });

} // namespace velui
