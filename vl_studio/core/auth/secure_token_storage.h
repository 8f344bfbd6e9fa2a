#pragma once
// The one gateway to the system's secure store, in two modes:
// - lenient (read, write, remove) for values the application must keep working with even when
//   the store fails (the session token, the shop token): the first failure switches the store
//   off for the rest of the launch and values then live in memory only, never in the plain
//   preferences; a value an earlier version left in the preferences is moved into the store
//   (into the launch memory when the store fails) and its plain copy is removed;
// - strict (readKey, writeKey, removeKey) for key material: every failure is thrown as
//   SecureKeyUnavailableException and nothing is kept anywhere else.
// An empty stored text counts as absent. UI thread only. Values never reach a log line.

#include <QHash>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace velplat {
class SecureStore;
}

namespace vl {

class SecureTokenStorage {
public:
    // The session token's key.
    static inline const QString kSessionToken = QStringLiteral("vel_auth_token");

    // Over the system store (made on first use) and the device preferences.
    static SecureTokenStorage& instance();
    // Puts `store` (not owned; nullptr goes back to the system store) under the instance and
    // starts afresh: store available, launch memory empty. For start-up and tests.
    static void setStore(velplat::SecureStore* store);

    QCoro::Task<std::optional<QString>> read(QString key);
    QCoro::Task<> write(QString key, QString value);
    QCoro::Task<> remove(QString key);

    QCoro::Task<std::optional<QString>> readKey(QString key);
    QCoro::Task<> writeKey(QString key, QString value);
    QCoro::Task<> removeKey(QString key);

    // False once a lenient operation met a failure of the store in this launch.
    bool disponibile() const { return m_disponibile; }

private:
    SecureTokenStorage() = default;
    velplat::SecureStore& store();
    void spegni();

    velplat::SecureStore* m_store = nullptr;
    std::unique_ptr<velplat::SecureStore> m_system;
    bool m_disponibile = true;
    QHash<QString, QString> m_memoria;
};

// The supplies shop's own session token ("vel_negozio_gettone"), lenient.
class ScrignoNegozioVero {
public:
    QCoro::Task<std::optional<QString>> leggi();
    QCoro::Task<> scrivi(QString token);
    QCoro::Task<> togli();
};

} // namespace vl
