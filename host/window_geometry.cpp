#include "host/window_geometry.h"

#include <QScreen>

#include <cmath>

namespace velhost {

QRect scaleToMonitor(QPoint origin, QSize size, int dpi)
{
    const double scale = dpi / 96.0;
    const auto scaled = [scale](int v) { return int(std::trunc(v * scale)); };
    return QRect(scaled(origin.x()), scaled(origin.y()), scaled(size.width()), scaled(size.height()));
}

int monitorDpi(const QScreen* screen)
{
    if (!screen)
        return 96;
    return int(std::lround(96.0 * screen->devicePixelRatio()));
}

} // namespace velhost
