#pragma once
// Awaiting a task with a deadline, without abandoning the work itself.

#include "platform/async/exception_text.h"
#include "platform/async/timeout_error.h"

#include <qcoro/qcorotask.h>

#include <QDebug>
#include <QTimer>

#include <chrono>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace velplat {

namespace detail {

// What the awaited task and the deadline share: whichever comes first wakes the waiter.
template<typename T>
struct TimeoutRace {
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    std::optional<Value> value;
    std::exception_ptr error;
    bool finished = false;
    bool timedOut = false;
    std::coroutine_handle<> waiter;
    std::unique_ptr<QTimer> timer;

    void wake()
    {
        if (waiter)
            std::exchange(waiter, {}).resume();
    }
};

// Holds a plain pointer: the awaiting frame owns the race, and GCC 12 mishandles the
// destruction of non-trivial awaiter temporaries.
template<typename T>
struct TimeoutRaceAwaiter {
    TimeoutRace<T>* race;

    bool await_ready() const noexcept { return race->finished || race->timedOut; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { race->waiter = handle; }
    void await_resume() const noexcept {}
};

// Owns the awaited task until its end, whether or not anyone still waits for it.
template<typename T>
QCoro::Task<> runRaced(std::shared_ptr<TimeoutRace<T>> race, QCoro::Task<T> task)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            race->value.emplace();
        } else {
            race->value.emplace(co_await task);
        }
    } catch (...) {
        race->error = std::current_exception();
    }
    race->finished = true;
    if (race->timer)
        race->timer->stop();
    if (race->timedOut) {
        // The caller already got a TimeoutError; a late failure has no one to answer to.
        if (race->error)
            qWarning().noquote() << "[async] work that timed out failed later:"
                                 << exceptionText(race->error);
        co_return;
    }
    race->wake();
}

} // namespace detail

// Awaits `task` for at most `timeout`. When the time passes first it throws TimeoutError; the
// task is not destroyed but keeps running to its end, and its result is dropped (a late
// exception is logged with an "[async]" line, not sent to the zone handler).
template<typename T>
QCoro::Task<T> withTimeout(QCoro::Task<T> task, std::chrono::milliseconds timeout)
{
    auto race = std::make_shared<detail::TimeoutRace<T>>();
    detail::runRaced(race, std::move(task));
    if (!race->finished) {
        race->timer = std::make_unique<QTimer>();
        race->timer->setSingleShot(true);
        std::weak_ptr<detail::TimeoutRace<T>> weak = race;
        QObject::connect(race->timer.get(), &QTimer::timeout, [weak]() {
            // The lock keeps the race (and this timer) alive while the waiter runs.
            const auto locked = weak.lock();
            if (!locked || locked->finished)
                return;
            locked->timedOut = true;
            locked->wake();
        });
        race->timer->start(std::max(timeout, std::chrono::milliseconds(0)));
        co_await detail::TimeoutRaceAwaiter<T>{race.get()};
    }
    if (race->timedOut)
        throw TimeoutError(timeout);
    if (race->error)
        std::rethrow_exception(race->error);
    if constexpr (!std::is_void_v<T>)
        co_return std::move(*race->value);
}

} // namespace velplat
