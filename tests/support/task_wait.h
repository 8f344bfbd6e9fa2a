#pragma once
// QCoro::waitFor never returns when the awaited task throws; these wait and rethrow instead.

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>

namespace veltest {

template<typename T>
struct TaskOutcome {
    std::optional<T> value;
    std::exception_ptr error;
};

struct VoidTaskOutcome {
    std::exception_ptr error;
};

template<typename T>
T waitOrThrow(QCoro::Task<T> task)
{
    TaskOutcome<T> outcome = QCoro::waitFor([](QCoro::Task<T> inner) -> QCoro::Task<TaskOutcome<T>> {
        TaskOutcome<T> result;
        try {
            result.value = co_await inner;
        } catch (...) {
            result.error = std::current_exception();
        }
        co_return result;
    }(std::move(task)));
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    return std::move(*outcome.value);
}

inline void waitOrThrow(QCoro::Task<> task)
{
    const VoidTaskOutcome outcome = QCoro::waitFor([](QCoro::Task<> inner) -> QCoro::Task<VoidTaskOutcome> {
        VoidTaskOutcome result;
        try {
            co_await inner;
        } catch (...) {
            result.error = std::current_exception();
        }
        co_return result;
    }(std::move(task)));
    if (outcome.error)
        std::rethrow_exception(outcome.error);
}

} // namespace veltest
