#pragma once
// Running a blocking job on a worker thread and resuming on the caller's thread.

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

namespace velplat {

namespace detail {

template<typename R>
struct WorkerSlot {
    using Value = std::conditional_t<std::is_void_v<R>, std::monostate, R>;
    std::optional<Value> value;
    std::exception_ptr error;
};

// A callable with its arguments stored by value, built outside any lambda.
template<typename F, typename... Args>
struct BoundCall {
    F function;
    std::tuple<Args...> arguments;

    decltype(auto) operator()() { return std::apply(function, arguments); }
};

template<typename R, typename Fn>
QCoro::Task<R> runOnWorkerImpl(Fn fn)
{
    // The result travels through a shared slot rather than QFuture so that the original
    // exception type survives and move-only results work.
    // The job is built outside the co_await expression: GCC 12 destroys some temporaries of
    // a co_await operand twice.
    auto slot = std::make_shared<WorkerSlot<R>>();
    auto job = [slot, fn = std::move(fn)]() mutable {
        try {
            if constexpr (std::is_void_v<R>) {
                fn();
                slot->value.emplace();
            } else {
                slot->value.emplace(fn());
            }
        } catch (...) {
            slot->error = std::current_exception();
        }
    };
    QFuture<void> future = QtConcurrent::run(std::move(job));
    co_await future;
    if (slot->error)
        std::rethrow_exception(slot->error);
    if constexpr (!std::is_void_v<R>)
        co_return std::move(*slot->value);
}

} // namespace detail

// Runs `f(args...)` on the global thread pool; the awaiting coroutine resumes on the calling
// thread (which must run an event loop) with the result, or with the exception f threw.
// `f` and `args` are taken by value: they must not refer to objects that may die meanwhile.
//
// GCC 12 destroys a capturing lambda twice when it is written inside the co_await expression
// itself, so either name the lambda first or pass a plain function with its arguments:
//     auto job = [bytes] { return decode(bytes); };
//     const QImage image = co_await runOnWorker(job);
//     const QImage same = co_await runOnWorker(&decode, bytes);
template<typename F, typename... Args>
auto runOnWorker(F&& f, Args&&... args)
    -> QCoro::Task<std::invoke_result_t<std::decay_t<F>&, std::decay_t<Args>&...>>
{
    using R = std::invoke_result_t<std::decay_t<F>&, std::decay_t<Args>&...>;
    if constexpr (sizeof...(Args) == 0) {
        return detail::runOnWorkerImpl<R>(std::decay_t<F>(std::forward<F>(f)));
    } else {
        return detail::runOnWorkerImpl<R>(detail::BoundCall<std::decay_t<F>, std::decay_t<Args>...>{
            std::decay_t<F>(std::forward<F>(f)), {std::forward<Args>(args)...}});
    }
}

} // namespace velplat
