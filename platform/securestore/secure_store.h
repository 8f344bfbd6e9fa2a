#pragma once
// Secrets kept by the system's credential store (Secret Service on Linux, Credential Manager
// on Windows), or in memory for tests. Values never reach a log line.

#include <QString>

#include <qcoro/qcorotask.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

namespace velplat {

// The store refused or could not be reached; what() names the operation and the store's
// reason, never the value.
class SecureStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SecureStore {
public:
    virtual ~SecureStore() = default;

    // The value of `key`, or nothing when the key is not stored.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<> write(QString key, QString value) = 0;
    // Removing a missing key is not an error.
    virtual QCoro::Task<> remove(QString key) = 0;
    virtual QCoro::Task<bool> containsKey(QString key) = 0;
    // Every key this store wrote, with its value.
    virtual QCoro::Task<std::map<QString, QString>> readAll() = 0;
    virtual QCoro::Task<> removeAll() = 0;
};

// The system's credential store under `service` (one namespace of keys).
std::unique_ptr<SecureStore> makeKeychainStore(const QString& service);

// Keeps values in memory only; for tests and for places without a credential store.
std::unique_ptr<SecureStore> makeMemorySecureStore();

} // namespace velplat
