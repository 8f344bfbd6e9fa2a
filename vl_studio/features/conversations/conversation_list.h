#pragma once
// The conversation list's pure functions: which channel tab shows a conversation, the name of
// each client, the search filter and the three groups of the active tabs; and the list state
// shared between screens (group, search text, channel tab).

#include "vl_studio/features/conversations/conversation_records.h"

#include "platform/state/notifier.h"
#include "platform/state/provider.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

namespace vl::conversations {

enum class GruppoConversazioni { attive, passati, fantasmi };

bool conversationIsInstagram(const nlohmann::ordered_json& riga);
ConversationsChannelTab inferChannelForConversation(const nlohmann::ordered_json& righe, const QString& clientId);
bool chatFuoriDalCanale(const nlohmann::ordered_json& righe, const QString& clientId, ConversationsChannelTab tab);
// The rows listed under `tab`, in list order; every conversation is listed under one tab.
// Takes the list by value: a moved-in list gives its rows up without copies.
nlohmann::ordered_json filterConversationsByChannel(nlohmann::ordered_json righe, ConversationsChannelTab tab);

// The best client name the studio or its agent knows, trimmed; none when there is none.
std::optional<QString> crmAgentClientName(const nlohmann::ordered_json& crm);
std::optional<QString> nomeProfiloWhatsApp(const nlohmann::ordered_json& crm);
// The client's position among the list's client ids sorted ascending; none when absent.
std::optional<int> indiceClienteStabile(const nlohmann::ordered_json& righe, const QString& clientId);
// The same position for every client of the list at once, for a list panel naming all its rows.
QHash<QString, int> indiciClientiStabili(const nlohmann::ordered_json& righe);

struct NomiVisualizzati {
    QHash<QString, QString> nicknames; // client id -> manual nickname
    QString etichettaCliente;          // "conversations.client"
    QString etichettaChatProva;        // "agent.test_chat.title"
};
QString conversationListDisplayName(const nlohmann::ordered_json& riga, std::optional<int> indiceStabile,
                                    const NomiVisualizzati& nomi);

// Rows whose display name (lower case), client id or last message (lower case) contains
// `query`; the list itself for an empty query.
nlohmann::ordered_json filterConversationsBySearch(nlohmann::ordered_json righe,
                                                   const QHash<QString, QString>& nomiPerCliente,
                                                   const QString& query);

GruppoConversazioni gruppoDellaConversazione(const nlohmann::ordered_json& riga, bool daRispondere,
                                             const QDateTime& adesso = QDateTime::currentDateTimeUtc());

struct GruppiConversazioni {
    nlohmann::ordered_json fantasmi = nlohmann::ordered_json::array();
    nlohmann::ordered_json attive = nlohmann::ordered_json::array(); // those needing a reply first
    nlohmann::ordered_json passati = nlohmann::ordered_json::array();
};
GruppiConversazioni dividiInGruppi(nlohmann::ordered_json righe,
                                   const std::function<bool(const nlohmann::ordered_json&)>& daRispondere,
                                   const QDateTime& adesso = QDateTime::currentDateTimeUtc());

// Shared list state; lives as long as the application.
template<class T>
class StatoElenco : public velplat::Notifier<T> {
public:
    T build(velplat::Ref&) override { return T{}; }
    void imposta(T valore) { this->setState(std::move(valore)); }
};
using GruppoNotifier = StatoElenco<GruppoConversazioni>;
using RicercaNotifier = StatoElenco<QString>;
using IndiceSchedaNotifier = StatoElenco<int>;

extern const velplat::NotifierProvider<GruppoNotifier> conversationsGruppoProvider;
// What the search field holds, already in lower case.
extern const velplat::NotifierProvider<RicercaNotifier> conversationsSearchQueryProvider;
extern const velplat::NotifierProvider<IndiceSchedaNotifier> conversationsChannelTabIndexProvider;

} // namespace vl::conversations
