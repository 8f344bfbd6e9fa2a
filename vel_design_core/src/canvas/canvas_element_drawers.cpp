#include "vel_design_core/src/canvas/canvas_element_drawers.h"

#include "vel_design_core/src/canvas/canvas_render_images.h"
#include "vel_design_core/src/canvas/canvas_stroke_drawers.h"

#include <algorithm>

namespace veldc::canvas {

std::shared_ptr<const CanvasElementDrawers> softwareElementDrawers()
{
    return std::make_shared<const CanvasElementDrawers>(withImageDrawers(withStrokeDrawers()));
}

std::optional<double> latoDellaMedia(double scale)
{
    if (!(scale > 0 && scale < 0.7))
        return std::nullopt;
    return std::min(1.0 / scale, 64.0);
}

} // namespace veldc::canvas
