#include "vl_studio/features/conversations/studio_chat/invio_chat_studio.h"
#include "vl_studio/features/conversations/studio_chat/studio_chat_address.h"
#include "vl_studio/features/conversations/studio_chat/studio_chat_righe.h"

#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/envelopes/memoria_buste.h"
#include "vl_studio/core/envelopes/sessione_buste.h"
#include "vel_kit/i18n/s.h"
#include "platform/http/http_failure.h"
#include "tests/support/fake_back_end.h"
#include "tests/support/scrigno_di_prova.h"
#include "tests/support/task_wait.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace studio_chat_invio_test {

namespace {

using Json = nlohmann::ordered_json;
using namespace vl::conversations;

StudioChatAddress indirizzo(const char* artist, std::optional<QString> host = std::nullopt, bool room = false,
                            bool portal = false)
{
    StudioChatAddress a;
    a.artistId = QString::fromUtf8(artist);
    a.hostStudioId = std::move(host);
    a.room = room;
    a.artistPortal = portal;
    return a;
}

TEST(StudioChatAddress, KeysAndReferencesOfTheThreeKindsOfThread)
{
    struct Caso {
        StudioChatAddress address;
        const char* key;
        const char* ref;
        const char* send;
    };
    const Caso casi[] = {
        {indirizzo(" a1 ", QStringLiteral(" h1 ")), "h1::a1", "studio-chat/h1::a1", "/studio/chat/send"},
        {indirizzo("a1", QString()), "a1", "studio-chat/a1", "/studio/chat/send"},
        {indirizzo("a1"), "a1", "studio-chat/a1", "/studio/chat/send"},
        {indirizzo("__studio_room__", QStringLiteral("h1")), "__studio_room__", "studio-chat/__studio_room__",
         "/studio/chat/room/send"},
        {indirizzo("a1", QStringLiteral("h1"), true), "__studio_room__", "studio-chat/__studio_room__",
         "/studio/chat/room/send"},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(c.address.providerKey(), QString::fromUtf8(c.key));
        EXPECT_EQ(c.address.convRef(), QString::fromUtf8(c.ref));
        EXPECT_EQ(c.address.sendPath(), QString::fromUtf8(c.send));
    }
    EXPECT_EQ(convRefChatStudio(QStringLiteral(" a1 "), QStringLiteral(" h1 ")), QStringLiteral("studio-chat/h1::a1"));
    EXPECT_EQ(convRefChatStudio(QStringLiteral("a1"), std::nullopt), QStringLiteral("studio-chat/a1"));
}

TEST(StudioChatAddress, BodiesNameTheArtistAndHostOnlyOutsideTheRoom)
{
    const Json risposta = {{"id", 42}, {"content", "ciao"}};
    const Json host = indirizzo("a1", QStringLiteral("h1")).textBody(QStringLiteral("x"), &risposta);
    EXPECT_EQ(host, (Json{{"artist_id", "a1"}, {"content", "x"}, {"host_studio_id", "h1"},
                          {"reply_to_message_id", 42}, {"reply_to_preview", "ciao"}}));
    const Json stanza = indirizzo("__studio_room__", QStringLiteral("h1")).textBody(QStringLiteral("x"), nullptr);
    EXPECT_EQ(stanza, (Json{{"content", "x"}}));
    const Json media = indirizzo("a1").mediaBody("audio_base64", QByteArray("ab"), QStringLiteral("audio/mp4"), nullptr);
    EXPECT_EQ(media, (Json{{"artist_id", "a1"}, {"audio_base64", "YWI="}, {"mime_type", "audio/mp4"}}));
}

TEST(StudioChatAddress, HandoffPathsKeepAnIdInOneSegment)
{
    EXPECT_EQ(handoffRespondPath(QStringLiteral("a/b?c")), QStringLiteral("/studio/chat/handoff/a%2Fb%3Fc/respond"));
    EXPECT_EQ(handoffPreviewPath(QStringLiteral("h1")), QStringLiteral("/studio/chat/handoff/h1/preview"));
}

TEST(StudioChatAddress, TheViewersOwnRowsDependOnTheSide)
{
    const Json admin = {{"sender_type", "admin"}, {"sender_id", "x"}};
    const Json artist = {{"sender_type", "artist"}, {"sender_id", "art7"}};
    EXPECT_TRUE(studioChatMessageIsMine(indirizzo("a1"), admin));
    EXPECT_FALSE(studioChatMessageIsMine(indirizzo("a1"), artist));
    EXPECT_TRUE(studioChatMessageIsMine(indirizzo("a1", std::nullopt, false, true), artist));
    EXPECT_TRUE(studioChatMessageIsMine(indirizzo("a1", QStringLiteral("h1")), artist));
    EXPECT_TRUE(studioChatMessageIsMine(indirizzo("__studio_room__", std::nullopt, false, true), admin));
}

// A sender over a fake back end, with an envelope session whose key service is that back end.
class Invio : public testing::Test {
protected:
    void avvia(veltest::FakeBackEnd::Responder responder, QString studio = QStringLiteral("s1"))
    {
        server = std::make_unique<veltest::FakeBackEnd>(std::move(responder));
        vl::ApiClient::Config config;
        config.builtInBaseUrl = server->origin();
        client = std::make_shared<vl::ApiClient>(config);
        client->setSession(QStringLiteral("t"), QStringLiteral("s1"), QStringLiteral("admin"));
        sessione = std::make_shared<vl::SessioneBuste>(client, scrigno);
        auto c = client;
        invio = std::make_unique<InvioChatStudio>(
            [c](QString path, Json body) { return c->post(std::move(path), std::move(body)); }, sessione, studio, nullptr);
    }

