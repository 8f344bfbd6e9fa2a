#pragma once
// The realtime handler of one open client thread: socket rows of the client join its local
// rows (and an inbound one marks the conversation read), status and reaction changes ask the
// view to refetch, a conversation update makes the server data stale. The view owns the
// subscription to the socket and hands each event here.
//
//   auto sync = container.read(conversationSyncProvider(ChiaveThread::di(cliente, host)));
//   if (sync->handleWsEvent(evento, false, avvisaAltro, pianificaRefetch, ricaricaConversazione)) ...

#include "vl_studio/features/conversations/conversation_thread_notifier.h"

#include "platform/state/provider.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>

namespace velplat {
class ProviderContainer;
}

namespace vl {
struct WsEvent;
}

namespace vl::conversations {

class ConversationSyncNotifier {
public:
    ConversationSyncNotifier(velplat::ProviderContainer& container, ChiaveThread chiave);

    // Whether the event concerned this thread. `suMessaggioAltrui` gets an inbound row of
    // another client; `suThreadCambiato` and `suConversazioneAggiornata` are the view's reactions.
    bool handleWsEvent(const WsEvent& evento, bool includeArtistLists,
                       const std::function<void(const nlohmann::ordered_json&)>& suMessaggioAltrui,
                       const std::function<void()>& suThreadCambiato,
                       const std::function<void()>& suConversazioneAggiornata);

    // The untranslated server list of the thread becomes stale.
    void invalidateMessages();
    // The conversation lists become stale (the artist's too when asked).
    void invalidateLists(bool includeArtistLists);

    const ChiaveThread& chiave() const { return m_chiave; }

private:
    velplat::ProviderContainer& m_container;
    ChiaveThread m_chiave;
};

extern const velplat::ProviderFamily<std::shared_ptr<ConversationSyncNotifier>, ChiaveThread> conversationSyncProvider;

} // namespace vl::conversations
