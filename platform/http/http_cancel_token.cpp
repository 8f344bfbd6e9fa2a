#include "platform/http/http_cancel_token.h"

#include <map>
#include <utility>

namespace velplat {

struct HttpCancelToken::State {
    bool cancelled = false;
    int nextId = 1;
    std::map<int, std::function<void()>> listeners;
};

HttpCancelToken::HttpCancelToken()
    : m_state(std::make_shared<State>())
{
}

void HttpCancelToken::cancel()
{
    if (m_state->cancelled)
        return;
    m_state->cancelled = true;
    // A listener may unsubscribe others while it runs: run from a detached copy.
    auto listeners = std::exchange(m_state->listeners, {});
    for (auto& [id, listener] : listeners)
        listener();
}

bool HttpCancelToken::isCancelled() const
{
    return m_state->cancelled;
}

int HttpCancelToken::subscribe(std::function<void()> onCancel) const
{
    const int id = m_state->nextId++;
    m_state->listeners.emplace(id, std::move(onCancel));
    return id;
}

void HttpCancelToken::unsubscribe(int id) const
{
    m_state->listeners.erase(id);
}

} // namespace velplat
