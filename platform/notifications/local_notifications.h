#pragma once
// The operating system's local notifications, as the application codes against them: show a
// notification under an id of the application's choosing (showing again under the same id
// replaces it), cancel one or all, list the ones still shown, and receive the user's answer
// (a tap or a button) through one response handler.
//
//   auto facility = velplat::createSystemNotifications();
//   co_await facility->initialize([](const velplat::NotificationResponse& r) { ... });
//   co_await facility->show(request);
//
// Operations fail with NotificationError; callers decide what a failure means. UI thread only;
// the response handler runs on the UI thread.

#include <QDateTime>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace velplat {

class NotificationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A button of a notification.
struct NotificationAction {
    QString id;
    QString label;
    // A text typed into the notification goes with the answer (where the system has such
    // buttons; elsewhere the button is left out).
    bool textInput = false;
    QString inputPlaceholder;
    QString sendLabel;
    // Brings the application forward when pressed.
    bool foreground = false;

    bool operator==(const NotificationAction&) const = default;
};

// One line of a conversation-style notification.
struct NotificationLine {
    QString text;
    QDateTime time;
    bool operator==(const NotificationLine&) const = default;
};

// How the body is laid out.
enum class NotificationStyle {
    bigText,   // the whole body
    picture,   // the body with `imagePath` shown large
    messaging, // `lines` as a conversation from one sender
};

struct NotificationDetails {
    // The kind of notification ("chat_messages", ...): the system may let the user tune each.
    QString channelId;
    NotificationStyle style = NotificationStyle::bigText;
    QList<NotificationLine> lines;
    // A picture shown with the notification and the sender's picture (local file paths).
    QString imagePath;
    QString largeIconPath;
    // Notifications that share a group are shown together; a tag names one conversation.
    std::optional<QString> groupKey;
    QString tag;
    // The content must not show on the lock screen.
    bool secret = false;
    // A count shown with the notification (0: none).
    int number = 0;
    bool silent = false;
    QList<NotificationAction> actions;

    bool operator==(const NotificationDetails&) const = default;
};

struct NotificationRequest {
    int id = 0;
    QString title;
    QString body;
    NotificationDetails details;
    // Handed back with every answer to this notification.
    std::optional<QString> payload;

    bool operator==(const NotificationRequest&) const = default;
};

// The user's answer to a notification.
struct NotificationResponse {
    int id = 0;
    // None for a plain tap.
    std::optional<QString> actionId;
    // The typed text of a text-input button.
    std::optional<QString> input;
    std::optional<QString> payload;

    bool operator==(const NotificationResponse&) const = default;
};

struct ActiveNotification {
    int id = 0;
    QString title;
    QString body;
    std::optional<QString> tag;
    bool operator==(const ActiveNotification&) const = default;
};

using NotificationResponseHandler = std::function<void(const NotificationResponse&)>;

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    // Connects to the system's notification service and installs the handler (replacing an
    // earlier one). Fails when the system has no such service.
    virtual QCoro::Task<> initialize(NotificationResponseHandler handler) = 0;
    // The answer that started this process, when a notification did; none where the system
    // does not start applications from notifications.
    virtual QCoro::Task<std::optional<NotificationResponse>> launchDetails() = 0;
    virtual QCoro::Task<> show(NotificationRequest request) = 0;
    virtual QCoro::Task<> cancel(int id) = 0;
    virtual QCoro::Task<> cancelAll() = 0;
    virtual QCoro::Task<QList<ActiveNotification>> active() = 0;
};

// The system's facility: the desktop notification service over D-Bus on Linux; on Windows
// none is available yet, and every operation fails with NotificationError.
std::shared_ptr<LocalNotifications> createSystemNotifications();

} // namespace velplat
