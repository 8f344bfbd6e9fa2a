#pragma once
// Push registration tied to the life of a sign-in: after sign-in, on every return to the
// foreground, when the user switches notifications, and before sign-out. Registration goes
// through the platform's push facility (PiattaformaPush); this desktop build has none
// (PushNonConfigurato), so every attempt ends in "firebase_not_configured" and unregistering
// does nothing, while hooks, order, retries, limits and statuses stay what callers rely on.
//
//   vl::PushMessagingService push({.notifiche = {enabled, setEnabled}});
//   co_await push.afterLogin(client);   // not awaited by sign-in flows
//   co_await push.beforeLogout(client); // awaited, at most 8 s of unregistering
//
// UI thread only. The client handed to a hook must outlive the service's use of it (the
// application's one ApiClient does); it is forgotten at sign-out.

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>

namespace vl {

class ApiClient;

// What registration needs of the local notifications (NotificationService).
struct NotificheLocaliPush {
    // Whether local notifications are on; empty counts as off.
    std::function<bool()> abilitate;
    // Turns them on or off (the back end's switch taken after sign-in).
    std::function<void(bool)> impostaAbilitate;
};

// The platform's push messaging facility.
class PiattaformaPush {
public:
    virtual ~PiattaformaPush() = default;
    // One registration attempt; the status to publish.
    virtual QCoro::Task<QString> registra(ApiClient& client) = 0;
    virtual QCoro::Task<> annullaRegistrazione(ApiClient& client) = 0;
};

// A platform without push options (the desktop): registration reports
// "firebase_not_configured", unregistration does nothing.
class PushNonConfigurato final : public PiattaformaPush {
public:
    QCoro::Task<QString> registra(ApiClient& client) override;
    QCoro::Task<> annullaRegistrazione(ApiClient& client) override;
};

class PushMessagingService : public QObject {
    Q_OBJECT
public:
    static inline const QString kIdle = QStringLiteral("idle");
    static inline const QString kPermessoDopoBenvenuto = QStringLiteral("permesso_dopo_benvenuto");
    static inline const QString kFirebaseNonConfigurato = QStringLiteral("firebase_not_configured");

    struct Dipendenze {
        NotificheLocaliPush notifiche;
        // Without one, PushNonConfigurato.
        std::shared_ptr<PiattaformaPush> piattaforma;
        // Whether a new account waits for the welcome screen; without one, the session's flag.
        std::function<bool()> permessoDopoBenvenuto;
        // The pause between attempts; without one, a timer.
        std::function<QCoro::Task<>(std::chrono::milliseconds)> attendi;
        std::chrono::milliseconds limiteUscita{8000};
    };

    explicit PushMessagingService(Dipendenze dipendenze, QObject* parent = nullptr);
    ~PushMessagingService() override;

    QString status() const { return m_status; }
    // The last client handed to a hook; nullptr before any and after sign-out.
    ApiClient* clientRicordato() const { return m_client; }

    // Set-up after the first frame: nothing to prepare on this platform.
    QCoro::Task<> setUp();
    // Takes the back end's notification switch, then registers (6 attempts).
    QCoro::Task<> afterLogin(ApiClient& client);
    // With notifications on: registers again (3 attempts).
    QCoro::Task<> onAppResumed(ApiClient& client);
    // On: registers (4 attempts); off: unregisters.
    QCoro::Task<> applyUserPreference(ApiClient& client, bool enabled);
    // Unregisters within the limit (a longer wait is logged and dropped), then forgets the
    // client. Other failures propagate.
    QCoro::Task<> beforeLogout(ApiClient& client);
    // One attempt.
    QCoro::Task<> syncRegistration(ApiClient& client);
    // `maxAttempts` attempts, 2 s, 4 s, 6 s ... apart; none while the welcome screen waits.
    QCoro::Task<> registerWithRetry(ApiClient& client, int maxAttempts = 6);
    QCoro::Task<> unregister(ApiClient& client);
    // A backup reached the cloud: nothing to register for it here.
    void segnalaBackupCloud(bool riuscito);

Q_SIGNALS:
    void statusCambiato(const QString& status);

private:
    void setStatus(const QString& status);
    bool conAccesso(const ApiClient& client) const;
    bool notificheAccese() const;

    Dipendenze m_dip;
    QString m_status = kIdle;
    ApiClient* m_client = nullptr;
};

} // namespace vl
