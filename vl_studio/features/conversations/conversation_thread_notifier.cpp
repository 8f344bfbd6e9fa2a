#include "vl_studio/features/conversations/conversation_thread_notifier.h"

#include "vl_studio/features/conversations/conversation_records.h"
#include "vl_studio/features/conversations/conversation_thread_rows.h"
#include "vl_studio/features/conversations/traduzioni_notifier.h"

#include "platform/state/ref.h"

#include <algorithm>

namespace vl::conversations {

using Json = nlohmann::ordered_json;

namespace {

Json senzaId(const Json& righe, const QString& id)
{
    Json restanti = Json::array();
    for (const Json& riga : righe) {
        if (rigaTesto(riga, "id") != id)
            restanti.push_back(riga);
    }
    return restanti;
}

bool haId(const Json& righe, const Json& riga)
{
    return std::any_of(righe.begin(), righe.end(), [&](const Json& r) { return stessoId(r, riga); });
}

} // namespace

ChiaveThread ChiaveThread::di(const QString& clientId, const std::optional<QString>& host)
{
    const bool senzaOspite = !host || host->trimmed().isEmpty();
    return ChiaveThread{clientId, senzaOspite ? std::nullopt : std::optional<QString>(host->trimmed())};
}

ChiaveMessaggi ChiaveThread::messaggi(const QString& lingua) const
{
    return ChiaveMessaggi{clientId, lingua, host};
}

void ConversationThreadNotifier::addOptimistic(const Json& riga)
{
    Json righe = state();
    righe.push_back(riga);
    setState(std::move(righe));
}

void ConversationThreadNotifier::replaceLocal(const QString& localId, const Json& riga)
{
    Json righe = senzaId(state(), localId);
    if (!haId(righe, riga))
        righe.push_back(riga);
    setState(std::move(righe));
}

void ConversationThreadNotifier::removeById(const QString& id)
{
    setState(senzaId(state(), id));
}

void ConversationThreadNotifier::ingestWsMessage(const Json& riga)
{
    if (haId(state(), riga))
        return;
    Json righe = senzaProvvisoriaGemella(state(), riga);
    righe.push_back(riga);
    setState(std::move(righe));
}

const velplat::NotifierProviderFamily<ConversationThreadNotifier, ChiaveThread> conversationThreadProvider(
    QStringLiteral("conversation_thread"), [](const ChiaveThread&) { return std::make_unique<ConversationThreadNotifier>(); },
    velplat::ProviderLifetime::AutoDispose);

Json righeServerDi(velplat::Ref& ref, const ChiaveThread& chiave)
{
    const velplat::AsyncValue<Json> server = ref.watch(conversationMessagesProvider(chiave.messaggi()));
    const std::optional<Json>& righe = server.valueOrNull();
    return righe && righe->is_array() ? *righe : Json::array();
}

const velplat::ProviderFamily<Json, ChiaveMessaggi> mergedConversationMessagesProvider(
    QStringLiteral("merged_conversation_messages"),
    [](velplat::Ref& ref, const ChiaveMessaggi& chiave) {
        const ChiaveThread thread = ChiaveThread::di(chiave.clientId, chiave.host);
        const Json server = righeServerDi(ref, thread);
        const Json locali = ref.watch(conversationThreadProvider(thread));
        Json unite = mergeConversationMessages(server, locali);
        if (chiave.lingua.isEmpty())
            return unite;
        const StatoTraduzioni traduzioni =
            ref.watch(conversationTraduzioniProvider(ChiaveMessaggi{thread.clientId, chiave.lingua, thread.host}));
        return sovrapponiTraduzioni(std::move(unite), traduzioni.traduzioni);
    },
    velplat::ProviderLifetime::AutoDispose);

} // namespace vl::conversations
