#include "vl_studio/core/notifications/chat_unread_signal.h"

namespace vl {

ChatUnreadSignal& ChatUnreadSignal::instance()
{
    static ChatUnreadSignal* signal = new ChatUnreadSignal;
    return *signal;
}

void ChatUnreadSignal::markUnread(const QString& chatId)
{
    const QString id = chatId.trimmed();
    ChatUnreadSignal& self = instance();
    if (id.isEmpty() || self.m_pending.contains(id))
        return;
    self.m_pending.insert(id);
    Q_EMIT self.changes(self.m_pending);
}

void ChatUnreadSignal::markRead(const QString& chatId)
{
    const QString id = chatId.trimmed();
    ChatUnreadSignal& self = instance();
    if (id.isEmpty() || !self.m_pending.remove(id))
        return;
    Q_EMIT self.changes(self.m_pending);
}

QSet<QString> ChatUnreadSignal::pending()
{
    return instance().m_pending;
}

} // namespace vl

#include "moc_chat_unread_signal.cpp"
