#include "platform/notifications/recorded_notifications.h"

namespace velplat {

QCoro::Task<> RecordedNotifications::initialize(NotificationResponseHandler handler)
{
    if (failInitialize)
        throw NotificationError("initialize refused");
    m_handler = std::move(handler);
    m_initialized = true;
    co_return;
}

QCoro::Task<std::optional<NotificationResponse>> RecordedNotifications::launchDetails()
{
    if (failLaunchDetails)
        throw NotificationError("launch details refused");
    std::optional<NotificationResponse> copy = launchResponse;
    co_return copy;
}

QCoro::Task<> RecordedNotifications::show(NotificationRequest request)
{
    if (failShow)
        throw NotificationError("show refused");
    m_shown.append(request);
    m_current.insert(request.id, request);
    co_return;
}

QCoro::Task<> RecordedNotifications::cancel(int id)
{
    if (failCancel)
        throw NotificationError("cancel refused");
    m_cancelled.append(id);
    m_current.remove(id);
    co_return;
}

QCoro::Task<> RecordedNotifications::cancelAll()
{
    if (failCancel)
        throw NotificationError("cancel refused");
    ++m_cancelAllCount;
    m_current.clear();
    co_return;
}

QCoro::Task<QList<ActiveNotification>> RecordedNotifications::active()
{
    QList<ActiveNotification> list;
    for (const NotificationRequest& request : std::as_const(m_current))
        list.append({request.id, request.title, request.body, request.details.tag});
    co_return list;
}

void RecordedNotifications::respond(const NotificationResponse& response)
{
    if (m_handler)
        m_handler(response);
}

} // namespace velplat
