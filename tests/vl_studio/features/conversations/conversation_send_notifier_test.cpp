#include "vl_studio/features/conversations/conversation_send_notifier.h"

#include "vl_studio/core/envelopes_provider/buste_providers.h"
#include "vl_studio/core/media/encrypted_media_client.h"

#include "platform/async/zone_handler.h"
#include "tests/support/task_wait.h"
#include "tests/vl_studio/features/conversations/conversazioni_finte.h"

#include <QPromise>
#include <QTimeZone>

#include <qcoro/qcorofuture.h>

namespace conversation_send_notifier_test {

namespace {

using Json = nlohmann::ordered_json;
using namespace vl::conversations;

class ConversationSendTest : public conversazioni_finte::ConBackEnd {
protected:
    ConversationSendNotifier& invio(const std::optional<QString>& host = std::nullopt)
    {
        velplat::ProviderContainer& c = avvia(
            [](const veltest::SeenRequest& r, int) {
                if (r.path == "/dash/chat/send-template")
                    return veltest::answer(200, r.body.find("rotto") != std::string::npos
                                                    ? std::string(R"({"ok":true,"delivery_error":{"kind":"template_non_valido"}})")
                                                    : std::string(R"({"ok":true,"message_id":"t1"})"));
                return veltest::answer(200, R"({"ok":true,"message_id":"m1"})");
            },
            {vl::invioClienteBusteProvider.overrideWithValue(nullptr),
             caricaMediaConversazioneProvider.overrideWithValue(
                 [this](QString, QString, QByteArray, std::optional<QByteArray>) { return caricamentoFinto(); })});
        m_chiave = ChiaveThread::di(QStringLiteral("c1"), host);
        m_caricamento.start();
        m_sub = c.listen(conversationSendProvider(m_chiave), [](const ConversationSendState*, const ConversationSendState&) {});
        return c.readNotifier(conversationSendProvider(m_chiave));
    }

    ConversationSendState stato() { return m_container->read(conversationSendProvider(m_chiave)); }

    // An upload that ends when the test says so.
    QCoro::Task<vl::MediaMessage> caricamentoFinto()
    {
        QFuture<void> fine = m_caricamento.future();
        co_await fine;
        vl::MediaMessage messaggio;
        messaggio.clientMessageId = QStringLiteral("cm1");
        messaggio.sentAt = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
        co_return messaggio;
    }

    Json ultimoCorpo(const std::string& coda) const
    {
        const auto richieste = viste("POST", coda);
        return richieste.empty() ? Json() : Json::parse(richieste.back().body);
    }