    std::vector<std::string> percorsi() const
    {
        std::vector<std::string> tutti;
        for (const veltest::SeenRequest& r : server->seen())
            tutti.push_back(r.method + " " + r.path);
        return tutti;
    }

    veltest::ScrignoDiProva scrigno;
    std::unique_ptr<veltest::FakeBackEnd> server;
    std::shared_ptr<vl::ApiClient> client;
    std::shared_ptr<vl::SessioneBuste> sessione;
    std::unique_ptr<InvioChatStudio> invio;
};

TEST_F(Invio, TheTextGoesFirstWithAFreshClientMessageIdAndTheEnvelopeAfterItWithoutFailingIt)
{
    avvia([](const veltest::SeenRequest&, int) { return veltest::answer(200, R"({"ok":true})"); });
    const StudioChatAddress a = indirizzo("a1", QStringLiteral("h1"));
    Json body = a.textBody(QStringLiteral("ciao"), nullptr);
    body["metadata"] = {{"tag", "x"}};
    const Json risposta = veltest::waitOrThrow(invio->manda({{"text", "ciao"}}, a.convRef(), body, a.sendPath()));
    EXPECT_EQ(risposta, (Json{{"ok", true}}));
    const auto visti = server->seen();
    ASSERT_FALSE(visti.empty());
    EXPECT_EQ(visti.front().method + " " + visti.front().path, "POST /dash/studio/chat/send");
    const Json inviato = Json::parse(visti.front().body);
    EXPECT_EQ(inviato["artist_id"], "a1");
    EXPECT_EQ(inviato["host_studio_id"], "h1");
    EXPECT_EQ(inviato["metadata"]["tag"], "x") << "the caller's metadata keys stay";
    const QString id = QString::fromStdString(inviato["metadata"]["client_msg_id"].get<std::string>());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(id).hasMatch()) << id.toStdString();
    // The fake back end answers the envelope steps with an empty object, so the envelope fails;
    // those steps come only after the text.
    EXPECT_GT(visti.size(), 1u) << "the envelope step ran after the POST";
    EXPECT_FALSE(invio->righe(a.convRef(), Json::array()).size());
}

