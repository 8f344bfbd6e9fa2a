// The secure store backed by the system's credential store through QtKeychain (on Linux the
// Secret Service, through libsecret when present; on Windows the Credential Manager).
//
// QtKeychain cannot list entries, so the store keeps the list of its keys in one more entry,
// kIndexKey, as a JSON array; readAll and removeAll go through it.
#include "platform/securestore/secure_store.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QFuture>
#include <QPromise>
#include <QThread>

#include <qcoro/qcorofuture.h>
#include <qt6keychain/keychain.h>

#include <nlohmann/json.hpp>

namespace velplat {

namespace {

const QString kIndexKey = QStringLiteral("__vel_index__");

// The jobs run on a thread of their own, because starting one may block its thread for
// seconds: libsecret looks for the session bus synchronously (and under X may start one and wait
// for it), the KWallet backend makes blocking D-Bus calls, and a Secret Service that does not
// answer holds a call until D-Bus gives up. On the UI thread each of these froze the window;
// here they only delay the answer. GLib callbacks reach the jobs through this thread's own main
// context, which Qt's event dispatcher makes the thread default.
QThread& keychainThread()
{
    // Made once and never deleted: QtKeychain's job queue lives on it for the rest of the
    // process. It is asked to stop when the application object goes; a job still blocked then
    // is left to the process's end rather than holding up the exit.
    static QThread* const thread = [] {
        auto* made = new QThread;
        made->setObjectName(QStringLiteral("vel-keychain"));
        made->start();
        qAddPostRoutine([] {
            thread->quit();
            if (!thread->wait(500))
                qWarning() << "[securestore] keychain thread still busy at exit";
        });
        return made;
    }();
    // A later application object in the same process (test programs) finds it running again.
    if (!thread->isRunning())
        thread->start();
    return *thread;
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && !defined(Q_OS_ANDROID)
// The Secret Service (and KWallet) live on the session bus. Where none is announced, neither by
// address nor as the user bus of a systemd session, the libraries would start one of their own
// ("dbus-launch --autolaunch"): seconds of waiting, a stray bus and keyring daemon, and a new
// keyring that nothing unlocks. The store is simply unreachable there, at once.
void requireSessionBus(const QString& operation, const QString& key)
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus")))
        return;
    throw SecureStoreError(
        QStringLiteral("secure store %1 \"%2\" failed: no session bus").arg(operation, key).toStdString());
}
#else
void requireSessionBus(const QString&, const QString&) {}
#endif

struct JobDeleter {
    // The job belongs to the keychain thread: it is deleted there.
    void operator()(QKeychain::Job* job) const { job->deleteLater(); }
};

template<typename J>
using JobPtr = std::unique_ptr<J, JobDeleter>;

template<typename J>
JobPtr<J> makeJob(const QString& service, const QString& key)
{
    JobPtr<J> job(new J(service));
    job->setAutoDelete(false);
    job->setKey(key);
    return job;
}

// Runs a job to its end on the keychain thread and resumes the caller on its own thread. The
// job is owned by the caller, so it is still alive when the caller reads its outcome (its
// fields are set before `finished`, and the promise orders that write before this read).
QCoro::Task<> runJob(QKeychain::Job* job)
{
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> done = promise->future();
    promise->start();
    QObject::connect(job, &QKeychain::Job::finished, job, [promise] { promise->finish(); }, Qt::DirectConnection);
    job->moveToThread(&keychainThread());
    QMetaObject::invokeMethod(job, [job] { job->start(); }, Qt::QueuedConnection);
    co_await done;
}

SecureStoreError jobError(const QString& operation, const QString& key, const QKeychain::Job& job)
{
    return SecureStoreError(QStringLiteral("secure store %1 \"%2\" failed: %3")
                                .arg(operation, key, job.errorString())
                                .toStdString());
}

// Shared by the store and its running operations, so an operation that outlives the store
// object still has what it needs.
struct KeychainState {
    QString service;
    std::optional<QStringList> index;
};

using State = std::shared_ptr<KeychainState>;

QCoro::Task<std::optional<QString>> readEntry(State state, QString key)
{
    requireSessionBus(QStringLiteral("read"), key);
    auto job = makeJob<QKeychain::ReadPasswordJob>(state->service, key);
    co_await runJob(job.get());
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        throw jobError(QStringLiteral("read"), key, *job);
    co_return job->textData();
}

QCoro::Task<> writeEntry(State state, QString key, QString value)
{
    requireSessionBus(QStringLiteral("write"), key);
    auto job = makeJob<QKeychain::WritePasswordJob>(state->service, key);
    job->setTextData(value);
    co_await runJob(job.get());
    if (job->error() != QKeychain::NoError)
        throw jobError(QStringLiteral("write"), key, *job);
}

QCoro::Task<> deleteEntry(State state, QString key)
{
    requireSessionBus(QStringLiteral("remove"), key);
    auto job = makeJob<QKeychain::DeletePasswordJob>(state->service, key);
    co_await runJob(job.get());
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        throw jobError(QStringLiteral("remove"), key, *job);
}

// QCoro 0.8 moves from an lvalue given to co_return, so values that must stay are copied
// explicitly where they are returned.

// The keys written so far; read from the store once, then kept in memory and written back
// whole on every change (jobs run one after another, so the last write holds the last list).
QCoro::Task<QStringList> loadIndex(State state)
{
    if (state->index)
        co_return QStringList(*state->index);
    const std::optional<QString> text = co_await readEntry(state, kIndexKey);
    QStringList keys;
    if (text) {
        const auto json = nlohmann::json::parse(text->toStdString(), nullptr, false);
        if (json.is_array()) {
            for (const auto& item : json) {
                if (item.is_string())
                    keys.append(QString::fromStdString(item.get<std::string>()));
            }
        } else {
            qWarning() << "[securestore] key index unreadable; starting a new one";
        }
    }
    // Another operation may have loaded it while this one waited: keep the first.
    if (!state->index)
        state->index = keys;
    co_return QStringList(*state->index);
}

QCoro::Task<> storeIndex(State state)
{
    nlohmann::json json = nlohmann::json::array();
    for (const QString& key : *state->index)
        json.push_back(key.toStdString());
    co_await writeEntry(state, kIndexKey, QString::fromStdString(json.dump()));
}

void refuseReservedKey(const QString& operation, const QString& key)
{
    if (key == kIndexKey)
        throw SecureStoreError(QStringLiteral("secure store %1 \"%2\" failed: reserved key").arg(operation, key).toStdString());
}

class KeychainStore final : public SecureStore {
public:
    explicit KeychainStore(QString service)
        : m_state(std::make_shared<KeychainState>(KeychainState{std::move(service), std::nullopt}))
    {
    }

