#include "vl_studio/features/conversations/chat_display_items.h"
#include "vl_studio/features/conversations/chat_media.h"
#include "vl_studio/features/conversations/plain_chat_media.h"

#include "vel_kit/i18n/s.h"

#include "platform/http/http_transport_error.h"
#include "tests/support/fake_back_end.h"
#include "tests/support/task_wait.h"

#include <gtest/gtest.h>

namespace chat_media_test {

namespace {

using Json = nlohmann::ordered_json;
using namespace vl::conversations;

const QString kBase = QStringLiteral("https://api.velarion.example:8443/dash");
const char* const kBlob = "velblob:0123456789abcdef0123456789abcdef";

Json puntatore(const char* tipo = "image")
{
    return Json{{"blob_ref", "blob-1"},
                {"cek", QByteArray(32, 'k').toBase64().toStdString()},
                {"sha256_ct", QByteArray(32, 'h').toBase64().toStdString()},
                {"size_ct", 228},
                {"plaintext_len", 100},
                {"media_type", tipo},
                {"mime", "image/png"}};
}

} // namespace

TEST(ChatMediaTest, APointerWinsOverThePlainFieldsAndBadPointersReadAsNone)
{
    const Json conEntrambi = {{"media", puntatore()}, {"media_url", "/media/x.jpg"}, {"media_type", "image"}};
    const ChatMediaSource fonte = ChatMediaSource::fromRow(conEntrambi, kBase);
    ASSERT_TRUE(fonte.pointer);
    EXPECT_EQ(fonte.key(), QStringLiteral("blob-1"));
    EXPECT_TRUE(fonte.legacyUrl.isEmpty());
    EXPECT_TRUE(fonte.legacyType.isEmpty());

    EXPECT_TRUE(mediaPointerFromRow(Json{{"media", "  \n" + puntatore("voice").dump()}}));
    EXPECT_EQ(chatMediaTypeOf(Json{{"media", " " + puntatore("voice").dump()}}), QStringLiteral("voice"));
    for (const Json& cattivo : {Json("[1,2]"), Json(12), Json("{not json"), Json::array(), Json{{"blob_ref", "x"}}})
        EXPECT_FALSE(mediaPointerFromRow(Json{{"media", cattivo}})) << cattivo.dump();
}

TEST(ChatMediaTest, ABlobReferenceWithoutPointerIsPromisedButNotOpenable)
{
    const Json soloRiferimento = {{"media_url", kBlob}, {"media_type", "image"}};
    EXPECT_FALSE(ChatMediaSource::fromRow(soloRiferimento, kBase).hasMedia());
    EXPECT_TRUE(mediaPromessoNonApribile(soloRiferimento));
    Json conPuntatore = soloRiferimento;
    conPuntatore["media"] = puntatore();
    EXPECT_FALSE(mediaPromessoNonApribile(conPuntatore));

    const std::vector<ChatMediaSource> fonti = ChatMediaSource::fromLegacyUrls({QString(), QStringLiteral("/media/a.jpg")}, kBase);
    ASSERT_EQ(fonti.size(), 1u);
    EXPECT_EQ(fonti[0].legacyUrl, QStringLiteral("https://velarion.example/media/a.jpg"));
    EXPECT_EQ(fonti[0].legacyType, QStringLiteral("image"));
}

TEST(ChatMediaTest, PlainLocationsResolveToWebAddressesOnly)
{
    struct Caso {
        const char* grezzo;
        QString base;
        const char* atteso;
    };
    const Caso casi[] = {
        {"media/a.jpg", kBase, "https://velarion.example/media/a.jpg"},
        {"/downloads/b.pdf", kBase, "https://velarion.example/downloads/b.pdf"},
        {"/uploads/c.jpg", kBase, "https://api.velarion.example/uploads/c.jpg"},
        {"//cdn.example/d.png", kBase, "https://cdn.example/d.png"},
        {" http://x.example/e.png ", kBase, "http://x.example/e.png"},
        {"/f.png", QStringLiteral("not a url"), "/f.png"},
        {"velblob:0123456789ABCDEF0123456789abcdef", kBase, "https://api.velarion.example/velblob:0123456789ABCDEF0123456789abcdef"},
        {kBlob, kBase, ""},
        {"  ", kBase, ""},
        // Another scheme stays a path on the back end's host.
        {"file:///etc/passwd", kBase, "https://api.velarion.example/file:///etc/passwd"},
    };
    for (const Caso& caso : casi)
        EXPECT_EQ(resolveChatMediaUrl(QString::fromUtf8(caso.grezzo), caso.base), QString::fromUtf8(caso.atteso)) << caso.grezzo;
    EXPECT_FALSE(eRiferimentoBlob(QStringLiteral("velblob:0123456789abcdef0123456789abcde")));
    EXPECT_TRUE(eRiferimentoBlob(QString::fromLatin1(kBlob) + QLatin1Char(' ')));
}

TEST(ChatMediaTest, PlainMediaTypeFromTypeWordThenAddress)
{
    struct Caso {
        const char* url;
        const char* tipo;
        const char* atteso;
    };
    const Caso casi[] = {
        {"/x/y.jpg", "audio/ogg", "voice"}, {"/x/y", "PTT", "voice"},        {"/x/y", "sticker", "file"},
        {"/x/Y.MP3", "", "voice"},          {"/media/y.mp3", "", "image"},   {"/x/y.webp", "", "image"},
        {"", "", ""},                       {kBlob, "image", ""},             {"/x/y.bin", "", "file"},
        {"", "video/mp4", "video"},
    };
    for (const Caso& caso : casi)
        EXPECT_EQ(legacyMediaTypeOf(Json{{"media_url", caso.url}, {"media_type", caso.tipo}}), QString::fromUtf8(caso.atteso))
            << caso.url << " " << caso.tipo;
}

TEST(ChatMediaTest, SuffixesAndUserMessages)
{
    EXPECT_EQ(mediaFileSuffix(QStringLiteral("  IMAGE/PNG ")), QStringLiteral(".png"));
    EXPECT_EQ(mediaFileSuffix(QStringLiteral("audio/opus")), QStringLiteral(".ogg"));
    EXPECT_EQ(mediaFileSuffix(QStringLiteral("application/octet-stream")), QString());

    vl::MediaDownloadStatus stato;
    stato.state = vl::MediaDownloadState::retryNet;
    stato.netAttempts = 5;
    EXPECT_EQ(mediaDownloadMessage(stato).code, QStringLiteral("retry_net"));
    stato.netAttempts = 6;
    EXPECT_EQ(mediaDownloadMessage(stato).code, QStringLiteral("retry_net_exhausted"));
    EXPECT_EQ(chatMediaFailureMessage(vl::MediaFailureKind::network).code, QStringLiteral("retry_net_exhausted"));
    stato.state = vl::MediaDownloadState::denied;
    stato.failure.reset();
    EXPECT_EQ(mediaDownloadMessage(stato).key, QStringLiteral("media.download.denied"));
    stato.failure = vl::MediaFailureKind::tooBig;
    EXPECT_EQ(mediaDownloadMessage(stato).code, QStringLiteral("too_big"));
    EXPECT_EQ(chatMediaFailureMessage(vl::MediaFailureKind::missing).fallbackText, QStringLiteral("Tocca per scaricare"));

    // A key without any text shows the built-in words.
    const MediaUserMessage senzaTesto{QStringLiteral("x"), QStringLiteral("media.download.no_such_key"), QStringLiteral("Testo")};
    EXPECT_EQ(chatMediaMessageText(senzaTesto), QStringLiteral("Testo"));
}

TEST(ChatMediaTest, AlbumsGroupPhotosOfOneSenderWithinTwoMinutes)
{
    auto foto = [](const char* id, const char* quando, Json extra = Json::object()) {
        Json riga = {{"id", id}, {"sender_type", "client"}, {"media_url", "/media/p.jpg"}, {"media_type", "image"},
                     {"created_at", quando}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            riga[it.key()] = it.value();
        return riga;
    };
    auto forme = [](const std::vector<ChatDisplayItem>& voci) {
        std::vector<std::vector<std::string>> out;
        for (const ChatDisplayItem& voce : voci) {
            std::vector<std::string> ids;
            for (const Json& r : voce.messages)
                ids.push_back(r["id"].get<std::string>());
            out.push_back(ids);
        }
        return out;
    };
    using Forma = std::vector<std::vector<std::string>>;
    EXPECT_EQ(forme(raggruppaAlbumFoto(Json::array({foto("a", "2024-03-05 10:00:00"), foto("b", "2024-03-05 10:01:30"),
                                                     foto("c", "2024-03-05 10:03:40")}))),
              (Forma{{"a", "b"}, {"c"}}));
    EXPECT_EQ(forme(raggruppaAlbumFoto(Json::array({foto("a", "2024-03-05 10:00:00"), foto("b", "2024-03-05 10:02:00"),
                                                     foto("c", "2024-03-05 10:04:01")}))),
              (Forma{{"a", "b"}, {"c"}}));
    // Other channel, a caption, a deleted photo, a reply, a text between and an unreadable time.
    EXPECT_EQ(forme(raggruppaAlbumFoto(Json::array({
                  foto("a", "2024-03-05 10:00:00", {{"channel", "whatsapp"}}),
                  foto("b", "2024-03-05 10:00:00", {{"metadata", {{"canale", "instagram"}}}}),
                  foto("c", "2024-03-05 10:00:10", {{"content", "my arm"}, {"metadata", {{"canale", "instagram"}}}}),
                  foto("d", "2024-03-05 10:00:20", {{"metadata", {{"canale", "instagram"}}}}),
                  foto("e", "2024-03-05 10:00:30", {{"metadata", {{"deleted", true}}}}),
                  foto("f", "2024-03-05 10:00:40", {{"reply_to_message_id", "m1"}}),
                  Json{{"id", "g"}, {"content", "ciao"}, {"created_at", "2024-03-05 10:00:41"}},
                  foto("h", "later"),
                  foto("i", "2024-03-05 10:00:42"),
              }))),
              (Forma{{"a"}, {"b", "c"}, {"d"}, {"e"}, {"f"}, {"g"}, {"h"}, {"i"}}));
}

TEST(ChatMediaTest, AlbumCoverCarriesAnEarlierFailure)
{
    const std::vector<Json> righe = {
        {{"id", "1"}, {"status", "sent"}},
        {{"id", "2"}, {"status", "FAILED"}, {"metadata", {{"delivery_error", {{"kind", "rete"}}}}}},
        {{"id", "3"}, {"status", "sent"}, {"metadata", {{"client_msg_id", "x"}}}},
    };
    const Json copertina = albumCover(righe);
    EXPECT_EQ(copertina["id"], "3");
    EXPECT_EQ(copertina["status"], "failed");
    EXPECT_EQ(copertina["metadata"]["client_msg_id"], "x");
    EXPECT_EQ(copertina["metadata"]["delivery_error"]["kind"], "rete");
    EXPECT_EQ(righe[2]["status"], "sent");

    const std::vector<Json> ultimaFallita = {{{"id", "1"}}, {{"id", "2"}, {"status", "failed"}}};
    EXPECT_EQ(albumCover(ultimaFallita), ultimaFallita.back());
    EXPECT_EQ(albumReactionsOf(Json{{"reactions", R"({"emoji":"x"})"}}), Json::array());
    EXPECT_EQ(albumReactionsOf(Json{{"reactions", R"([{"emoji":"👍"}])"}}).size(), 1u);
}

TEST(ChatMediaTest, PlainMediaBytesNeedA2xxBodyWithinTheCap)
{
    veltest::FakeBackEnd back([](const veltest::SeenRequest& seen, int) {
        if (seen.path == "/missing")
            return veltest::answer(404, "no");
        if (seen.path == "/empty")
            return veltest::answer(200, "");
        return veltest::answer(200, "jpegbytes");
    });
    auto errore = [](const QString& url) {
        try {
            veltest::waitOrThrow(legacyChatMediaBytes(url));
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("<no error>");
    };
    EXPECT_EQ(veltest::waitOrThrow(legacyChatMediaBytes(back.origin() + QStringLiteral("/ok.jpg"))), QByteArray("jpegbytes"));
    EXPECT_EQ(back.seen().back().header("Authorization"), "");
    EXPECT_EQ(errore(back.origin() + QStringLiteral("/missing")), "vecchio percorso media: stato 404");
    EXPECT_EQ(errore(back.origin() + QStringLiteral("/empty")), "vecchio percorso media: stato 200");
    EXPECT_NE(errore(QStringLiteral("file:///etc/passwd")), "<no error>");

    EXPECT_EQ(veltest::waitOrThrow(readRecordingBlobBytes(back.origin() + QStringLiteral("/missing"))), std::nullopt);
    EXPECT_EQ(veltest::waitOrThrow(readRecordingBlobBytes(QString())), std::nullopt);
}

} // namespace chat_media_test