TEST_F(Invio, AMetadataThatIsNotAMapIsReplaced)
{
    avvia([](const veltest::SeenRequest&, int) { return veltest::answer(200, "{}"); }, QString());
    Json body = {{"content", "x"}, {"metadata", "oops"}};
    veltest::waitOrThrow(invio->manda({{"text", "x"}}, QStringLiteral("studio-chat/a1"), body, QStringLiteral("/studio/chat/send")));
    const Json inviato = Json::parse(server->seen().front().body);
    ASSERT_TRUE(inviato["metadata"].is_object());
    EXPECT_EQ(inviato["metadata"].size(), 1u);
    EXPECT_EQ(server->seen().size(), 1u) << "without a studio id no envelope is attempted";
}

TEST_F(Invio, AFailedPostWritesNoEnvelope)
{
    avvia([](const veltest::SeenRequest&, int) { return veltest::answer(503, R"({"error":"down"})"); });
    const StudioChatAddress a = indirizzo("__studio_room__");
    EXPECT_THROW(veltest::waitOrThrow(invio->manda({{"text", "x"}}, a.convRef(), a.textBody(QStringLiteral("x"), nullptr),
                                                   a.sendPath())),
                 vl::HttpFailure);
    for (const std::string& p : percorsi())
        EXPECT_EQ(p, "POST /dash/studio/chat/room/send");
}

TEST(RigheChatStudio, OnlyMapsAreKeptAndEnvelopesFillOrFollowTheServerRows)
{
    auto memoria = std::make_shared<vl::MemoriaBuste>();
    vl::RigaDaBusta piena;
    piena.idBusta = QStringLiteral("e1");
    piena.seq = 1;
    piena.convRef = QStringLiteral("studio-chat/a1");
    piena.idMessaggioCliente = QStringLiteral("m1");
    piena.aperta = true;
    piena.contenuto = {{"text", "dal telefono"}};
    vl::RigaDaBusta sola = piena;
    sola.idBusta = QStringLiteral("e2");
    sola.seq = 2;
    sola.idMessaggioCliente = QStringLiteral("m9");
    sola.contenuto = {{"text", "solo busta"}};
    memoria->deposita({piena, sola});
    const InvioChatStudio invio({}, nullptr, QStringLiteral("s1"), memoria);
    const Json server = Json::parse(R"([{"id":"r1","content":"","metadata":{"client_msg_id":"m1"}}, 7, "x"])");
    const Json righe = invio.righe(QStringLiteral(" studio-chat/a1 "), server);
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0]["content"], "dal telefono");
    EXPECT_EQ(righe[0]["da_busta"], true);
    EXPECT_EQ(righe[1]["content"], "solo busta");
    const InvioChatStudio senzaStudio({}, nullptr, QString(), memoria);
    EXPECT_TRUE(senzaStudio.righe(QStringLiteral("studio-chat/a1"), Json()).empty()) << "no list is an empty thread";
    EXPECT_EQ(senzaStudio.righe(QStringLiteral("studio-chat/a1"), server).size(), 1u) << "no studio, no envelopes";
}

