#pragma once
// Running code once the current frame is on screen.

#include <functional>

class QWidget;

namespace velplat {

// Runs `fn` once, on the event-loop turn after `widget` (or, failing that, its window) has
// next painted; when the widget is not visible, on the next loop turn. Never runs if the
// widget is destroyed first. GUI thread only.
void afterFrame(QWidget* widget, std::function<void()> fn);

} // namespace velplat
