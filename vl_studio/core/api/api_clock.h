#pragma once
// The time source and the waiting of the API client, replaceable so tests can check pauses
// without spending real seconds.

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>

namespace vl {

struct ApiClock {
    // A monotonic reading: only differences between readings mean something.
    std::function<std::chrono::milliseconds()> now;
    // Completes after the given time.
    std::function<QCoro::Task<>(std::chrono::milliseconds)> sleep;

    // The steady clock and real timers on the event loop.
    static ApiClock system();
};

} // namespace vl
