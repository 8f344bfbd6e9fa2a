#pragma once
// A facility that only remembers: what was shown, cancelled and is still shown, for tests of
// the code above the platform. It can be told to fail, and can deliver answers as the system
// would.

#include "platform/notifications/local_notifications.h"

#include <QMap>

namespace velplat {

class RecordedNotifications final : public LocalNotifications {
public:
    QCoro::Task<> initialize(NotificationResponseHandler handler) override;
    QCoro::Task<std::optional<NotificationResponse>> launchDetails() override;
    QCoro::Task<> show(NotificationRequest request) override;
    QCoro::Task<> cancel(int id) override;
    QCoro::Task<> cancelAll() override;
    QCoro::Task<QList<ActiveNotification>> active() override;

    // Hands `response` to the installed handler, as a tap or a button press would.
    void respond(const NotificationResponse& response);

    bool initialized() const { return m_initialized; }
    // Every request shown, in order.
    const QList<NotificationRequest>& shown() const { return m_shown; }
    // Every id cancelled one by one, in order.
    const QList<int> & cancelled() const { return m_cancelled; }
    int cancelAllCount() const { return m_cancelAllCount; }
    // What is shown now, by id.
    const QMap<int, NotificationRequest>& current() const { return m_current; }

    // Each failing switch makes that operation throw NotificationError.
    bool failInitialize = false;
    bool failShow = false;
    bool failCancel = false;
    bool failLaunchDetails = false;
    std::optional<NotificationResponse> launchResponse;

private:
    NotificationResponseHandler m_handler;
    bool m_initialized = false;
    QList<NotificationRequest> m_shown;
    QList<int> m_cancelled;
    int m_cancelAllCount = 0;
    QMap<int, NotificationRequest> m_current;
};

} // namespace velplat
