#pragma once
// Cancels requests from outside: copies share one state, so the owner of a screen can keep a
// token and cancel every request it was given to. UI thread only.

#include <functional>
#include <memory>

namespace velplat {

class HttpCancelToken {
public:
    HttpCancelToken();

    // Aborts every request now using this token, and every later one before it leaves.
    void cancel();
    bool isCancelled() const;

    // For senders: `onCancel` runs once at cancel() while the returned id stays subscribed.
    int subscribe(std::function<void()> onCancel) const;
    void unsubscribe(int id) const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace velplat
