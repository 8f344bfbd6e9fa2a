#pragma once
// Small fixtures every test program may use.

#include <QString>

#include <chrono>
#include <functional>

namespace veltest {

// Runs the event loop until `done` holds or `timeout` passes; returns whether it held.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(5));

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
