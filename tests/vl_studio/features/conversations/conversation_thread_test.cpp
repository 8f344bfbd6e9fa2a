#include "vl_studio/features/conversations/conversation_send_notifier.h"
#include "vl_studio/features/conversations/conversation_sync_notifier.h"
#include "vl_studio/features/conversations/conversation_thread_notifier.h"
#include "vl_studio/features/conversations/conversation_thread_rows.h"

#include "vl_studio/core/notifications/chat_unread_signal.h"
#include "vl_studio/core/realtime/ws_event.h"

#include "tests/support/task_wait.h"
#include "tests/vl_studio/features/conversations/conversazioni_finte.h"

#include <QDateTime>

#include <atomic>

namespace conversation_thread_test {

namespace {

using Json = nlohmann::ordered_json;
using namespace vl::conversations;

const ChiaveThread kThread = ChiaveThread::di(QStringLiteral("c1"), std::nullopt);

Json provvisoria(const char* id, const char* testo)
{
    return buildOptimisticTextMessage(QString::fromLatin1(id), std::nullopt, std::nullopt, QStringLiteral("u1"),
                                      QStringLiteral("admin"), QString::fromUtf8(testo), QStringLiteral("c1"));
}

std::vector<std::string> ids(const Json& righe)
{
    std::vector<std::string> fuori;
    for (const Json& riga : righe)
        fuori.push_back(riga.value("id", std::string("-")));
    return fuori;
}

TEST(ConversationThread, TheSendAnswerAndTheSocketCopyGiveOneRowInEitherOrder)
{
    const Json socket{{"id", "srv1"}, {"sender_type", "admin"}, {"content", "Ciao"}, {"status", "delivered"}};
    const Json esito{{"ok", true}, {"message_id", "srv1"}, {"graph_accepted", true}};
    for (const bool socketPrima : {true, false}) {
        velplat::ProviderContainer container;
        auto sub = container.listen(conversationThreadProvider(kThread), [](const Json*, const Json&) {});
        ConversationThreadNotifier& thread = container.readNotifier(conversationThreadProvider(kThread));
        const Json locale = provvisoria("local_txt_1", "Ciao");
        thread.addOptimistic(locale);
        thread.addOptimistic(provvisoria("local_txt_2", "Altro"));
        if (socketPrima) {
            thread.ingestWsMessage(socket);
            thread.replaceLocal(QStringLiteral("local_txt_1"), rigaDaEsitoInvio(locale, esito));
        } else {
            thread.replaceLocal(QStringLiteral("local_txt_1"), rigaDaEsitoInvio(locale, esito));
            thread.ingestWsMessage(socket);
        }
        const Json righe = container.read(conversationThreadProvider(kThread));
        EXPECT_EQ(ids(righe), (std::vector<std::string>{"local_txt_2", "srv1"})) << socketPrima;
        // A known id is ignored even when its content changed.
        thread.ingestWsMessage(Json{{"id", "srv1"}, {"content", "cambiato"}});
        EXPECT_EQ(container.read(conversationThreadProvider(kThread)), righe);
        thread.removeById(QStringLiteral("local_txt_2"));
        EXPECT_EQ(ids(container.read(conversationThreadProvider(kThread))), (std::vector<std::string>{"srv1"}));
    }
}

class ThreadSulServer : public conversazioni_finte::ConBackEnd {};

// A text goes the whole road: provisional, confirmed by the send answer, then replaced by the
// server's own row on the next read of the thread.
TEST_F(ThreadSulServer, ATextIsProvisionalThenConfirmedThenTheServersRow)
{
    std::atomic<bool> inviato = false;
    const std::string ora = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
    velplat::ProviderContainer& c = avvia([&](const veltest::SeenRequest& r, int) {
        if (r.method == "POST" && r.path == "/dash/chat/send") {
            inviato = true;
            return veltest::answer(200, R"({"ok":true,"message_id":"srv1","graph_accepted":true})");
        }
        if (r.method == "GET" && r.path == "/dash/chat/messages/c1") {
            Json messaggi = Json::array({{{"id", "m0"}, {"sender_type", "client"}, {"content", "Salve"},
                                          {"created_at", "2025-03-10 09:00:00"}}});
            if (inviato)
                messaggi.push_back({{"id", "srv1"}, {"sender_type", "admin"}, {"sender_id", "u1"}, {"content", "Ciao"},
                                    {"status", "delivered"}, {"created_at", ora}});
            return veltest::answer(200, Json{{"messages", messaggi}}.dump());
        }
        return veltest::answer(200, "{}");
    });
    const vl::ChiaveMessaggi mostrata = kThread.messaggi();
    auto sub = c.listen(mergedConversationMessagesProvider(mostrata), [](const Json*, const Json&) {});
    ASSERT_TRUE(veltest::waitUntil([&] { return ids(c.read(mergedConversationMessagesProvider(mostrata))) == std::vector<std::string>{"m0"}; }));

    ConversationThreadNotifier& thread = c.readNotifier(conversationThreadProvider(kThread));
    const QString localId = idLocaleTesto();
    const QString mittente = senderIdPrecedente(c.read(mergedConversationMessagesProvider(mostrata)), QStringLiteral("admin"));
    const Json locale = buildOptimisticTextMessage(localId, std::nullopt, std::nullopt, mittente, QStringLiteral("admin"),
                                                   QStringLiteral("Ciao"), QStringLiteral("c1"));
    thread.addOptimistic(locale);
    Json mostrate = c.read(mergedConversationMessagesProvider(mostrata));
    ASSERT_EQ(mostrate.size(), 2u);
    EXPECT_TRUE(eProvvisoria(mostrate[1]));
    EXPECT_EQ(mostrate[1]["status"], "pending");

    auto tenuto = c.listen(conversationSendProvider(kThread), [](const ConversationSendState*, const ConversationSendState&) {});
    ConversationSendNotifier& invio = c.readNotifier(conversationSendProvider(kThread));
    const std::optional<Json> esito = veltest::waitOrThrow(invio.sendText(QString(), QStringLiteral("it"), QStringLiteral("Ciao")));
    ASSERT_TRUE(esito.has_value());
    thread.replaceLocal(localId, rigaDaEsitoInvio(locale, *esito));
    mostrate = c.read(mergedConversationMessagesProvider(mostrata));
    ASSERT_EQ(ids(mostrate), (std::vector<std::string>{"m0", "srv1"}));
    EXPECT_EQ(mostrate[1]["status"], "sent");
    EXPECT_FALSE(eProvvisoria(mostrate[1]));

    // The refetch brings the server's row, which wins over the confirmed one.
    c.invalidate(vl::conversationMessagesProvider(mostrata));
    ASSERT_TRUE(veltest::waitUntil([&] {
        const Json righe = c.read(mergedConversationMessagesProvider(mostrata));
        return righe.size() == 2 && righe[1].value("status", "") == "delivered";
    })) << c.read(mergedConversationMessagesProvider(mostrata)).dump();
    EXPECT_EQ(ids(c.read(mergedConversationMessagesProvider(mostrata))), (std::vector<std::string>{"m0", "srv1"}));
}

class SyncDelThread : public conversazioni_finte::ConBackEnd {};

TEST_F(SyncDelThread, EachEventTypeReachesOnlyItsThread)
{
    velplat::ProviderContainer& c = avvia([](const veltest::SeenRequest&, int) { return veltest::answer(200, "{}"); });
    auto sub = c.listen(conversationThreadProvider(kThread), [](const Json*, const Json&) {});
    const std::shared_ptr<ConversationSyncNotifier> sync = c.read(conversationSyncProvider(kThread));
    std::vector<std::string> chiamate;
    const auto gestisci = [&](const char* tipo, Json dati) {
        dati["type"] = tipo;
        return sync->handleWsEvent(vl::WsEvent{QString::fromLatin1(tipo), dati}, false,
                                   [&](const Json& riga) { chiamate.push_back("altrui:" + riga.value("wa_user_id", "")); },
                                   [&] { chiamate.push_back("thread"); }, [&] { chiamate.push_back("conversazione"); });
    };
    struct Caso {
        const char* tipo;
        Json dati;
        bool nostro;
        std::vector<std::string> chiamate;
    };
    const Caso casi[] = {
        {"chat:reaction", {{"wa_user_id", "c2"}}, false, {}},
        {"chat:reaction", {{"wa_user_id", "c1"}}, true, {"thread"}},
        {"chat:message_status", {{"wa_user_id", "c1"}}, true, {"thread"}},
        {"chat:update", {{"wa_user_id", "c2"}}, false, {}},
        {"chat:update", {{"wa_user_id", "c1"}}, true, {"conversazione"}},
        {"ws:aperto", Json::object(), true, {}},
        {"relay:pending", {{"wa_user_id", "c9"}}, true, {}},
        {"chat:message", Json::object(), false, {}},
        {"chat:message", {{"message", {{"id", "x"}, {"wa_user_id", "c2"}, {"sender_type", "client"}}}}, false, {"altrui:c2"}},
        {"chat:message", {{"message", {{"id", "y"}, {"wa_user_id", "c2"}, {"sender_type", "admin"}}}}, false, {}},
        {"booking:update", {{"wa_user_id", "c1"}}, false, {}},
    };
    for (const Caso& caso : casi) {
        chiamate.clear();
        EXPECT_EQ(gestisci(caso.tipo, caso.dati), caso.nostro) << caso.tipo << caso.dati.dump();
        EXPECT_EQ(chiamate, caso.chiamate) << caso.tipo << caso.dati.dump();
    }
    EXPECT_TRUE(c.read(conversationThreadProvider(kThread)).empty());

    // The client's own message joins the thread and marks the conversation read.
    vl::ChatUnreadSignal::markUnread(QStringLiteral("c1"));
    c.readNotifier(conversationThreadProvider(kThread)).addOptimistic(provvisoria("local_txt_1", "Ciao"));
    chiamate.clear();
    EXPECT_TRUE(gestisci("chat:message", {{"message", {{"id", "m5"}, {"wa_user_id", "c1"}, {"sender_type", "client"}, {"content", "Ciao"}}}}));
    EXPECT_EQ(chiamate, std::vector<std::string>{"thread"});
    EXPECT_EQ(ids(c.read(conversationThreadProvider(kThread))), (std::vector<std::string>{"local_txt_1", "m5"}))
        << "a client's message never drops a provisional row";
    EXPECT_FALSE(vl::ChatUnreadSignal::pending().contains(QStringLiteral("c1")));
}

} // namespace

} // namespace conversation_thread_test