    ChiaveThread m_chiave;
    velplat::ProviderSubscription m_sub;
    QPromise<void> m_caricamento;
};

TEST_F(ConversationSendTest, ATextCarriesTheConversationsIdentityItsReplyAndItsTranslation)
{
    ConversationSendNotifier& n = invio(QStringLiteral("h1"));
    n.setReplyingTo(Json{{"id", "m9"}, {"content", "prima"}});
    ASSERT_TRUE(stato().replyingTo.has_value());
    veltest::waitOrThrow(n.sendText(QStringLiteral("en"), QStringLiteral("it"), QStringLiteral("Ciao")));
    EXPECT_EQ(ultimoCorpo("/dash/chat/send"),
              Json({{"wa_user_id", "c1"}, {"content", "Ciao"}, {"auto_translate", true}, {"source_lang", "it"},
                    {"target_lang", "en"}, {"reply_to_message_id", "m9"}, {"studio_id", "s1"}, {"host_studio_id", "h1"}}));
    EXPECT_FALSE(stato().replyingTo.has_value());

    // Same language, or none: nothing to translate. A reply target without id is still cleared.
    n.setReplyingTo(Json{{"content", "senza id"}});
    veltest::waitOrThrow(n.sendText(QStringLiteral("it"), QStringLiteral("it"), QStringLiteral("Ciao")));
    EXPECT_EQ(ultimoCorpo("/dash/chat/send"), Json({{"wa_user_id", "c1"}, {"content", "Ciao"}, {"studio_id", "s1"}, {"host_studio_id", "h1"}}));
    EXPECT_FALSE(stato().replyingTo.has_value());
    veltest::waitOrThrow(n.sendText(QString(), QStringLiteral("it"), QStringLiteral("Ciao")));
    EXPECT_FALSE(ultimoCorpo("/dash/chat/send").contains("auto_translate"));

    // An empty text sends nothing.
    const size_t prima = viste("POST", "/dash/chat/send").size();
    EXPECT_FALSE(veltest::waitOrThrow(n.sendText(QString(), QStringLiteral("it"), QString())).has_value());
    EXPECT_EQ(viste("POST", "/dash/chat/send").size(), prima);
}

TEST_F(ConversationSendTest, WhileAMediaSendRunsTemplatesAndMediaWaitButTextsGo)
{
    ConversationSendNotifier& n = invio();
    auto voce = std::make_shared<veltest::TaskOutcome<std::optional<Json>>>();
    velplat::start([](ConversationSendNotifier* n, std::shared_ptr<veltest::TaskOutcome<std::optional<Json>>> fuori) -> QCoro::Task<> {
        QCoro::Task<veltest::TaskOutcome<std::optional<Json>>> invio = veltest::outcomeOf(n->sendVoiceBytes(QByteArray("audio")));
        *fuori = co_await std::move(invio);
    }(&n, voce));
    ASSERT_TRUE(veltest::waitUntil([&] { return stato().sending; }));

    EXPECT_FALSE(veltest::waitOrThrow(n.sendTemplate(QStringLiteral("it"), QStringLiteral("ciao"))).has_value());
    EXPECT_FALSE(veltest::waitOrThrow(n.sendImageBytes(QByteArray("img"), QStringLiteral("image/jpeg"), QByteArray())).has_value());
    EXPECT_TRUE(veltest::waitOrThrow(n.sendText(QString(), QStringLiteral("it"), QStringLiteral("Ciao"))).has_value());
    EXPECT_TRUE(viste("POST", "/dash/chat/send-template").empty());

    m_caricamento.finish();
    ASSERT_TRUE(veltest::waitUntil([&] { return voce->value.has_value() || voce->error; }));
    ASSERT_TRUE(voce->value.has_value());
    EXPECT_FALSE(stato().sending);
    const Json corpo = ultimoCorpo("/dash/chat/send-media");
    EXPECT_EQ(corpo["wa_user_id"], "c1");
    EXPECT_EQ(corpo["client_msg_id"], "cm1");
    EXPECT_EQ(corpo["kind"], "media");
    EXPECT_EQ(corpo["studio_id"], "s1");
    EXPECT_FALSE(corpo.contains("host_studio_id"));
}

TEST_F(ConversationSendTest, ATemplateBecomesTheDefaultOnlyWhenDelivered)
{
    ConversationSendNotifier& n = invio();
    const std::optional<Json> buono = veltest::waitOrThrow(n.sendTemplate(QStringLiteral("it"), QStringLiteral("saluto")));
    ASSERT_TRUE(buono.has_value());
    EXPECT_EQ(ultimoCorpo("/dash/chat/send-template"),
              Json({{"wa_user_id", "c1"}, {"template_name", "saluto"}, {"language_code", "it"}, {"components", Json::array()},
                    {"preview_text", "[Template: saluto]"}, {"studio_id", "s1"}}));
    // The default is stored before the send returns.
    EXPECT_EQ(viste("PATCH", "/dash/tool-settings").size(), 1u);
    EXPECT_FALSE(stato().sending);

    const std::optional<Json> rotto = veltest::waitOrThrow(n.sendTemplate(QStringLiteral("it"), QStringLiteral("rotto")));
    ASSERT_TRUE(rotto.has_value());
    EXPECT_TRUE(rotto->contains("delivery_error"));
    EXPECT_EQ(viste("PATCH", "/dash/tool-settings").size(), 1u);
    EXPECT_FALSE(stato().sending);
    EXPECT_FALSE(veltest::waitOrThrow(n.sendTemplate(QStringLiteral("it"), QString())).has_value());
}

} // namespace

} // namespace conversation_send_notifier_test
