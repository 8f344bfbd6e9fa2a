#pragma once
// Small fixtures every test program may use.

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>

namespace veltest {

// Runs the event loop until `done` holds or `timeout` passes; returns whether it held. The
// limit only bounds a failing test: the suite runs many programs at once on a loaded machine,
// where an answer can take seconds.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(20));

// Delivers every event already posted to this thread (queued calls, zero-delay timers, deferred
// deletes), then what those post in turn, several rounds deep; it never waits for a timer that
// has a delay. A "nothing else happens" check whose every step is a posted event on this thread
// can be made right after it, without resting a fixed time.
void processPostedEvents();

// Waits until `root` holds a child W named `key` (any W when `key` is empty) for which `shown`
// holds, and returns it; nullptr when the limit passes first. Tests wait for what a user would
// see this way, not for a count of requests or a fixed time.
//
//   auto* stato = veltest::waitForWidget<QLabel>(root, "firma_stato", [](const QLabel& l) { return !l.text().isEmpty(); });
template<class W>
W* waitForWidget(const QObject* root, const QString& key, const std::function<bool(const W&)>& shown,
                 std::chrono::milliseconds timeout = std::chrono::seconds(20))
{
    W* found = nullptr;
    waitUntil([&] {
        found = nullptr;
        for (W* candidate : root->findChildren<W*>(key)) {
            if (shown(*candidate)) {
                found = candidate;
                return true;
            }
        }
        return false;
    }, timeout);
    return found;
}

// The folder of published test vectors (the shared folder beside the clone).
QString sharedDir();

} // namespace veltest

#include <QTemporaryDir>

namespace veltest {

// Points the user's data, configuration, cache and runtime folders at a fresh temporary folder
// for the life of the object, so a test that starts the whole application never touches the
// real home. Restores the previous values afterwards.
class IsolatedHome {
public:
    IsolatedHome();
    ~IsolatedHome();
    IsolatedHome(const IsolatedHome&) = delete;
    IsolatedHome& operator=(const IsolatedHome&) = delete;

    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QList<QPair<QByteArray, QByteArray>> m_saved;
};

} // namespace veltest
