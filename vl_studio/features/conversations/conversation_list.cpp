#include "vl_studio/features/conversations/conversation_list.h"

#include "vl_studio/features/conversations/recenza_chat.h"

#include "vl_studio/core/clienti/valori_cliente.h"

#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

namespace vl::conversations {

using Json = nlohmann::ordered_json;

namespace {

bool idInstagram(const QString& clientId)
{
    return clientId.toLower().startsWith(QStringLiteral("ig_"));
}

std::optional<QString> nonVuoto(const QString& testo)
{
    const QString pulito = testo.trimmed();
    if (pulito.isEmpty())
        return std::nullopt;
    return pulito;
}

} // namespace

bool conversationIsInstagram(const Json& riga)
{
    return rigaTesto(riga, "channel").toLower() == QStringLiteral("instagram")
        || idInstagram(rigaTesto(riga, "wa_user_id"));
}

ConversationsChannelTab inferChannelForConversation(const Json& righe, const QString& clientId)
{
    if (righe.is_array()) {
        for (const Json& riga : righe) {
            if (!riga.is_object() || rigaTesto(riga, "wa_user_id") != clientId)
                continue;
            if (velConversationStarred(riga))
                return ConversationsChannelTab::friends;
            if (rigaTesto(riga, "channel").toLower() == QStringLiteral("instagram"))
                return ConversationsChannelTab::instagram;
            break;
        }
    }
    return idInstagram(clientId) ? ConversationsChannelTab::instagram : ConversationsChannelTab::whatsapp;
}

bool chatFuoriDalCanale(const Json& righe, const QString& clientId, ConversationsChannelTab tab)
{
    return inferChannelForConversation(righe, clientId) != tab;
}

Json filterConversationsByChannel(Json righe, ConversationsChannelTab tab)
{
    Json scelte = Json::array();
    if (tab == ConversationsChannelTab::studio || !righe.is_array())
        return scelte;
    for (Json& riga : righe) {
        if (!riga.is_object())
            continue;
        const bool stella = velConversationStarred(riga);
        bool tiene = false;
        switch (tab) {
        case ConversationsChannelTab::friends: tiene = stella; break;
        case ConversationsChannelTab::instagram: tiene = !stella && conversationIsInstagram(riga); break;
        case ConversationsChannelTab::whatsapp: tiene = !stella && !conversationIsInstagram(riga); break;
        case ConversationsChannelTab::studio: break;
        }
        if (tiene)
            scelte.push_back(std::move(riga));
    }
    return scelte;
}

std::optional<QString> crmAgentClientName(const Json& crm)
{
    const Json& agente = rigaMappa(crm, "agent_state");
    const std::pair<const Json*, const char*> candidati[] = {
        {&crm, "name"},
        {&crm, "client_name"},
        {&agente, "client_name"},
        {&rigaMappa(agente, "booking_draft"), "client_name"},
        {&rigaMappa(agente, "semantic_profile"), "client_name"},
    };
    for (const auto& [mappa, chiave] : candidati) {
        if (auto nome = nonVuoto(rigaTesto(*mappa, chiave)))
            return nome;
    }
    return std::nullopt;
}

std::optional<QString> nomeProfiloWhatsApp(const Json& crm)
{
    return nonVuoto(rigaTesto(crm, "wa_profile_name"));
}

namespace {

std::vector<QString> idOrdinati(const Json& righe)
{
    std::vector<QString> ids;
    if (!righe.is_array())
        return ids;
    ids.reserve(righe.size());
    for (const Json& riga : righe) {
        if (riga.is_object())
            ids.push_back(rigaTesto(riga, "wa_user_id"));
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

QHash<QString, int> indiciClientiStabili(const Json& righe)
{
    const std::vector<QString> ids = idOrdinati(righe);
    QHash<QString, int> indici;
    indici.reserve(static_cast<qsizetype>(ids.size()));
    // Equal ids keep the position of the first.
    for (size_t i = 0; i < ids.size(); ++i) {
        if (!indici.contains(ids[i]))
            indici.insert(ids[i], static_cast<int>(i));
    }
    return indici;
}

std::optional<int> indiceClienteStabile(const Json& righe, const QString& clientId)
{
    const std::vector<QString> ids = idOrdinati(righe);
    const auto trovato = std::lower_bound(ids.begin(), ids.end(), clientId);
    if (trovato == ids.end() || *trovato != clientId)
        return std::nullopt;
    return static_cast<int>(trovato - ids.begin());
}

QString conversationListDisplayName(const Json& riga, std::optional<int> indiceStabile, const NomiVisualizzati& nomi)
{
    const QString clientId = rigaTesto(riga, "wa_user_id");
    const QString soprannome = nomi.nicknames.value(clientId);
    if (!soprannome.isEmpty())
        return soprannome;
    const Json& crm = rigaMappa(riga, "crm_data");
    if (auto nome = crmAgentClientName(crm))
        return *nome;
    if (auto profilo = nomeProfiloWhatsApp(crm))
        return *profilo;
    if (clientId.startsWith(QStringLiteral("hub_test")))
        return nomi.etichettaChatProva;
    std::optional<QString> igUsername;
    if (rigaHa(crm, "ig_username"))
        igUsername = rigaTesto(crm, "ig_username");
    else if (rigaHa(riga, "ig_username"))
        igUsername = rigaTesto(riga, "ig_username");
    const QString contatto = contattoCliente(clientId, igUsername);
    if (!contatto.isEmpty())
        return contatto;
    if (!indiceStabile)
        return nomi.etichettaCliente;
    return nomi.etichettaCliente + QLatin1Char(' ') + QString::number(*indiceStabile + 1);
}

Json filterConversationsBySearch(Json righe, const QHash<QString, QString>& nomiPerCliente, const QString& query)
{
    if (query.isEmpty() || !righe.is_array())
        return righe;
    Json scelte = Json::array();
    for (Json& riga : righe) {
        const QString clientId = rigaTesto(riga, "wa_user_id");
        if (nomiPerCliente.value(clientId).contains(query, Qt::CaseInsensitive) || clientId.contains(query)
            || rigaTesto(riga, "last_message").contains(query, Qt::CaseInsensitive))
            scelte.push_back(std::move(riga));
    }
    return scelte;
}

GruppoConversazioni gruppoDellaConversazione(const Json& riga, bool daRispondere, const QDateTime& adesso)
{
    if (daRispondere)
        return GruppoConversazioni::attive;
    const std::optional<StatoCliente> stato = VistaStatoCliente::dalCrm(rigaMappa(riga, "crm_data")).stato;
    if (!stato)
        return GruppoConversazioni::attive;
    switch (*stato) {
    case StatoCliente::fantasma:
        return GruppoConversazioni::fantasmi;
    case StatoCliente::appuntamentoPassato:
    case StatoCliente::annullato:
    case StatoCliente::prenotatoAccontoPagato:
    case StatoCliente::prenotatoAccontoContanti:
    case StatoCliente::prenotatoSenzaAcconto: {
        const std::optional<QDateTime> ultimo = parseChatTimestamp(rigaTesto(riga, "last_client_ts"));
        if (!ultimo || ultimo->secsTo(adesso) >= 120 * 3600)
            return GruppoConversazioni::passati;
        return GruppoConversazioni::attive;
    }
    case StatoCliente::nuovo:
        break;
    }
    return GruppoConversazioni::attive;
}

GruppiConversazioni dividiInGruppi(Json righe, const std::function<bool(const Json&)>& daRispondere,
                                   const QDateTime& adesso)
{
    GruppiConversazioni gruppi;
    if (!righe.is_array())
        return gruppi;
    Json attiveSenzaRisposta = Json::array();
    for (Json& riga : righe) {
        if (!riga.is_object())
            continue;
        const bool risposta = !velConversationStarred(riga) && daRispondere(riga);
        switch (gruppoDellaConversazione(riga, risposta, adesso)) {
        case GruppoConversazioni::fantasmi: gruppi.fantasmi.push_back(std::move(riga)); break;
        case GruppoConversazioni::passati: gruppi.passati.push_back(std::move(riga)); break;
        case GruppoConversazioni::attive:
            (risposta ? gruppi.attive : attiveSenzaRisposta).push_back(std::move(riga));
            break;
        }
    }
    for (Json& riga : attiveSenzaRisposta)
        gruppi.attive.push_back(std::move(riga));
    return gruppi;
}

const velplat::NotifierProvider<GruppoNotifier> conversationsGruppoProvider(QStringLiteral("conversations_gruppo"));
const velplat::NotifierProvider<RicercaNotifier> conversationsSearchQueryProvider(
    QStringLiteral("conversations_search_query"));
const velplat::NotifierProvider<IndiceSchedaNotifier> conversationsChannelTabIndexProvider(
    QStringLiteral("conversations_channel_tab_index"));

} // namespace vl::conversations