TEST(StudioChatRighe, FormsTimesAndColours)
{
    EXPECT_TRUE(studioRowIsSystem(Json{{"media_type", "SYSTEM"}, {"content", "x"}}));
    EXPECT_TRUE(studioRowIsHandoff(Json{{"media_type", "System"}, {"metadata", {{"kind", "client_handoff"}}}}));
    EXPECT_FALSE(studioRowIsSystem(Json{{"media_type", "system"}, {"metadata", {{"kind", "client_handoff"}}}}));
    EXPECT_EQ(studioRoomColorFor(QStringLiteral("  ")), QColor::fromRgba(0xFF0EA5E9));
    EXPECT_EQ(studioRoomColorFor(QStringLiteral("a")), QColor::fromRgba(0xFF14B8A6));
    EXPECT_EQ(studioRowTime(Json{{"created_at", "garbage"}}), QString());

    // Times carry a zone or read as UTC, and show in local time.
    const QByteArray prima = qgetenv("TZ");
    qputenv("TZ", "Europe/Rome");
    tzset();
    EXPECT_EQ(studioRowTime(Json{{"created_at", "2024-03-05T09:07:00Z"}}), QStringLiteral("10:07"));
    EXPECT_EQ(studioRowTime(Json{{"created_at", "2024-03-05 09:07"}}), QStringLiteral("10:07"));
    EXPECT_TRUE(studioChatIsDifferentDay(Json{{"created_at", "2023-12-31T12:00:00Z"}}, Json{{"created_at", "2024-01-01T12:00:00Z"}}));
    EXPECT_FALSE(studioChatIsDifferentDay(Json{{"created_at", "x"}}, Json{{"created_at", "2024-01-01T12:00:00Z"}}));
    EXPECT_EQ(studioChatDateLabel(Json{{"created_at", "2023-12-31T12:00:00Z"}}, QDate(2024, 1, 2), QStringLiteral("en")),
              QStringLiteral("31 December 2023"));
    if (prima.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", prima);
    tzset();
}

TEST(StudioChatRighe, SearchLooksIntoTheHandoffSnapshot)
{
    const Json handoff = Json::parse(R"({"content":"","metadata":{"snapshot":{"client_name":"ZABCQ"}}})");
    const Json snippet = Json::parse(R"({"metadata":{"snapshot":{"chat_snippets":[{"text":"..abc.."}]}}})");
    EXPECT_TRUE(studioMessageMatchesSearch(handoff, QStringLiteral("abc")));
    EXPECT_TRUE(studioMessageMatchesSearch(snippet, QStringLiteral("ABC")));
    EXPECT_FALSE(studioMessageMatchesSearch(Json{{"content", "xyz"}}, QStringLiteral("abc")));
    EXPECT_TRUE(studioMessageMatchesSearch(Json::object(), QString()));
}

TEST(StudioChatRighe, ArtistLabelsAndHandoffFacts)
{
    const Json artisti = Json::parse(R"([{"slug":"art7","display_name":"Sara"},{"id":"b","name":"Bea"}])");
    EXPECT_EQ(resolveArtistLabel(QStringLiteral("art7"), &artisti), QStringLiteral("Sara"));
    EXPECT_EQ(resolveArtistLabel(QStringLiteral("b"), &artisti), QStringLiteral("Bea"));
    EXPECT_EQ(resolveArtistLabel(QStringLiteral("zz"), nullptr), QStringLiteral("zz"));
    EXPECT_EQ(handoffStatus(Json::object()), HandoffStatus::pending);
    EXPECT_EQ(handoffStatus(Json{{"status", "odd"}}), HandoffStatus::other);
    EXPECT_EQ(handoffCount(Json{{"image_count", 3}}, "image_count"), 3);
    EXPECT_EQ(handoffCount(Json{{"image_count", "3"}}, "image_count"), 0);
    EXPECT_EQ(handoffClientId(Json{{"wa_user_id", "c1"}, {"snapshot", Json::object()}}), QStringLiteral("c1"));
}

TEST(StudioChatRighe, FailedAnswersExplainThemselves)
{
    const auto fallimento = [](int status, const char* body) {
        vl::HttpFailureResponse risposta;
        risposta.status = status;
        risposta.body = Json::parse(body);
        return std::make_exception_ptr(vl::HttpFailure(vl::HttpFailureKind::BadResponse, {}, risposta));
    };
    bool giaRisolto = false;
    EXPECT_EQ(handoffRespondErrorText(fallimento(409, R"({"error":"handoff_already_resolved"})"), &giaRisolto),
              QStringLiteral("conversations.studio_handoff_already_resolved"));
    EXPECT_TRUE(giaRisolto);
    EXPECT_EQ(handoffRespondErrorText(fallimento(409, R"({"error":"slot_taken","conflicts":[]})")),
              QStringLiteral("calendar.slot_taken"));
    EXPECT_TRUE(handoffRespondErrorText(fallimento(500, R"({"error":"x"})")).startsWith(QStringLiteral("common.error: ")));
}

} // namespace

} // namespace studio_chat_invio_test
