#include "vel_design_core/src/canvas/sfumino_come_gpu.h"

#include <algorithm>

namespace veldc::canvas {

bool isSfuminoStroke(const DrawStroke& stroke)
{
    return stroke.brushId && *stroke.brushId == kSfuminoBrushId;
}

double pressioneSfuminoDalPunto(double pressure)
{
    if (pressure < 0.01)
        return 0.85;
    return std::clamp(pressure, 0.2, 1.0);
}

} // namespace veldc::canvas
