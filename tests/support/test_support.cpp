#include "tests/support/test_support.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

namespace veltest {

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    QDeadlineTimer deadline(timeout);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    return true;
}

void processPostedEvents()
{
    // Events posted while one round delivers wait for the next round: ten rounds reach far
    // deeper than the chains of queued steps the tests look past.
    for (int round = 0; round < 10; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

QString sharedDir()
{
    // CTest sets the variable; a test program started by hand finds the folder beside the tree.
    const QByteArray env = qgetenv("VEL_SHARED_DIR");
    if (env.isEmpty())
        return QDir::cleanPath(QStringLiteral(VEL_DEFAULT_SHARED_DIR));
    return QDir::cleanPath(QString::fromLocal8Bit(env));
}

} // namespace veltest

namespace veltest {

namespace {

const char* const kHomeVariables[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"};

} // namespace

IsolatedHome::IsolatedHome()
{
    for (const char* name : kHomeVariables) {
        m_saved.append({QByteArray(name), qgetenv(name)});
        const QString folder = m_dir.filePath(QString::fromLatin1(name).toLower());
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv(name, folder.toLocal8Bit());
    }
}

IsolatedHome::~IsolatedHome()
{
    for (const auto& [name, value] : m_saved) {
        if (value.isEmpty())
            qunsetenv(name.constData());
        else
            qputenv(name.constData(), value);
    }
}

} // namespace veltest
