#include "vl_studio/features/conversations/conversation_delivery_error.h"
#include "vl_studio/features/conversations/conversation_send_notifier.h"

#include "vel_kit/i18n/s.h"

#include "tests/support/task_wait.h"
#include "tests/vl_studio/features/conversations/conversazioni_finte.h"

namespace conversation_delivery_error_test {

namespace {

using Json = nlohmann::ordered_json;
using namespace vl::conversations;
using Kind = ConversationDeliveryIssueKind;

TEST(ConversationDeliveryError, TheAnswerIsClassifiedByItsFirstMatchingRule)
{
    const std::pair<Json, Kind> casi[] = {
        {{{"ok", false}, {"delivery_error", {{"code", "wa_131047"}}}}, Kind::none},
        {{{"ok", true}, {"delivery_pending", true}, {"delivery_error", {{"code", "x"}}}}, Kind::none},
        {{{"ok", true}, {"graph_accepted", true}, {"delivery_error", {{"code", "x"}}}}, Kind::none},
        {{{"ok", true}, {"delivered", true}, {"delivery_error", {{"code", "x"}}}}, Kind::none},
        {{{"ok", true}}, Kind::none},
        {{{"ok", true}, {"delivery_error", "testo"}}, Kind::unknown},
        {{{"ok", true}, {"delivery_error", {{"code", "wa_131047"}}}}, Kind::waWindowClosed},
        {{{"ok", true}, {"delivery_error", {{"code", "wa_131026"}}}}, Kind::structured},
        {{{"ok", "true"}, {"delivery_error", {{"code", "wa_131047"}}}}, Kind::none},
    };
    for (const auto& [risposta, atteso] : casi)
        EXPECT_EQ(classifyDeliveryResponse(risposta), atteso) << risposta.dump();
}

TEST(ConversationDeliveryError, EachOfTheSevenKindsIsReadAndAnythingElseIsOther)
{
    for (const QString& kind : ConversationDeliveryError::kinds()) {
        const auto errore = ConversationDeliveryError::fromMetadata(Json{{"delivery_error", {{"kind", kind.toStdString()}, {"title", "T"}}}});
        ASSERT_TRUE(errore.has_value()) << kind.toStdString();
        EXPECT_EQ(errore->kind(), kind);
        EXPECT_EQ(errore->title(), QStringLiteral("T"));
    }
    EXPECT_EQ(ConversationDeliveryError::kinds().size(), 7);
    const auto soloDettagli = ConversationDeliveryError::fromMetadata(Json{{"delivery_error", {{"details", "x"}}}});
    ASSERT_TRUE(soloDettagli.has_value());
    EXPECT_EQ(*soloDettagli, ConversationDeliveryError(QStringLiteral("altro"), QString()));
    EXPECT_EQ(ConversationDeliveryError::fromMetadata(Json{{"delivery_error", {{"kind", "sconosciuto"}, {"title", "Boh"}}}}),
              ConversationDeliveryError(QStringLiteral("altro"), QStringLiteral("Boh")));
    for (const Json& vuoto : {Json(), Json::object(), Json{{"delivery_error", "x"}},
                              Json{{"delivery_error", {{"kind", ""}, {"code", nullptr}}}}})
        EXPECT_FALSE(ConversationDeliveryError::fromMetadata(vuoto).has_value()) << vuoto.dump();
}

TEST(ConversationDeliveryError, TheReadableReasonIsDerivedFromTheCodeWhenTheKindSaysOther)
{
    struct Caso {
        Json errore;
        std::optional<ConversationDeliveryError> atteso;
    };
    const auto di = [](const char* kind, const char* title = "") {
        return ConversationDeliveryError(QString::fromLatin1(kind), QString::fromLatin1(title));
    };
    const Caso casi[] = {
        {"testo", std::nullopt},
        {{{"kind", "media"}, {"title", "Foto"}}, di("media", "Foto")},
        {{{"kind", "altro"}, {"code", "wa_131047"}}, di("finestra_24h")},
        {{{"code", "wa_unknown"}}, di("canale_non_configurato")},
        {{{"code", "wa_no_message_id"}}, di("canale_non_configurato")},
        {{{"code", "wa_500"}, {"hint", "Invalid ACCESS TOKEN given"}}, di("canale_non_configurato")},
        {{{"code", "wa_500"}, {"hint", "missing env WA_PHONE"}}, di("canale_non_configurato")},
        {{{"code", "wa_500"}, {"hint", "rate limited"}}, di("altro")},
        {{{"code", "graph_1"}, {"title", "Un titolo"}, {"hint", "not configured"}}, di("altro")},
    };
    for (const Caso& caso : casi)
        EXPECT_EQ(motivoInvioLeggibile(Json{{"ok", true}, {"delivery_error", caso.errore}}), caso.atteso) << caso.errore.dump();
}

TEST(ConversationDeliveryError, OtherWithATitleAddsTheTrimmedTitle)
{
    const vl::S testi;
    EXPECT_EQ(conversationDeliveryErrorText(testi, ConversationDeliveryError(QStringLiteral("altro"), QStringLiteral(" x "))),
              QStringLiteral("conversations.delivery_error_altro — x"));
    EXPECT_EQ(conversationDeliveryErrorText(testi, ConversationDeliveryError(QStringLiteral("media"), QStringLiteral("x"))),
              QStringLiteral("conversations.delivery_error_media"));
    EXPECT_EQ(conversationDeliveryErrorText(testi, ConversationDeliveryError(QStringLiteral("altro"), QStringLiteral("  "))),
              QStringLiteral("conversations.delivery_error_altro"));
}

class InvioNonRiuscitoTest : public conversazioni_finte::ConBackEnd {};

// A text send has no idempotency key, so it is never repeated: the caller learns whether it may
// have arrived (time-out) or surely did not (refusal) and acts on that itself.
TEST_F(InvioNonRiuscitoTest, ATimeOutIsToldFromARefusalAndNothingIsSentTwice)
{
    velplat::HttpTimeouts tempi;
    tempi.receive = std::chrono::milliseconds(400);
    velplat::ProviderContainer& c = avvia(
        [](const veltest::SeenRequest& r, int) {
            veltest::FakeAnswer risposta = veltest::answer(200, R"({"ok":true,"message_id":"m1"})");
            if (r.body.find("lento") != std::string::npos)
                risposta.delay = std::chrono::seconds(30);
            if (r.body.find("rifiuta") != std::string::npos)
                risposta = veltest::answer(422, R"({"error":"invalid_body"})");
            if (r.body.find("occupato") != std::string::npos)
                risposta = veltest::answer(409, R"({"error":"idempotency_in_progress"})");
            return risposta;
        },
        {}, tempi);
    const auto& provider = conversationSendProvider(ChiaveThread::di(QStringLiteral("c1"), std::nullopt));
    auto tenuto = c.listen(provider, [](const ConversationSendState*, const ConversationSendState&) {});
    ConversationSendNotifier& invio = c.readNotifier(provider);
    const auto esitoDi = [&](const char* testo) {
        try {
            veltest::waitOrThrow(invio.sendText(QString(), QStringLiteral("it"), QString::fromLatin1(testo)));
        } catch (...) {
            return std::optional<InvioNonRiuscito>(esitoInvioNonRiuscito(std::current_exception()));
        }
        return std::optional<InvioNonRiuscito>();
    };
    EXPECT_EQ(esitoDi("lento"), InvioNonRiuscito::forseInviato);
    EXPECT_EQ(esitoDi("rifiuta"), InvioNonRiuscito::rifiutato);
    EXPECT_EQ(esitoDi("occupato"), InvioNonRiuscito::rifiutato);
    EXPECT_EQ(esitoDi("bene"), std::nullopt);

    const auto inviate = viste("POST", "/dash/chat/send");
    ASSERT_EQ(inviate.size(), 4u) << "each text left exactly once";
    for (const veltest::SeenRequest& r : inviate)
        EXPECT_FALSE(r.hasHeader("Idempotency-Key")) << r.body;

    // A connection that fails: the transport cannot tell a refused connection from one cut after
    // the text left, so it counts as possibly sent, never as a refusal to retype.
    const int porta = m_server->port();
    tenuto.close();
    m_container.reset();
    m_server.reset();
    vl::ApiClient::Config chiuso;
    chiuso.builtInBaseUrl = QStringLiteral("http://127.0.0.1:%1").arg(porta);
    auto client = std::make_shared<vl::ApiClient>(chiuso);
    client->setSession(QStringLiteral("t"), QStringLiteral("s1"), QStringLiteral("admin"));
    velplat::ProviderContainer senzaServer({vl::apiClientProvider.overrideWithValue(client)});
    auto tenutoAncora = senzaServer.listen(provider, [](const ConversationSendState*, const ConversationSendState&) {});
    ConversationSendNotifier& altro = senzaServer.readNotifier(provider);
    std::optional<InvioNonRiuscito> esito;
    try {
        veltest::waitOrThrow(altro.sendText(QString(), QStringLiteral("it"), QStringLiteral("x")));
    } catch (...) {
        esito = esitoInvioNonRiuscito(std::current_exception());
    }
    EXPECT_EQ(esito, InvioNonRiuscito::forseInviato);
}

} // namespace

} // namespace conversation_delivery_error_test
