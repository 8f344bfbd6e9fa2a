#include "platform/notifications/local_notifications.h"

#ifdef _WIN32

namespace velplat {

namespace {

// Toasts need the application's registration with the shell, which this build does not do:
// everything fails and the callers go on without notifications.
class UnavailableNotifications final : public LocalNotifications {
public:
    QCoro::Task<> initialize(NotificationResponseHandler) override
    {
        throw NotificationError("local notifications are not available on this system");
        co_return;
    }
    QCoro::Task<std::optional<NotificationResponse>> launchDetails() override { co_return std::nullopt; }
    QCoro::Task<> show(NotificationRequest) override
    {
        throw NotificationError("local notifications are not available on this system");
        co_return;
    }
    QCoro::Task<> cancel(int) override
    {
        throw NotificationError("local notifications are not available on this system");
        co_return;
    }
    QCoro::Task<> cancelAll() override
    {
        throw NotificationError("local notifications are not available on this system");
        co_return;
    }
    QCoro::Task<QList<ActiveNotification>> active() override { co_return QList<ActiveNotification>(); }
};

} // namespace

std::shared_ptr<LocalNotifications> createSystemNotifications()
{
    return std::make_shared<UnavailableNotifications>();
}

} // namespace velplat

#else

#include "platform/notifications/dbus_notifications.h"

namespace velplat {

std::shared_ptr<LocalNotifications> createSystemNotifications()
{
    return std::make_shared<DbusNotifications>();
}

} // namespace velplat

#endif
