#include "vel_canvas_ui/api/canvas_api_provider.h"

#include "vel_canvas_ui/api/canvas_api_errors.h"

namespace velui {

const velplat::Provider<std::shared_ptr<CanvasApi>> canvasApiProvider(
    QStringLiteral("canvas_api"), [](velplat::Ref&) -> std::shared_ptr<CanvasApi> {
        throw CanvasApiStateError(QStringLiteral(
            "no CanvasApi: the host application must provide one by overriding canvasApiProvider in its container"));
    });

} // namespace velui
