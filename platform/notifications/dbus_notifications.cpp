#include "platform/notifications/dbus_notifications.h"

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QGuiApplication>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>

#include <qcoro/qcorodbuspendingcall.h>

namespace velplat {

namespace {

const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kDefaultAction = QStringLiteral("default");

QString bodyOf(const NotificationRequest& request, bool markup)
{
    QString body = request.body;
    if (request.details.style == NotificationStyle::messaging && !request.details.lines.isEmpty()) {
        QStringList texts;
        for (const NotificationLine& line : request.details.lines)
            texts.append(line.text);
        body = texts.join(QLatin1Char('\n'));
    }
    // A server that reads markup would take "<b>" in a client's message as formatting.
    return markup ? body.toHtmlEscaped() : body;
}

QVariantMap hintsOf(const NotificationDetails& details)
{
    QVariantMap hints;
    const QString entry = QGuiApplication::desktopFileName();
    if (!entry.isEmpty())
        hints.insert(QStringLiteral("desktop-entry"), entry);
    const QString image = details.style == NotificationStyle::picture && !details.imagePath.isEmpty()
        ? details.imagePath
        : details.largeIconPath;
    if (!image.isEmpty())
        hints.insert(QStringLiteral("image-path"), QUrl::fromLocalFile(image).toString());
    if (details.silent)
        hints.insert(QStringLiteral("suppress-sound"), true);
    return hints;
}

} // namespace

DbusNotifications::DbusNotifications(QDBusConnection bus, QString service)
    : m_bus(std::move(bus))
    , m_service(std::move(service))
{
}

QCoro::Task<QDBusMessage> DbusNotifications::call(QDBusMessage message)
{
    if (!m_bus.isConnected())
        throw NotificationError("no session bus");
    const QDBusPendingCall pending = m_bus.asyncCall(message);
    QDBusMessage reply = co_await pending;
    if (reply.type() == QDBusMessage::ErrorMessage)
        throw NotificationError((reply.errorName() + QStringLiteral(": ") + reply.errorMessage()).toStdString());
    co_return reply;
}

QCoro::Task<> DbusNotifications::initialize(NotificationResponseHandler handler)
{
    QPointer<DbusNotifications> self(this);
    QDBusMessage ask = QDBusMessage::createMethodCall(m_service, kPath, kInterface, QStringLiteral("GetCapabilities"));
    const QDBusMessage reply = co_await call(std::move(ask));
    if (!self)
        co_return;
    const QList<QVariant> arguments = reply.arguments();
    m_capabilities = arguments.isEmpty() ? QStringList() : arguments.first().toStringList();
    m_handler = std::move(handler);
    if (!m_listening) {
        const bool actions = m_bus.connect(m_service, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                                           SLOT(onActionInvoked(uint, QString)));
        const bool closed = m_bus.connect(m_service, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                                          SLOT(onNotificationClosed(uint, uint)));
        if (!actions || !closed)
            throw NotificationError("cannot listen to the notification server");
        m_listening = true;
    }
}

QCoro::Task<std::optional<NotificationResponse>> DbusNotifications::launchDetails()
{
    co_return std::nullopt;
}

QCoro::Task<> DbusNotifications::show(NotificationRequest request)
{
    QPointer<DbusNotifications> self(this);
    QStringList actions;
    if (m_capabilities.contains(QStringLiteral("actions"))) {
        actions << kDefaultAction << QString();
        for (const NotificationAction& action : std::as_const(request.details.actions)) {
            if (!action.textInput && action.id != kDefaultAction)
                actions << action.id << action.label;
        }
    }
    const uint replaces = m_serverIds.value(request.id, 0);
    QDBusMessage notify = QDBusMessage::createMethodCall(m_service, kPath, kInterface, QStringLiteral("Notify"));
    notify << QGuiApplication::applicationDisplayName() << replaces << QString() << request.title
           << bodyOf(request, m_capabilities.contains(QStringLiteral("body-markup"))) << actions
           << hintsOf(request.details) << qint32(-1);
    const QDBusMessage reply = co_await call(std::move(notify));
    if (!self)
        co_return;
    const QList<QVariant> arguments = reply.arguments();
    if (arguments.isEmpty())
        throw NotificationError("the notification server gave no id");
    const uint serverId = arguments.first().toUInt();
    forget(request.id);
    m_serverIds.insert(request.id, serverId);
    m_ids.insert(serverId, request.id);
    m_requests.insert(request.id, std::move(request));
}

QCoro::Task<> DbusNotifications::cancel(int id)
{
    const auto found = m_serverIds.constFind(id);
    if (found == m_serverIds.constEnd())
        co_return;
    const uint serverId = *found;
    forget(id);
    QDBusMessage close = QDBusMessage::createMethodCall(m_service, kPath, kInterface, QStringLiteral("CloseNotification"));
    close << serverId;
    co_await call(std::move(close));
}

QCoro::Task<> DbusNotifications::cancelAll()
{
    QPointer<DbusNotifications> self(this);
    const QList<int> ids = m_serverIds.keys();
    std::exception_ptr first;
    for (const int id : ids) {
        try {
            co_await cancel(id);
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
        if (!self)
            co_return;
    }
    if (first)
        std::rethrow_exception(first);
}

QCoro::Task<QList<ActiveNotification>> DbusNotifications::active()
{
    QList<ActiveNotification> list;
    for (const NotificationRequest& request : std::as_const(m_requests))
        list.append({request.id, request.title, request.body, request.details.tag});
    co_return list;
}

void DbusNotifications::forget(int id)
{
    const auto found = m_serverIds.constFind(id);
    if (found == m_serverIds.constEnd())
        return;
    m_ids.remove(*found);
    m_serverIds.erase(found);
    m_requests.remove(id);
}

void DbusNotifications::onActionInvoked(uint serverId, const QString& actionKey)
{
    const auto found = m_ids.constFind(serverId);
    if (found == m_ids.constEnd() || !m_handler)
        return;
    NotificationResponse response;
    response.id = *found;
    if (actionKey != kDefaultAction)
        response.actionId = actionKey;
    response.payload = m_requests.value(response.id).payload;
    const NotificationResponseHandler handler = m_handler;
    handler(response);
}

void DbusNotifications::onNotificationClosed(uint serverId, uint)
{
    const auto found = m_ids.constFind(serverId);
    if (found != m_ids.constEnd())
        forget(*found);
}

} // namespace velplat

#include "moc_dbus_notifications.cpp"
