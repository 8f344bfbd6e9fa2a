#pragma once
// One run of a future provider's creation function, shared by the provider's elements and by the
// coroutines waiting for it (readFuture, watchFuture). UI thread only.
//
// A build is pending until its task ends, then done with a value or an error. Rebuilding or
// disposing the provider drops the pending build: whatever its task produces later is ignored,
// so a stale or late completion never reaches the provider's state, and the build keeps no
// pointer to an element that may be gone.

#include "platform/state/provider_container.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace velplat {

// A wait for a future provider ended because the provider was disposed (its container destroyed)
// before its value was ready.
class ProviderDisposedError : public std::runtime_error {
public:
    explicit ProviderDisposedError(const QString& provider);
};

// Thrown out of watchFuture into a creation function whose own build was replaced or disposed
// while it waited: its result would be dropped anyway, and its Ref may be gone.
class FutureBuildDroppedError : public std::runtime_error {
public:
    explicit FutureBuildDroppedError(const QString& provider);
};

namespace detail {

class FutureBuildBase : public std::enable_shared_from_this<FutureBuildBase> {
public:
    enum class State { Pending, Done, Dropped };

    explicit FutureBuildBase(QString provider);
    virtual ~FutureBuildBase();
    FutureBuildBase(const FutureBuildBase&) = delete;
    FutureBuildBase& operator=(const FutureBuildBase&) = delete;

    State state() const noexcept { return m_state; }
    const QString& provider() const noexcept { return m_provider; }
    std::exception_ptr error() const noexcept { return m_error; }

    // Pending -> Dropped. The waiters wake on the next event-loop turn: a drop happens inside the
    // container's bookkeeping (rebuild, invalidate, dispose), where they must not run.
    void drop();
    void addWaiter(std::coroutine_handle<> waiter) { m_waiters.push_back(waiter); }

protected:
    // Pending -> Done, with the error of a failed task.
    void markDone(std::exception_ptr error);
    void wakeWaiters();

private:
    State m_state = State::Pending;
    QString m_provider;
    std::exception_ptr m_error;
    std::vector<std::coroutine_handle<>> m_waiters;
};

// Builds, being shared, hold no element: a waiter finds the provider again through its channel,
// which the source element clears when it dies.
template<class T>
class FutureBuild;

template<class T>
struct FutureChannel {
    using Source = ProviderListenable<std::shared_ptr<FutureBuild<T>>>;

    ProviderContainer* container = nullptr; // null once the provider's element is gone
    const Source* source = nullptr;
    QString name;
};

template<class T>
class FutureBuild final : public FutureBuildBase {
public:
    explicit FutureBuild(std::shared_ptr<FutureChannel<T>> channel)
        : FutureBuildBase(channel->name)
        , m_channel(std::move(channel))
    {
    }

    const std::optional<T>& value() const noexcept { return m_value; }
    const std::shared_ptr<FutureChannel<T>>& channel() const noexcept { return m_channel; }

    // Called once the build is done; the provider's value element subscribes while it shows
    // this build as loading, and clears it when its own build is torn down.
    std::function<void()> onSettled;

    void finish(std::optional<T> value, std::exception_ptr error)
    {
        if (state() != State::Pending)
            return;
        m_value = std::move(value);
        markDone(std::move(error));
        if (onSettled) {
            const std::function<void()> settled = onSettled; // the callback may clear onSettled
            settled();
        }
        wakeWaiters();
    }

private:
    std::shared_ptr<FutureChannel<T>> m_channel;
    std::optional<T> m_value;
};

// Suspends until the build is no longer pending. Holds a plain pointer: the awaiting frame owns
// the build, and GCC 12 mishandles non-trivial awaiter temporaries.
struct FutureBuildAwaiter {
    FutureBuildBase* build;

    bool await_ready() const noexcept { return build->state() != FutureBuildBase::State::Pending; }
    void await_suspend(std::coroutine_handle<> handle) { build->addWaiter(handle); }
    void await_resume() const noexcept {}
};

// Runs one build. `create` is a parameter so that it (and whatever a coroutine lambda captured)
// lives until the task ends, even if the element that started the build is gone by then; `ref`
// is only used before the task's first suspension.
template<class T>
QCoro::Task<> runFutureBuild(std::shared_ptr<FutureBuild<T>> build, std::function<QCoro::Task<T>(Ref&)> create,
                             Ref& ref)
{
    std::optional<T> value;
    std::exception_ptr error;
    try {
        QCoro::Task<T> task = create(ref);
        value.emplace(co_await task);
    } catch (...) {
        error = std::current_exception();
    }
    build->finish(std::move(value), error);
}

// The value of `build`, or its error; when the build is dropped because the provider was rebuilt,
// the value of the new build. `waiter` is the build of the creation function that waits (none for
// readFuture): once it is dropped, waiting ends with FutureBuildDroppedError. `keepAlive` holds
// the provider while waiting.
template<class T>
QCoro::Task<T> awaitFutureBuild(std::shared_ptr<FutureBuild<T>> build, std::shared_ptr<FutureBuildBase> waiter,
                                [[maybe_unused]] ProviderSubscription keepAlive)
{
    for (;;) {
        if (build->state() == FutureBuildBase::State::Pending)
            co_await FutureBuildAwaiter{build.get()};
        if (waiter && waiter->state() == FutureBuildBase::State::Dropped)
            throw FutureBuildDroppedError(waiter->provider());
        if (build->state() == FutureBuildBase::State::Done) {
            if (build->error())
                std::rethrow_exception(build->error());
            T copy = *build->value(); // other waiters read the same value
            co_return copy;
        }
        // Dropped, so woken from the event loop: safe to ask the container again.
        const std::shared_ptr<FutureChannel<T>> channel = build->channel();
        if (!channel->container)
            throw ProviderDisposedError(channel->name);
        build = channel->container->read(*channel->source);
    }
}

template<class T>
QCoro::Task<T> readyTask(T value)
{
    co_return value;
}

} // namespace detail

} // namespace velplat
