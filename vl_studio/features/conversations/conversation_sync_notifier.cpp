#include "vl_studio/features/conversations/conversation_sync_notifier.h"

#include "vl_studio/features/conversations/conversation_records.h"
#include "vl_studio/features/conversations/stato_lettura.h"

#include "vl_studio/core/affiliations/affiliazioni_unite.h"
#include "vl_studio/core/dash_data/dash_data_providers.h"
#include "vl_studio/core/realtime/ws_event.h"

#include "platform/state/ref.h"

namespace vl::conversations {

using Json = nlohmann::ordered_json;

ConversationSyncNotifier::ConversationSyncNotifier(velplat::ProviderContainer& container, ChiaveThread chiave)
    : m_container(container)
    , m_chiave(std::move(chiave))
{
}

bool ConversationSyncNotifier::handleWsEvent(const WsEvent& evento, bool includeArtistLists,
                                             const std::function<void(const Json&)>& suMessaggioAltrui,
                                             const std::function<void()>& suThreadCambiato,
                                             const std::function<void()>& suConversazioneAggiornata)
{
    const QString& tipo = evento.type;
    const bool nominaIlCliente = rigaTesto(evento.data, "wa_user_id") == m_chiave.clientId;
    if (tipo == QLatin1String("relay:pending") || tipo == QLatin1String("ws:aperto")) {
        invalidateMessages();
        return true;
    }
    if (tipo == QLatin1String("chat:update")) {
        if (!nominaIlCliente)
            return false;
        invalidateMessages();
        invalidateLists(includeArtistLists);
        if (suConversazioneAggiornata)
            suConversazioneAggiornata();
        return true;
    }
    if (tipo == QLatin1String("chat:message_status") || tipo == QLatin1String("chat:reaction")) {
        if (!nominaIlCliente)
            return false;
        if (suThreadCambiato)
            suThreadCambiato();
        return true;
    }
    if (tipo != QLatin1String("chat:message"))
        return false;
    const Json& riga = rigaMappa(evento.data, "message");
    if (!riga.is_object())
        return false;
    const bool delCliente = rigaTesto(riga, "sender_type") == QLatin1String("client");
    if (rigaTesto(riga, "wa_user_id") != m_chiave.clientId) {
        if (delCliente && suMessaggioAltrui)
            suMessaggioAltrui(riga);
        return false;
    }
    m_container.readNotifier(conversationThreadProvider(m_chiave)).ingestWsMessage(riga);
    if (delCliente)
        markConversationRead(m_container, m_chiave.clientId);
    if (suThreadCambiato)
        suThreadCambiato();
    return true;
}

void ConversationSyncNotifier::invalidateMessages()
{
    m_container.invalidate(conversationMessagesProvider(m_chiave.messaggi()));
}

void ConversationSyncNotifier::invalidateLists(bool includeArtistLists)
{
    m_container.invalidate(chatConversationsProvider);
    m_container.invalidate(mergedChatConversationsProvider);
    if (includeArtistLists)
        m_container.invalidate(artistChatConversationsProvider);
}

const velplat::ProviderFamily<std::shared_ptr<ConversationSyncNotifier>, ChiaveThread> conversationSyncProvider(
    QStringLiteral("conversation_sync"),
    [](velplat::Ref& ref, const ChiaveThread& chiave) {
        return std::make_shared<ConversationSyncNotifier>(ref.container(), chiave);
    },
    velplat::ProviderLifetime::AutoDispose);

} // namespace vl::conversations
