#include "platform/async/debounce.h"

#include <QObject>
#include <QTimer>

#include <algorithm>

namespace velplat {

namespace {

class DebounceQtTimer final : public DebounceTimer {
public:
    DebounceQtTimer()
        : m_timer(new QTimer)
    {
        m_timer->setSingleShot(true);
        QObject::connect(m_timer, &QTimer::timeout, [this, alive = m_alive] {
            // Copied: the call may destroy this object.
            const std::function<void()> done = m_done;
            m_firing = true;
            if (done)
                done();
            if (*alive)
                m_firing = false;
        });
    }

    ~DebounceQtTimer() override
    {
        *m_alive = false;
        m_timer->stop();
        // A timer is not deleted inside its own signal.
        if (m_firing)
            m_timer->deleteLater();
        else
            delete m_timer;
    }

    void start(std::chrono::milliseconds wait, std::function<void()> done) override
    {
        m_done = std::move(done);
        m_timer->start(std::max(wait, std::chrono::milliseconds(0)));
    }

    void stop() override { m_timer->stop(); }

private:
    QTimer* const m_timer;
    std::function<void()> m_done;
    const std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_firing = false;
};

} // namespace

Debounce::Debounce(std::chrono::milliseconds interval, Mode mode, std::function<void()> action,
                   std::unique_ptr<DebounceTimer> timer)
    : m_interval(interval)
    , m_mode(mode)
    , m_action(std::move(action))
    , m_timer(timer ? std::move(timer) : std::make_unique<DebounceQtTimer>())
{
}

Debounce::~Debounce() = default;

void Debounce::trigger()
{
    if (m_pending && m_mode == Mode::Throttle)
        return;
    m_pending = true;
    m_timer->start(m_interval, [this] { fire(); });
}

void Debounce::cancel()
{
    m_pending = false;
    m_timer->stop();
}

void Debounce::fire()
{
    if (!m_pending)
        return;
    m_pending = false;
    // Copied: the action may destroy this Debounce.
    const std::function<void()> action = m_action;
    if (action)
        action();
}

} // namespace velplat
