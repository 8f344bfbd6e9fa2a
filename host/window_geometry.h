#pragma once
// Placement of the main window: a request in logical pixels (96 DPI) scaled to a monitor.

#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;

namespace velhost {

// The origin and size scaled by dpi / 96, each product truncated toward zero: the window's
// rectangle in the monitor's physical pixels.
QRect scaleToMonitor(QPoint origin, QSize size, int dpi);

// The DPI the window takes on `screen`: 96 times its device pixel ratio.
int monitorDpi(const QScreen* screen);

} // namespace velhost
