#pragma once
// One thread that owns a database connection: every job runs there, one after another in the
// order given, and the awaiting coroutine resumes on its own thread. Keeps disk work off the
// UI thread while a connection is never used by two threads at once.

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

namespace velplat {

class SqliteWorker {
public:
    SqliteWorker();
    // Waits for the jobs already given.
    ~SqliteWorker();
    SqliteWorker(const SqliteWorker&) = delete;
    SqliteWorker& operator=(const SqliteWorker&) = delete;

    // Runs `job()` on the worker thread; its result or exception reaches the awaiting caller.
    // `job` is taken by value and must not refer to anything that may die before it runs.
    // The worker must outlive the returned task.
    template<typename F>
    QCoro::Task<std::invoke_result_t<F&>> run(F job);

private:
    template<typename R>
    struct Slot {
        using Value = std::conditional_t<std::is_void_v<R>, std::monostate, R>;
        std::optional<Value> value;
        std::exception_ptr error;
    };

    std::unique_ptr<QThreadPool> m_pool;
};

template<typename F>
QCoro::Task<std::invoke_result_t<F&>> SqliteWorker::run(F job)
{
    using R = std::invoke_result_t<F&>;
    auto slot = std::make_shared<Slot<R>>();
    auto wrapped = [slot, job = std::move(job)]() mutable {
        try {
            if constexpr (std::is_void_v<R>) {
                job();
                slot->value.emplace();
            } else {
                slot->value.emplace(job());
            }
        } catch (...) {
            slot->error = std::current_exception();
        }
    };
    QFuture<void> future = QtConcurrent::run(m_pool.get(), std::move(wrapped));
    co_await future;
    if (slot->error)
        std::rethrow_exception(slot->error);
    if constexpr (!std::is_void_v<R>)
        co_return std::move(*slot->value);
}

} // namespace velplat
