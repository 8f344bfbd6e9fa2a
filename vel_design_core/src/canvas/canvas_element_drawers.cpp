#include "vel_design_core/src/canvas/canvas_element_drawers.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>

namespace veldc::canvas {

namespace {

QMutex& drawersMutex()
{
    static QMutex mutex;
    return mutex;
}

std::shared_ptr<const CanvasElementDrawers>& drawersSlot()
{
    static std::shared_ptr<const CanvasElementDrawers> slot = std::make_shared<CanvasElementDrawers>();
    return slot;
}

} // namespace

std::shared_ptr<const CanvasElementDrawers> installedCanvasElementDrawers()
{
    const QMutexLocker lock(&drawersMutex());
    return drawersSlot();
}

void installCanvasElementDrawers(std::shared_ptr<const CanvasElementDrawers> drawers)
{
    const QMutexLocker lock(&drawersMutex());
    drawersSlot() = drawers ? std::move(drawers) : std::make_shared<CanvasElementDrawers>();
}

std::optional<double> latoDellaMedia(double scale)
{
    if (!(scale > 0 && scale < 0.7))
        return std::nullopt;
    return std::min(1.0 / scale, 64.0);
}

} // namespace veldc::canvas
