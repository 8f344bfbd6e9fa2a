#pragma once
// Waiting without blocking the event loop.

#include <qcoro/qcorotask.h>

#include <chrono>

namespace velplat {

// Completes after `duration` (a single-shot timer on the calling thread's event loop);
// zero or negative durations complete on the next loop turn.
QCoro::Task<> delay(std::chrono::milliseconds duration);

} // namespace velplat
