#pragma once
// The process-wide set of chats (client wa_user_id) with unread client messages. The realtime
// handling fills it, the conversation screens empty it; listeners get a copy of the whole set
// after each real change.
//
//   QObject::connect(&vl::ChatUnreadSignal::instance(), &vl::ChatUnreadSignal::changes, owner, ...);

#include <QObject>
#include <QSet>
#include <QString>

namespace vl {

class ChatUnreadSignal final : public QObject {
    Q_OBJECT

public:
    static ChatUnreadSignal& instance();

    // Ids are trimmed; a blank id changes nothing.
    static void markUnread(const QString& chatId);
    static void markRead(const QString& chatId);
    static QSet<QString> pending();

Q_SIGNALS:
    void changes(const QSet<QString>& pending);

private:
    ChatUnreadSignal() = default;
    QSet<QString> m_pending;
};

} // namespace vl
