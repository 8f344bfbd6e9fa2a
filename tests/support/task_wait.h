#pragma once
// QCoro::waitFor never returns when the awaited task throws (QCoro 0.8): these keep the value
// or the exception of a task, so tests can wait and then inspect or rethrow.

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <variant>

namespace veltest {

template<typename T>
struct TaskOutcome {
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    std::optional<Value> value;
    std::exception_ptr error;
};

// Awaits `task` and keeps either its value or its exception.
template<typename T>
QCoro::Task<TaskOutcome<T>> outcomeOf(QCoro::Task<T> task)
{
    TaskOutcome<T> outcome;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            outcome.value.emplace();
        } else {
            outcome.value.emplace(co_await task);
        }
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

// Waits for `task` in a nested loop; returns its value or rethrows its exception.
template<typename T>
T waitOrThrow(QCoro::Task<T> task)
{
    TaskOutcome<T> outcome = QCoro::waitFor(outcomeOf(std::move(task)));
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*outcome.value);
}

// The failure of type E that `azione` throws; one that throws nothing fails the test there.
//
//   const auto chiuso = veltest::attesoDa<ChiaviChiuseException>([&] { waitOrThrow(chiavi.ritira(studio)); });
template<typename E>
E attesoDa(const std::function<void()>& azione)
{
    try {
        azione();
    } catch (const E& atteso) {
        return atteso;
    }
    throw std::logic_error("the expected failure did not come");
}

// The failure of type E that `task` ends with.
template<typename E, typename T>
E fallimentoDi(QCoro::Task<T> task)
{
    return attesoDa<E>([&task] { waitOrThrow(std::move(task)); });
}

// The end of a task started in the background: tests that drive a dialog start its
// show-operation this way, answer it through the window, then read `value` once `done`.
template<typename T>
struct Esito {
    bool done = false;
    std::optional<T> value;
};

template<typename T>
QCoro::Task<> corri(QCoro::Task<T> task, std::shared_ptr<Esito<T>> out)
{
    T value = co_await std::move(task);
    out->value = std::move(value);
    out->done = true;
}

inline QCoro::Task<> corriVuoto(QCoro::Task<> task, std::shared_ptr<Esito<bool>> out)
{
    co_await std::move(task);
    out->value = true;
    out->done = true;
}

} // namespace veltest
