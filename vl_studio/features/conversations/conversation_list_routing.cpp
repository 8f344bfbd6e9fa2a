#include "vl_studio/features/conversations/conversation_list_routing.h"

#include "vl_studio/features/conversations/conversation_records.h"
#include "vl_studio/features/conversations/recenza_chat.h"

#include "vl_studio/core/affiliations/affiliazioni_unite.h"
#include "vl_studio/core/api/studio_chat_scope.h"
#include "vl_studio/core/auth/auth_provider.h"
#include "vl_studio/core/dash_data/dash_data_providers.h"
#include "vl_studio/core/dash_data/freschezza_elenco.h"
#include "vl_studio/core/identity/confronto_identita.h"
#include "vl_studio/core/lists/freschezza_elenco.h"
#include "vl_studio/core/realtime/sondaggio_di_riserva.h"
#include "vl_studio/core/realtime/ws_event.h"

#include "platform/state/provider_container.h"
#include "platform/state/ref.h"

#include <QDateTime>
#include <QHash>

namespace vl::conversations {

using Json = nlohmann::ordered_json;

namespace {

bool uguale(const QString& id, const std::optional<QString>& altro)
{
    return altro && *altro == id;
}

bool pieno(const std::optional<QString>& testo)
{
    return testo && !testo->isEmpty();
}

void rottaMessaggio(const Json& dati, const ConversationsListWsContext& contesto,
                    std::vector<ConversationsListWsIntent>& intenti)
{
    const Json& messaggio = rigaMappa(dati, "message");
    const QString artista = rigaTesto(messaggio, "artist_id");
    const QString mittente = rigaTesto(messaggio, "sender_type");
    if (!artista.isEmpty()) {
        intenti.push_back(ConversationsListInvalidateStudioChat{artista});
        if (mittente != QStringLiteral("admin") && !uguale(artista, contesto.openStudioArtistId))
            intenti.push_back(ConversationsListMarkStudioUnread{artista});
        return;
    }
    const QString clientId = rigaTesto(messaggio, "wa_user_id");
    const QString ospite = rigaTesto(messaggio, "host_studio_id");
    const bool aperto = uguale(clientId, contesto.openClientId);
    const bool dalCliente = mittente == QStringLiteral("client");
    if (!clientId.isEmpty()) {
        intenti.push_back(ConversationsListInvalidateMessages{clientId, std::nullopt});
        if (!ospite.isEmpty())
            intenti.push_back(ConversationsListInvalidateMessages{clientId, ospite});
        else if (aperto && pieno(contesto.openHostStudioId))
            intenti.push_back(ConversationsListInvalidateMessages{clientId, contesto.openHostStudioId});
        if (dalCliente && !aperto)
            intenti.push_back(ConversationsListMarkUnread{clientId});
    }
    const std::optional<RitoccoRiga> ritocco = ritoccoDaMessaggio(messaggio);
    if (ritocco && contesto.knownOwnRows.contains(ritocco->clientId))
        intenti.push_back(ConversationsListPatchRow{*ritocco});
    else if (dalCliente)
        intenti.push_back(ConversationsListRefresh{true, std::nullopt});
    else
        intenti.push_back(ConversationsListRefresh{false, 100});
    if (dalCliente && !aperto && !clientId.isEmpty() && !contesto.mutedIds.contains(clientId)) {
        const QString contenuto = rigaHa(messaggio, "content") ? rigaTesto(messaggio, "content") : QStringLiteral("[media]");
        intenti.push_back(ConversationsListInboundSnack{clientId, clientId + QStringLiteral(": ") + contenuto,
                                                        ospite.isEmpty() ? std::nullopt : std::optional<QString>(ospite)});
    }
}

} // namespace

std::vector<ConversationsListWsIntent> routeConversationsListWs(const WsEvent& evento,
                                                                 const ConversationsListWsContext& contesto)
{
    std::vector<ConversationsListWsIntent> intenti;
    const QString& tipo = evento.type;
    if (tipo == QStringLiteral("relay:pending") || tipo == QStringLiteral("ws:aperto")) {
        intenti.push_back(ConversationsListRefresh{true, std::nullopt});
    } else if (tipo == QStringLiteral("studio:artists")) {
        intenti.push_back(ConversationsListInvalidateArtists{});
    } else if (tipo == QStringLiteral("chat:update")) {
        const QString clientId = rigaTesto(evento.data, "wa_user_id");
        if (!clientId.isEmpty()) {
            const bool aperto = uguale(clientId, contesto.openClientId);
            if (rigaTesto(evento.data, "kind") == QStringLiteral("relay_assigned") && !aperto)
                intenti.push_back(ConversationsListMarkUnread{clientId});
            intenti.push_back(ConversationsListInvalidateMessages{clientId, std::nullopt});
            if (aperto && pieno(contesto.openHostStudioId))
                intenti.push_back(ConversationsListInvalidateMessages{clientId, contesto.openHostStudioId});
        }
        intenti.push_back(ConversationsListRefresh{true, std::nullopt});
    } else if (tipo == QStringLiteral("chat:message_status")) {
        intenti.push_back(ConversationsListRefresh{false, 100});
    } else if (tipo == QStringLiteral("chat:message")) {
        rottaMessaggio(evento.data, contesto, intenti);
    }
    return intenti;
}

bool eventoRinfrescaDettaglio(const WsEvent& evento)
{
    return evento.type == QStringLiteral("relay:pending") || evento.type == QStringLiteral("ws:aperto");
}

bool eventoRinfrescaChatStudio(const WsEvent& evento)
{
    return evento.type == QStringLiteral("chat:message") || evento.type == QStringLiteral("chat:update")
        || eventoRinfrescaDettaglio(evento);
}

std::optional<RitoccoRiga> ritoccoDaMessaggio(const Json& messaggio)
{
    const QString clientId = rigaTesto(messaggio, "wa_user_id").trimmed();
    if (clientId.isEmpty() || !rigaTesto(messaggio, "artist_id").trimmed().isEmpty()
        || !rigaTesto(messaggio, "host_studio_id").trimmed().isEmpty())
        return std::nullopt;
    const auto contenuto = messaggio.find("content");
    if (contenuto == messaggio.end() || !contenuto->is_string())
        return std::nullopt;
    const QString testo = QString::fromStdString(contenuto->get<std::string>());
    const QString mittente = rigaTesto(messaggio, "sender_type").trimmed();
    if (testo.trimmed().isEmpty() || mittente.isEmpty())
        return std::nullopt;
    const QString grezzo = rigaHa(messaggio, "created_at") ? rigaTesto(messaggio, "created_at") : rigaTesto(messaggio, "ts");
    const std::optional<QDateTime> quando = oraSicura(grezzo);
    if (!quando)
        return std::nullopt;
    const QString canale = rigaTesto(messaggio, "channel").trimmed();
    return RitoccoRiga{clientId, testo, mittente, quando->toUTC().toString(Qt::ISODateWithMs),
                       canale.isEmpty() ? std::nullopt : std::optional<QString>(canale)};
}

Json applicaRitocchi(Json righe, const RitocchiElenco& ritocchi)
{
    if (ritocchi.isEmpty() || !righe.is_array() || righe.empty())
        return righe;
    bool cambiata = false;
    for (Json& riga : righe) {
        if (!riga.is_object())
            continue;
        const auto ritocco = ritocchi.constFind(rigaTesto(riga, "wa_user_id"));
        if (ritocco == ritocchi.constEnd() || !rigaTesto(riga, "host_studio_id").trimmed().isEmpty()
            || rigaFlag(riga, "_affiliation_relay"))
            continue;
        const std::optional<QDateTime> quando = oraSicura(ritocco->time);
        const std::optional<QDateTime> ultimo = oraSicura(rigaTesto(riga, "last_ts"));
        if (!quando || (ultimo && *quando <= *ultimo))
            continue;
        riga["last_message"] = ritocco->content.toStdString();
        riga["last_sender"] = ritocco->senderType.toStdString();
        riga["last_ts"] = ritocco->time.toStdString();
        if (ritocco->channel)
            riga["channel"] = ritocco->channel->toStdString();
        cambiata = true;
    }
    if (cambiata)
        sortConversationsByRecency(righe);
    return righe;
}

namespace {

// The session the patches belong to: the signed-in flag and the studio.
const velplat::Provider<QString> sessioneRitocchiProvider(QStringLiteral("sessione_ritocchi"), [](velplat::Ref& ref) {
    const AuthState stato = ref.watch(authProvider);
    return stato.isAuthenticated ? QStringLiteral("1:") + stato.studioId.value_or(QString()) : QString();
});

} // namespace

RitocchiElenco RitocchiNotifier::build(velplat::Ref& ref)
{
    ref.watch(sessioneRitocchiProvider);
    return {};
}

void RitocchiNotifier::metti(const RitoccoRiga& ritocco)
{
    const auto presente = state().constFind(ritocco.clientId);
    if (presente != state().constEnd() && *presente == ritocco)
        return;
    RitocchiElenco nuovi = state();
    nuovi.insert(ritocco.clientId, ritocco);
    setState(std::move(nuovi));
}

const velplat::NotifierProvider<RitocchiNotifier> ritocchiElencoProvider(QStringLiteral("ritocchi_elenco"));

void invalidateConversationMessages(velplat::ProviderContainer& container, const QString& clientId,
                                    const std::optional<QString>& hostStudioId)
{
    if (clientId.isEmpty())
        return;
    container.invalidate(conversationMessagesProvider(ChiaveMessaggi{clientId, QString(), hostStudioId}));
}

void buttaElenchiConversazioni(velplat::ProviderContainer& container)
{
    container.invalidate(chatConversationsProvider);
    container.invalidate(mergedChatConversationsProvider);
    container.invalidate(artistChatConversationsProvider);
}

const velplat::Provider<std::shared_ptr<QObject>> elencoAlRitornoProvider(
    QStringLiteral("elenco_al_ritorno"), [](velplat::Ref& ref) -> std::shared_ptr<QObject> {
        auto ascolto = std::make_shared<QObject>();
        CicloDiVita* ciclo = cicloDiVitaDellApp();
        if (ciclo == nullptr)
            return ascolto;
        velplat::ProviderContainer* container = &ref.container();
        QObject::connect(ciclo, &CicloDiVita::cambiato, ascolto.get(), [container](StatoApp stato) {
            if (stato == StatoApp::resumed
                && elencoDaRileggere(FreschezzaElenco::lettoIl(), QDateTime::currentDateTime()))
                buttaElenchiConversazioni(*container);
        });
        return ascolto;
    },
    velplat::ProviderLifetime::AutoDispose);

Json mergeStudioConversationEntries(const Json& artisti, const Json& threadStudio, bool includiOspitanti,
                                    const Json& threadOspitanti)
{
    QMap<QString, Json> voci;
    QHash<QString, QString> identita; // identity key -> artist id
    const auto primoPieno = [](const Json& mappa, std::initializer_list<const char*> chiavi) {
        for (const char* chiave : chiavi) {
            const QString testo = rigaTesto(mappa, chiave);
            if (!testo.isEmpty())
                return testo;
        }
        return QString();
    };
    if (artisti.is_array()) {
        for (const Json& artista : artisti) {
            if (!artista.is_object())
                continue;
            const QString etichetta = primoPieno(artista, {"display_name", "name", "slug", "id"});
            QString id = primoPieno(artista, {"id", "slug"});
            if (id.isEmpty())
                id = etichetta;
            if (id.isEmpty())
                continue;
            voci.insert(id, Json{{"artist_id", id.toStdString()},
                                 {"name", (etichetta.isEmpty() ? id : etichetta).toStdString()},
                                 {"has_thread", false},
                                 {"provider_key", id.toStdString()}});
            QSet<QString> chiavi = etichetteArtista(artista);
            chiavi.insert(chiaveIdentita(etichetta));
            for (const QString& chiave : chiavi) {
                if (!chiave.isEmpty())
                    identita.insert(chiave, id);
            }
        }
    }
    if (includiOspitanti && threadOspitanti.is_array()) {
        for (const Json& thread : threadOspitanti) {
            const QString ospite = rigaTesto(thread, "host_studio_id");
            const QString artista = rigaTesto(thread, "artist_id");
            if (!thread.is_object() || ospite.isEmpty() || artista.isEmpty())
                continue;
            const QString chiave = ospite.trimmed() + QStringLiteral("::") + artista.trimmed();
            QString nome = primoPieno(thread, {"name", "counterparty_name", "host_studio_name"});
            if (nome.isEmpty())
                nome = ospite;
            const QString controparte = rigaTesto(thread, "counterparty_name");
            voci.insert(chiave, Json{{"artist_id", artista.toStdString()},
                                     {"host_studio_id", ospite.toStdString()},
                                     {"name", nome.toStdString()},
                                     {"counterparty_name", (controparte.isEmpty() ? nome : controparte).toStdString()},
                                     {"host_studio_name", rigaTesto(thread, "host_studio_name").toStdString()},
                                     {"last_message", rigaTesto(thread, "last_message").toStdString()},
                                     {"last_sender", rigaTesto(thread, "last_sender").toStdString()},
                                     {"last_ts", rigaTesto(thread, "last_ts").toStdString()},
                                     {"has_thread", rigaFlag(thread, "has_thread")},
                                     {"is_host_affiliation", true},
                                     {"unread", rigaHa(thread, "unread") ? thread["unread"] : Json(0)},
                                     {"provider_key", chiave.toStdString()}});
        }
    }
    if (threadStudio.is_array()) {
        for (const Json& thread : threadStudio) {
            const QString destinatario = rigaTesto(thread, "recipient_artist_id");
            if (!thread.is_object() || destinatario.isEmpty() || destinatario.trimmed() == kStudioRoomId)
                continue;
            const auto trovato = identita.constFind(chiaveIdentita(destinatario));
            if (trovato == identita.constEnd() || !voci.contains(*trovato))
                continue;
            const QString id = *trovato;
            Json voce = voci.value(id);
            voce["artist_id"] = id.toStdString();
            voce["last_message"] = rigaTesto(thread, "last_message").toStdString();
            voce["last_sender"] = rigaTesto(thread, "last_sender").toStdString();
            voce["last_ts"] = rigaTesto(thread, "last_ts").toStdString();
            voce["has_thread"] = true;
            voce["unread"] = rigaHa(thread, "unread") ? thread["unread"] : Json(0);
            voce["provider_key"] = id.toStdString();
            voci.insert(id, std::move(voce));
        }
    }
    Json elenco = Json::array();
    for (const Json& voce : voci)
        elenco.push_back(voce);
    sortConversationsByRecency(elenco);
    return elenco;
}

} // namespace vl::conversations
