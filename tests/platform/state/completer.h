#pragma once
// A result the test hands over when it chooses: every task from future() finishes then, inside
// complete() or fail(), as a network reply would finish from the event loop.

#include <qcoro/qcorotask.h>

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace veltest {

template<class T>
class Completer {
public:
    QCoro::Task<T> future() const { return waitFor(m_state); }

    void complete(T value)
    {
        m_state->value.emplace(std::move(value));
        settle();
    }
    void fail(std::exception_ptr error)
    {
        m_state->error = std::move(error);
        settle();
    }

private:
    struct State {
        std::optional<T> value;
        std::exception_ptr error;
        bool done = false;
        std::vector<std::coroutine_handle<>> waiters;
    };
    struct Awaiter {
        State* state;
        bool await_ready() const noexcept { return state->done; }
        void await_suspend(std::coroutine_handle<> handle) { state->waiters.push_back(handle); }
        void await_resume() const noexcept {}
    };

    static QCoro::Task<T> waitFor(std::shared_ptr<State> state)
    {
        if (!state->done)
            co_await Awaiter{state.get()};
        if (state->error)
            std::rethrow_exception(state->error);
        T copy = *state->value;
        co_return copy;
    }

    void settle()
    {
        const std::shared_ptr<State> state = m_state; // a waiter may destroy this completer
        state->done = true;
        for (const std::coroutine_handle<> waiter : std::exchange(state->waiters, {}))
            waiter.resume();
    }

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace veltest
