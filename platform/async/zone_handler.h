#pragma once
// Fire-and-forget tasks and the process-wide handler that receives what escapes them.

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <utility>

namespace velplat {

using ZoneHandler = std::function<void(std::exception_ptr)>;

// Replaces the process-wide handler of escaped exceptions. An empty function restores the
// default, which logs one "[zona]" line with the exception's message. Any thread may call.
void setZoneHandler(ZoneHandler handler);

// Hands an exception to the current handler. A handler that throws is logged, never rethrown.
void reportToZone(std::exception_ptr error) noexcept;

namespace detail {

template<typename T>
QCoro::Task<> runDetached(QCoro::Task<T> task)
{
    try {
        co_await task;
    } catch (...) {
        reportToZone(std::current_exception());
    }
}

} // namespace detail

// Runs `task` without awaiting it; an exception escaping it goes to the zone handler and the
// program goes on. The task (held in the wrapper's frame) lives until it finishes: a QCoro
// task whose Task object is dropped while suspended is not destroyed, its frame frees itself
// at its end. A coroutine lambda passed here must not capture by reference anything that dies
// before the task ends (the lambda object itself is gone once start() returns).
template<typename T>
void start(QCoro::Task<T>&& task)
{
    detail::runDetached(std::move(task));
}

} // namespace velplat
