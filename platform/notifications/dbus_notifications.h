#pragma once
// The desktop notification service of Linux (org.freedesktop.Notifications on the session
// bus). The server picks its own ids, so the application's ids are mapped to them; showing
// again under an id replaces that notification. Buttons are offered only when the server
// lists the "actions" capability, and text-input buttons never (the protocol has none). A tap
// on the notification itself comes back as the "default" action: an answer without action id.
// Answers and closings of notifications of other programs are ignored.

#include "platform/notifications/local_notifications.h"

#include <QDBusConnection>
#include <QMap>
#include <QObject>
#include <QStringList>

namespace velplat {

class DbusNotifications final : public QObject, public LocalNotifications {
    Q_OBJECT

public:
    static constexpr const char* kService = "org.freedesktop.Notifications";

    // `service` is the bus name of the server (tests register one of their own).
    explicit DbusNotifications(QDBusConnection bus = QDBusConnection::sessionBus(),
                               QString service = QString::fromLatin1(kService));

    QCoro::Task<> initialize(NotificationResponseHandler handler) override;
    // The server answers only the running process: never a launch answer here.
    QCoro::Task<std::optional<NotificationResponse>> launchDetails() override;
    QCoro::Task<> show(NotificationRequest request) override;
    QCoro::Task<> cancel(int id) override;
    QCoro::Task<> cancelAll() override;
    QCoro::Task<QList<ActiveNotification>> active() override;

    // What the server said it can do, read by initialize.
    QStringList capabilities() const { return m_capabilities; }

private Q_SLOTS:
    void onActionInvoked(uint serverId, const QString& actionKey);
    void onNotificationClosed(uint serverId, uint reason);

private:
    QCoro::Task<QDBusMessage> call(QDBusMessage message);
    void forget(int id);

    QDBusConnection m_bus;
    QString m_service;
    NotificationResponseHandler m_handler;
    bool m_listening = false;
    QStringList m_capabilities;
    QMap<int, uint> m_serverIds;
    QMap<uint, int> m_ids;
    QMap<int, NotificationRequest> m_requests;
};

} // namespace velplat
