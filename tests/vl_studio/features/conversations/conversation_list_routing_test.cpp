#include "vl_studio/features/conversations/conversation_list_routing.h"

#include "vl_studio/core/realtime/ws_event.h"

#include <gtest/gtest.h>

namespace conversation_list_routing_test {

using Json = nlohmann::ordered_json;
using namespace vl::conversations;
using Intenti = std::vector<ConversationsListWsIntent>;

vl::WsEvent messaggio(Json riga)
{
    return vl::WsEvent{QStringLiteral("chat:message"), Json{{"type", "chat:message"}, {"message", std::move(riga)}}};
}

ConversationsListWsContext contesto()
{
    ConversationsListWsContext c;
    c.openClientId = QStringLiteral("open");
    c.knownOwnRows = {QStringLiteral("c1"), QStringLiteral("open")};
    return c;
}

const RitoccoRiga kRitoccoC1{QStringLiteral("c1"), QStringLiteral("Ciao!"), QStringLiteral("client"),
                             QStringLiteral("2024-03-05T10:00:00.000Z"), QStringLiteral("whatsapp")};

TEST(ConversationListRoutingTest, ClientMessageForAListedRowPatchesInsteadOfRefreshing)
{
    const Json riga = {{"wa_user_id", "c1"}, {"sender_type", "client"}, {"content", "Ciao!"},
                       {"created_at", "2024-03-05 10:00"}, {"channel", " whatsapp "}};
    const Intenti atteso = {
        ConversationsListInvalidateMessages{QStringLiteral("c1"), std::nullopt},
        ConversationsListMarkUnread{QStringLiteral("c1")},
        ConversationsListPatchRow{kRitoccoC1},
        ConversationsListInboundSnack{QStringLiteral("c1"), QStringLiteral("c1: Ciao!"), std::nullopt},
    };
    EXPECT_EQ(routeConversationsListWs(messaggio(riga), contesto()), atteso);

    // Not in the list: an immediate refresh takes the patch's place.
    Json altro = riga;
    altro["wa_user_id"] = "c9";
    const Intenti intenti = routeConversationsListWs(messaggio(altro), contesto());
    const ConversationsListWsIntent aggiorna = ConversationsListRefresh{true, std::nullopt};
    EXPECT_NE(std::find(intenti.begin(), intenti.end(), aggiorna), intenti.end());
}

TEST(ConversationListRoutingTest, StudioRepliesHostRowsMutedClientsAndMedia)
{
    // The studio's own reply: a patch, no unread mark, no notice.
    const Json admin = {{"wa_user_id", "c1"}, {"sender_type", "admin"}, {"content", "Ciao!"}, {"created_at", "2024-03-05 10:00"}};
    RitoccoRiga ritoccoAdmin = kRitoccoC1;
    ritoccoAdmin.senderType = QStringLiteral("admin");
    ritoccoAdmin.channel.reset();
    EXPECT_EQ(routeConversationsListWs(messaggio(admin), contesto()),
              (Intenti{ConversationsListInvalidateMessages{QStringLiteral("c1"), std::nullopt},
                       ConversationsListPatchRow{ritoccoAdmin}}));

    // A host's conversation is never patched: both caches dropped, then a refresh.
    const Json ospite = {{"wa_user_id", "c1"}, {"host_studio_id", "h1"}, {"sender_type", "agent"}, {"content", "x"},
                         {"created_at", "2024-03-05 10:00"}};
    EXPECT_EQ(routeConversationsListWs(messaggio(ospite), contesto()),
              (Intenti{ConversationsListInvalidateMessages{QStringLiteral("c1"), std::nullopt},
                       ConversationsListInvalidateMessages{QStringLiteral("c1"), QStringLiteral("h1")},
                       ConversationsListRefresh{false, 100}}));

    // A muted client is marked unread but raises no notice; a message without text says so.
    ConversationsListWsContext silenziato = contesto();
    silenziato.mutedIds = {QStringLiteral("c2")};
    const Json media = {{"wa_user_id", "c2"}, {"sender_type", "client"}, {"media_type", "image/jpeg"}};
    const Intenti suMuto = routeConversationsListWs(messaggio(media), silenziato);
    const ConversationsListWsIntent aggiorna = ConversationsListRefresh{true, std::nullopt};
    EXPECT_EQ(suMuto.back(), aggiorna);
    const ConversationsListWsIntent avviso =
        ConversationsListInboundSnack{QStringLiteral("c2"), QStringLiteral("c2: [media]"), std::nullopt};
    EXPECT_EQ(routeConversationsListWs(messaggio(media), contesto()).back(), avviso);
}

TEST(ConversationListRoutingTest, StudioChatMessagesMarkOnlyOtherThreadsUnread)
{
    ConversationsListWsContext c = contesto();
    c.openStudioArtistId = QStringLiteral("a1");
    auto daArtista = [](const char* artista, const char* mittente) {
        return messaggio(Json{{"artist_id", artista}, {"sender_type", mittente}, {"content", "x"}});
    };
    EXPECT_EQ(routeConversationsListWs(daArtista("a1", "artist"), c),
              (Intenti{ConversationsListInvalidateStudioChat{QStringLiteral("a1")}}));
    EXPECT_EQ(routeConversationsListWs(daArtista("a2", "artist"), c),
              (Intenti{ConversationsListInvalidateStudioChat{QStringLiteral("a2")},
                       ConversationsListMarkStudioUnread{QStringLiteral("a2")}}));
    EXPECT_EQ(routeConversationsListWs(daArtista("a2", "admin"), c),
              (Intenti{ConversationsListInvalidateStudioChat{QStringLiteral("a2")}}));
}

TEST(ConversationListRoutingTest, OtherEventTypes)
{
    auto evento = [](const char* tipo, Json dati = Json::object()) { return vl::WsEvent{QString::fromLatin1(tipo), std::move(dati)}; };
    ConversationsListWsContext c = contesto();
    c.openHostStudioId = QStringLiteral("h1");
    EXPECT_EQ(routeConversationsListWs(evento("ws:aperto"), c), (Intenti{ConversationsListRefresh{true, std::nullopt}}));
    EXPECT_EQ(routeConversationsListWs(evento("studio:artists"), c), (Intenti{ConversationsListInvalidateArtists{}}));
    EXPECT_EQ(routeConversationsListWs(evento("chat:message_status"), c), (Intenti{ConversationsListRefresh{false, 100}}));
    EXPECT_EQ(routeConversationsListWs(evento("chat:update", {{"wa_user_id", "c5"}, {"kind", "relay_assigned"}}), c),
              (Intenti{ConversationsListMarkUnread{QStringLiteral("c5")},
                       ConversationsListInvalidateMessages{QStringLiteral("c5"), std::nullopt},
                       ConversationsListRefresh{true, std::nullopt}}));
    EXPECT_EQ(routeConversationsListWs(evento("chat:update", {{"wa_user_id", "open"}, {"kind", "relay_assigned"}}), c),
              (Intenti{ConversationsListInvalidateMessages{QStringLiteral("open"), std::nullopt},
                       ConversationsListInvalidateMessages{QStringLiteral("open"), QStringLiteral("h1")},
                       ConversationsListRefresh{true, std::nullopt}}));
    EXPECT_TRUE(routeConversationsListWs(evento("booking:update"), c).empty());
    EXPECT_TRUE(eventoRinfrescaDettaglio(evento("relay:pending")));
    EXPECT_FALSE(eventoRinfrescaDettaglio(evento("chat:message")));
    EXPECT_TRUE(eventoRinfrescaChatStudio(evento("chat:update")));
    EXPECT_FALSE(eventoRinfrescaChatStudio(evento("chat:reaction")));
}

TEST(ConversationListRoutingTest, PatchesRewriteOnlyOlderOwnRowsAndReorder)
{
    const Json righe = Json::array({
        {{"wa_user_id", "c2"}, {"last_ts", "2024-03-05 09:00"}, {"last_message", "old two"}},
        {{"wa_user_id", "c1"}, {"last_ts", "2024-03-05 08:00"}, {"last_message", "old one"}},
        {{"wa_user_id", "c3"}, {"host_studio_id", "h1"}, {"last_ts", "2024-03-05 07:00"}},
    });
    RitocchiElenco ritocchi;
    ritocchi.insert(QStringLiteral("c1"), kRitoccoC1);
    RitoccoRiga ospite = kRitoccoC1;
    ospite.clientId = QStringLiteral("c3");
    ritocchi.insert(QStringLiteral("c3"), ospite);
    const Json nuove = applicaRitocchi(righe, ritocchi);
    ASSERT_EQ(nuove.size(), 3u);
    EXPECT_EQ(nuove[0]["wa_user_id"], "c1");
    EXPECT_EQ(nuove[0]["last_message"], "Ciao!");
    EXPECT_EQ(nuove[0]["channel"], "whatsapp");
    EXPECT_EQ(nuove[2]["wa_user_id"], "c3");
    EXPECT_FALSE(nuove[2].contains("last_message"));

    // A patch not newer than the row changes nothing.
    RitocchiElenco vecchio;
    RitoccoRiga uguale = kRitoccoC1;
    uguale.time = QStringLiteral("2024-03-05T08:00:00Z");
    vecchio.insert(QStringLiteral("c1"), uguale);
    EXPECT_EQ(applicaRitocchi(righe, vecchio), righe);
}

TEST(ConversationListRoutingTest, NoPatchWithoutTextSenderOrTime)
{
    const Json base = {{"wa_user_id", " c1 "}, {"sender_type", "client"}, {"content", "hi"}, {"ts", "1709632800000"}};
    const std::optional<RitoccoRiga> ritocco = ritoccoDaMessaggio(base);
    ASSERT_TRUE(ritocco);
    EXPECT_EQ(ritocco->clientId, QStringLiteral("c1"));
    EXPECT_EQ(ritocco->time, QStringLiteral("2024-03-05T10:00:00.000Z"));
    for (const char* chiave : {"content", "sender_type", "ts"}) {
        Json senza = base;
        senza.erase(chiave);
        EXPECT_FALSE(ritoccoDaMessaggio(senza)) << chiave;
    }
    Json vuoto = base;
    vuoto["content"] = "   ";
    EXPECT_FALSE(ritoccoDaMessaggio(vuoto));
    Json artista = base;
    artista["artist_id"] = "a1";
    EXPECT_FALSE(ritoccoDaMessaggio(artista));
}

TEST(ConversationListRoutingTest, StudioEntriesJoinArtistsThreadsAndHosts)
{
    const Json artisti = Json::array({
        {{"id", "a1"}, {"display_name", "Luca Bianchi"}},
        {{"slug", "marta"}, {"name", "Marta"}},
        {{"id", "a3"}, {"name", "luca-bianchi"}},
    });
    const Json thread = Json::array({
        {{"recipient_artist_id", "Luca_Bianchi"}, {"last_message", "ok"}, {"last_ts", "2024-03-05 10:00"}, {"unread", 2}},
        {{"recipient_artist_id", " __studio_room__ "}, {"last_ts", "2024-03-06 10:00"}},
        {{"recipient_artist_id", "nobody"}, {"last_ts", "2024-03-06 10:00"}},
    });
    const Json ospitanti = Json::array({
        {{"host_studio_id", "h1"}, {"artist_id", "a9"}, {"host_studio_name", "Ink Roma"}, {"last_ts", "2024-03-04 10:00"}},
        {{"host_studio_id", ""}, {"artist_id", "a9"}},
    });
    const Json voci = mergeStudioConversationEntries(artisti, thread, true, ospitanti);
    QStringList chiavi;
    for (const Json& v : voci)
        chiavi << QString::fromStdString(v["provider_key"].get<std::string>());
    // The later artist takes the shared identity key; entries without a time go last by id.
    EXPECT_EQ(chiavi, (QStringList{"a3", "h1::a9", "a1", "marta"}));
    EXPECT_EQ(voci[0]["has_thread"], true);
    EXPECT_EQ(voci[0]["unread"], 2);
    EXPECT_EQ(voci[1]["name"], "Ink Roma");
    EXPECT_EQ(voci[1]["is_host_affiliation"], true);
    EXPECT_EQ(voci[3]["name"], "Marta");

    EXPECT_EQ(mergeStudioConversationEntries(artisti, Json::array(), false, ospitanti).size(), 3u);
}

} // namespace conversation_list_routing_test
