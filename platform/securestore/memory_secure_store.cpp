// The secure store kept in memory: same contract as the system's store, nothing persisted.
#include "platform/securestore/secure_store.h"

namespace velplat {

namespace {

class MemorySecureStore final : public SecureStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        const auto it = m_values.find(key);
        if (it == m_values.end())
            co_return std::nullopt;
        // A copy: QCoro 0.8 moves from an lvalue given to co_return.
        co_return std::optional<QString>(it->second);
    }

    QCoro::Task<> write(QString key, QString value) override
    {
        m_values[key] = value;
        co_return;
    }

    QCoro::Task<> remove(QString key) override
    {
        m_values.erase(key);
        co_return;
    }

    QCoro::Task<bool> containsKey(QString key) override
    {
        co_return m_values.count(key) > 0;
    }

    QCoro::Task<std::map<QString, QString>> readAll() override
    {
        co_return std::map<QString, QString>(m_values);
    }

    QCoro::Task<> removeAll() override
    {
        m_values.clear();
        co_return;
    }

private:
    std::map<QString, QString> m_values;
};

} // namespace

std::unique_ptr<SecureStore> makeMemorySecureStore()
{
    return std::make_unique<MemorySecureStore>();
}

} // namespace velplat