    // Each operation copies the shared state first and never touches `this` after a suspension,
    // so the store may be destroyed while an operation runs.
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        const State state = m_state;
        refuseReservedKey(QStringLiteral("read"), key);
        co_return co_await readEntry(state, key);
    }

    QCoro::Task<> write(QString key, QString value) override
    {
        const State state = m_state;
        refuseReservedKey(QStringLiteral("write"), key);
        co_await writeEntry(state, key, value);
        co_await loadIndex(state);
        if (!state->index->contains(key)) {
            state->index->append(key);
            co_await storeIndex(state);
        }
    }

    QCoro::Task<> remove(QString key) override
    {
        const State state = m_state;
        refuseReservedKey(QStringLiteral("remove"), key);
        co_await deleteEntry(state, key);
        co_await loadIndex(state);
        if (state->index->removeAll(key) > 0)
            co_await storeIndex(state);
    }

    QCoro::Task<bool> containsKey(QString key) override
    {
        const State state = m_state;
        refuseReservedKey(QStringLiteral("read"), key);
        const std::optional<QString> value = co_await readEntry(state, key);
        co_return value.has_value();
    }

    QCoro::Task<std::map<QString, QString>> readAll() override
    {
        const State state = m_state;
        const QStringList keys = co_await loadIndex(state);
        std::map<QString, QString> values;
        for (const QString& key : keys) {
            // An entry removed behind the store's back is simply absent.
            if (std::optional<QString> value = co_await readEntry(state, key))
                values.emplace(key, std::move(*value));
        }
        co_return values;
    }

    QCoro::Task<> removeAll() override
    {
        const State state = m_state;
        const QStringList keys = co_await loadIndex(state);
        for (const QString& key : keys) {
            co_await deleteEntry(state, key);
            state->index->removeAll(key);
        }
        co_await deleteEntry(state, kIndexKey);
        state->index = QStringList();
    }

private:
    State m_state;
};

} // namespace

std::unique_ptr<SecureStore> makeKeychainStore(const QString& service)
{
    return std::make_unique<KeychainStore>(service);
}

} // namespace velplat
