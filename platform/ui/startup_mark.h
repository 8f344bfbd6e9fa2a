#pragma once
// Timed start-up marks, for measuring how long the program takes to show itself.
//
// Off unless the environment has VEL_STARTUP_MARKS=1; then the first mark of each name prints
//     [startup] window shown 1234567 us
// on the standard error, with the monotonic clock in microseconds, which a program that
// started this one can compare with its own reading of the same clock. GUI thread only.

class QWidget;

namespace velplat {

void markStartup(const char* what);
// The mark once `widget` has been painted into a window on the screen (paints of a hidden
// window rendered offscreen do not count). Nothing is watched while marks are off.
void markStartupOnScreen(QWidget* widget, const char* what);

} // namespace velplat
