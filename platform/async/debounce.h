#pragma once
// Runs an action once for a burst of requests: the one way this program postpones or
// rate-limits work that input, events or scrolling ask for again and again.
//
//   // A reload 300 ms after the last event of a burst:
//   velplat::Debounce reload(300ms, velplat::Debounce::Mode::Postpone, [this] { reloadNow(); });
//   connect(stream, &Stream::event, [&] { reload.trigger(); });
//
// Contract: after trigger(), the action runs exactly once on the calling thread's event loop,
// never inside trigger(); then the Debounce is idle until the next trigger(). cancel() or the
// Debounce's destruction drops a run that has not happened. The action may trigger again
// (that starts a new burst) and may destroy the Debounce. UI thread (or one thread) only.

#include <chrono>
#include <functional>
#include <memory>

namespace velplat {

// The wait behind a Debounce: a single-shot event-loop timer unless a test hands in its own.
class DebounceTimer {
public:
    virtual ~DebounceTimer() = default;
    // Calls `done` once, `wait` from now; replaces a wait still running.
    virtual void start(std::chrono::milliseconds wait, std::function<void()> done) = 0;
    virtual void stop() = 0;
};

class Debounce {
public:
    enum class Mode {
        // Each trigger restarts the wait: one run, `interval` after the last trigger of a burst.
        Postpone,
        // The first trigger starts the wait and later ones join it: one run, `interval` after
        // the first trigger of a burst, however long the burst goes on.
        Throttle,
    };

    Debounce(std::chrono::milliseconds interval, Mode mode, std::function<void()> action,
             std::unique_ptr<DebounceTimer> timer = nullptr);
    ~Debounce();
    Debounce(const Debounce&) = delete;
    Debounce& operator=(const Debounce&) = delete;

    // Asks for a run (see Mode).
    void trigger();
    // Drops the pending run, if any.
    void cancel();
    // A run is waiting.
    bool pending() const { return m_pending; }

    std::chrono::milliseconds interval() const { return m_interval; }
    // Used by the next wait that starts; a wait already running keeps its length.
    void setInterval(std::chrono::milliseconds interval) { m_interval = interval; }

private:
    void fire();

    std::chrono::milliseconds m_interval;
    const Mode m_mode;
    const std::function<void()> m_action;
    const std::unique_ptr<DebounceTimer> m_timer;
    bool m_pending = false;
};

} // namespace velplat
