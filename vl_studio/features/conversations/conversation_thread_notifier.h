#pragma once
// The thread of one client as shown: the server's message list merged with the device's local
// rows (provisional, confirmed, arrived over the socket), with the translations laid over it
// when a target language is given. The local rows live only while something watches the
// thread; a published list is never changed in place.
//
//   auto& thread = container.readNotifier(conversationThreadProvider(ChiaveThread{cliente, host}));
//   thread.addOptimistic(riga);
//   const Json mostrate = container.read(mergedConversationMessagesProvider(ChiaveMessaggi{cliente, lingua, host}));

#include "vl_studio/core/dash_data/dash_data_providers.h"

#include "platform/state/notifier.h"
#include "platform/state/provider.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <tuple>

namespace vl::conversations {

// (client id, host studio id or absent). No printable form: the id is personal.
struct ChiaveThread {
    QString clientId;
    std::optional<QString> host;

    // A blank host is no host.
    static ChiaveThread di(const QString& clientId, const std::optional<QString>& host);
    // The key of the untranslated server list of this thread.
    ChiaveMessaggi messaggi(const QString& lingua = {}) const;

    bool operator==(const ChiaveThread&) const = default;
    bool operator<(const ChiaveThread& o) const { return std::tie(clientId, host) < std::tie(o.clientId, o.host); }
};

class ConversationThreadNotifier : public velplat::Notifier<nlohmann::ordered_json> {
public:
    nlohmann::ordered_json build(velplat::Ref&) override { return nlohmann::ordered_json::array(); }

    void addOptimistic(const nlohmann::ordered_json& riga);
    // Drops the rows of `localId` and appends `riga`, unless a row with its id is already there.
    void replaceLocal(const QString& localId, const nlohmann::ordered_json& riga);
    // Drops every row whose id, as text, is `id`.
    void removeById(const QString& id);
    // A socket row: ignored when its id is known, else it replaces its provisional twin.
    void ingestWsMessage(const nlohmann::ordered_json& riga);
};

extern const velplat::NotifierProviderFamily<ConversationThreadNotifier, ChiaveThread> conversationThreadProvider;

// The rows to show for (client, target language, host); the empty language means untranslated.
// While the server list has never loaded only the local rows show; a reload or a failed reload
// keeps the rows loaded last.
extern const velplat::ProviderFamily<nlohmann::ordered_json, ChiaveMessaggi> mergedConversationMessagesProvider;

// The server rows of the thread loaded so far (none before the first load).
nlohmann::ordered_json righeServerDi(velplat::Ref& ref, const ChiaveThread& chiave);

} // namespace vl::conversations
