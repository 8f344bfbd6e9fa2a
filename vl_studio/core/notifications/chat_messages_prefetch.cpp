#include "vl_studio/core/notifications/chat_messages_prefetch.h"

#include "platform/async/exception_text.h"

#include <QDebug>

#include <vector>

namespace vl {

ChatMessagesPrefetch::ChatMessagesPrefetch(FontiPrefetch fonti)
    : m_fonti(std::move(fonti))
{
}

QCoro::Task<> ChatMessagesPrefetch::scalda(QString waUserId, bool traduci, QString lingua)
{
    try {
        co_await m_fonti.messaggi(waUserId);
        if (traduci && !lingua.isEmpty() && m_fonti.traduzioni)
            co_await m_fonti.traduzioni(waUserId, lingua);
    } catch (...) {
        qWarning().noquote() << "chat_prefetch_skip:" << waUserId << "—" << velplat::exceptionText(std::current_exception());
    }
}

QCoro::Task<> ChatMessagesPrefetch::warmRecentChats(bool artistMode)
{
    if (!m_fonti.conversazioni)
        co_return;
    const bool traduci = m_fonti.traduzioneAutomatica && m_fonti.traduzioneAutomatica();
    const QString lingua = m_fonti.lingua ? m_fonti.lingua().trimmed().toLower() : QString();
    if (m_running && m_lingua == lingua)
        co_return;
    m_running = true;
    m_lingua = lingua;
    nlohmann::ordered_json righe;
    try {
        righe = co_await m_fonti.conversazioni(artistMode);
    } catch (...) {
        m_running = false;
        throw;
    }
    QStringList ids;
    if (righe.is_array()) {
        for (const auto& riga : righe) {
            if (!riga.is_object())
                continue;
            const auto id = riga.find("wa_user_id");
            if (id == riga.end() || id->is_null() || id->is_structured())
                continue;
            // A number is a phone written without quotes: its digits are the id.
            const QString testo =
                QString::fromStdString(id->is_string() ? id->get<std::string>() : id->dump()).trimmed();
            if (testo.isEmpty())
                continue;
            ids.append(testo);
            if (ids.size() == kQuante)
                break;
        }
    }
    // All at once: each task runs until its first wait as soon as it is made.
    std::vector<QCoro::Task<>> lavori;
    lavori.reserve(ids.size());
    for (const QString& id : std::as_const(ids))
        lavori.push_back(scalda(id, traduci, lingua));
    for (QCoro::Task<>& lavoro : lavori)
        co_await lavoro;
    m_running = false;
}

const velplat::Provider<std::shared_ptr<ChatMessagesPrefetch>> chatMessagesPrefetchProvider(
    QStringLiteral("chat_messages_prefetch"),
    [](velplat::Ref&) { return std::make_shared<ChatMessagesPrefetch>(FontiPrefetch{}); });

} // namespace vl
