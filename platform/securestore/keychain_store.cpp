// The secure store backed by the system's credential store through QtKeychain (on Linux the
// Secret Service, through libsecret when present; on Windows the Credential Manager).
//
// QtKeychain cannot list entries, so the store keeps the list of its keys in one more entry,
// kIndexKey, as a JSON array; readAll and removeAll go through it.
#include "platform/securestore/secure_store.h"

#include <QDebug>

#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>

#include <nlohmann/json.hpp>

namespace velplat {

namespace {

const QString kIndexKey = QStringLiteral("__vel_index__");

// Runs a job to its end. The job is owned by the caller (no auto-delete), so it is still
// alive when the queued resumption arrives; start() only queues the work, so connecting
// right after it misses nothing.
QCoro::Task<> runJob(QKeychain::Job* job)
{
    auto finished = qCoro(job, &QKeychain::Job::finished);
    job->start();
    co_await finished;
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
    auto job = std::make_unique<QKeychain::ReadPasswordJob>(state->service);
    job->setAutoDelete(false);
    job->setKey(key);
    co_await runJob(job.get());
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        throw jobError(QStringLiteral("read"), key, *job);
    co_return job->textData();
}

QCoro::Task<> writeEntry(State state, QString key, QString value)
{
    auto job = std::make_unique<QKeychain::WritePasswordJob>(state->service);
    job->setAutoDelete(false);
    job->setKey(key);
    job->setTextData(value);
    co_await runJob(job.get());
    if (job->error() != QKeychain::NoError)
        throw jobError(QStringLiteral("write"), key, *job);
}

QCoro::Task<> deleteEntry(State state, QString key)
{
    auto job = std::make_unique<QKeychain::DeletePasswordJob>(state->service);
    job->setAutoDelete(false);
    job->setKey(key);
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
