#pragma once
// What a realtime event means for the conversation list: a pure routing from an event to the
// intents the workspace carries out, local list patches that rewrite a row's preview from an
// incoming message until the next read catches up, the reload of stale lists when the program
// comes back to the foreground, and the studio tab's entries.

#include "platform/state/notifier.h"
#include "platform/state/provider.h"

#include <QMap>
#include <QSet>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <variant>
#include <vector>

namespace velplat {
class ProviderContainer;
} // namespace velplat

namespace vl {
struct WsEvent;
}

namespace vl::conversations {

// A row's preview rewritten from one message.
struct RitoccoRiga {
    QString clientId;
    QString content;
    QString senderType;
    QString time; // ISO 8601, UTC
    std::optional<QString> channel;
    bool operator==(const RitoccoRiga&) const = default;
};
using RitocchiElenco = QMap<QString, RitoccoRiga>; // client id -> patch

struct ConversationsListWsContext {
    std::optional<QString> openClientId;
    std::optional<QString> openHostStudioId;
    QSet<QString> mutedIds;
    std::optional<QString> openStudioArtistId;
    // Client ids of the own rows loaded now (no host, no relay mark); empty in the artist portal.
    QSet<QString> knownOwnRows;
};

struct ConversationsListRefresh {
    bool immediate = true;
    std::optional<int> delayMs;
    bool operator==(const ConversationsListRefresh&) const = default;
};
struct ConversationsListInvalidateArtists {
    bool operator==(const ConversationsListInvalidateArtists&) const = default;
};
struct ConversationsListMarkUnread {
    QString clientId;
    bool operator==(const ConversationsListMarkUnread&) const = default;
};
struct ConversationsListInvalidateMessages {
    QString clientId;
    std::optional<QString> hostStudioId;
    bool operator==(const ConversationsListInvalidateMessages&) const = default;
};
struct ConversationsListInvalidateStudioChat {
    QString artistId;
    bool operator==(const ConversationsListInvalidateStudioChat&) const = default;
};
struct ConversationsListMarkStudioUnread {
    QString artistId;
    bool operator==(const ConversationsListMarkStudioUnread&) const = default;
};
struct ConversationsListPatchRow {
    RitoccoRiga patch;
    bool operator==(const ConversationsListPatchRow&) const = default;
};
// A notice for 3 s with an action that opens the conversation.
struct ConversationsListInboundSnack {
    QString clientId;
    QString text;
    std::optional<QString> hostStudioId;
    bool operator==(const ConversationsListInboundSnack&) const = default;
};
using ConversationsListWsIntent =
    std::variant<ConversationsListRefresh, ConversationsListInvalidateArtists, ConversationsListMarkUnread,
                 ConversationsListInvalidateMessages, ConversationsListInvalidateStudioChat,
                 ConversationsListMarkStudioUnread, ConversationsListPatchRow, ConversationsListInboundSnack>;

std::vector<ConversationsListWsIntent> routeConversationsListWs(const WsEvent& evento,
                                                                 const ConversationsListWsContext& contesto);
// Events after which the open thread reloads its messages.
bool eventoRinfrescaDettaglio(const WsEvent& evento);
// Events after which the studio chat panel reloads.
bool eventoRinfrescaChatStudio(const WsEvent& evento);

std::optional<RitoccoRiga> ritoccoDaMessaggio(const nlohmann::ordered_json& messaggio);
// The list with every patch newer than its row applied, sorted again when one was; rows are
// rewritten in the list given (pass it moved to spare a copy).
nlohmann::ordered_json applicaRitocchi(nlohmann::ordered_json righe, const RitocchiElenco& ritocchi);

// The patches in force; empty again whenever the session or its studio changes.
class RitocchiNotifier : public velplat::Notifier<RitocchiElenco> {
public:
    RitocchiElenco build(velplat::Ref& ref) override;
    void metti(const RitoccoRiga& ritocco);
};
extern const velplat::NotifierProvider<RitocchiNotifier> ritocchiElencoProvider;

// Drops one conversation's cached messages (untranslated) so that they are read again.
void invalidateConversationMessages(velplat::ProviderContainer& container, const QString& clientId,
                                    const std::optional<QString>& hostStudioId = std::nullopt);
// Drops the own, the merged and the artist portal's conversation lists.
void buttaElenchiConversazioni(velplat::ProviderContainer& container);
// While alive, reloads the conversation lists on every return to the foreground when they are stale.
extern const velplat::Provider<std::shared_ptr<QObject>> elencoAlRitornoProvider;

// The studio tab's entries: the chat artists, their threads and the host studios' threads,
// newest first.
nlohmann::ordered_json mergeStudioConversationEntries(const nlohmann::ordered_json& artisti,
                                                      const nlohmann::ordered_json& threadStudio,
                                                      bool includiOspitanti,
                                                      const nlohmann::ordered_json& threadOspitanti);

} // namespace vl::conversations
