#pragma once
// The handle a modal's content uses to close it with an answer.

#include "platform/ui/modal_layer.h"

#include <QPointer>

#include <coroutine>
#include <memory>
#include <optional>
#include <utility>

namespace velplat {

class OverlayHost;

namespace detail {

struct ModalCompletion {
    bool done = false;
    std::coroutine_handle<> waiter;

    void complete()
    {
        if (done)
            return;
        done = true;
        if (waiter)
            std::exchange(waiter, {}).resume();
    }
};

// Only a plain pointer: the awaiting frame owns the completion, and GCC 12 mishandles the
// destruction of non-trivial awaiter temporaries.
struct ModalCompletionAwaiter {
    ModalCompletion* completion;

    bool await_ready() const noexcept { return completion->done; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { completion->waiter = handle; }
    void await_resume() const noexcept {}
};

template<typename T>
struct ModalState {
    std::optional<T> value;
    ModalCompletion completion;
};

} // namespace detail

// Given by reference to the content builder; it stays valid while the content exists, so
// the content's slots may keep a reference to it.
template<typename T>
class ModalController {
public:
    explicit ModalController(std::shared_ptr<detail::ModalState<T>> state)
        : m_state(std::move(state))
    {
    }

    // Closes the modal answering `value`. The first close wins; later calls do nothing.
    void close(T value)
    {
        if (!m_layer || m_layer->isClosing())
            return;
        m_state->value = std::move(value);
        m_layer->requestClose();
    }

    // Closes the modal answering no value.
    void dismiss()
    {
        if (m_layer)
            m_layer->requestClose();
    }

    bool isClosing() const { return !m_layer || m_layer->isClosing(); }

    // The layer showing the content (null once it is gone), for close guards.
    ModalLayer* layer() const { return m_layer; }

private:
    friend class OverlayHost;

    std::shared_ptr<detail::ModalState<T>> m_state;
    QPointer<ModalLayer> m_layer;
};

} // namespace velplat
