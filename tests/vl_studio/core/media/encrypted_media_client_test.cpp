#include "vl_studio/core/media/encrypted_media_client.h"

#include "platform/files/app_folders.h"
#include "platform/securestore/secure_store.h"
#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/media/io_media_file_system.h"
#include "vl_studio/core/media/media_cache.h"
#include "vl_studio/core/media/media_client_exception.h"

#include "tests/support/fake_back_end.h"
#include "tests/support/task_wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace encrypted_media_client_test {

using namespace vl;
using Json = nlohmann::ordered_json;
using veltest::waitOrThrow;

namespace {

// A relay and an object store in one fake server. The store keeps one blob; tests may shorten
// the next download or answer it with another status.
struct FintoRelay {
    std::mutex mutex;
    std::string blob;
    std::atomic<int> taglioProssimo{-1};
    std::atomic<int> statusOggetto{0};
    std::atomic<int> statusAck{200};
    std::unique_ptr<veltest::FakeBackEnd> server;

    FintoRelay()
    {
        server = std::make_unique<veltest::FakeBackEnd>([this](const veltest::SeenRequest& r, int) { return rispondi(r); });
    }

    std::string negozio() const { return server->origin().toStdString() + "/store/b1?firma=x"; }

    veltest::FakeAnswer rispondi(const veltest::SeenRequest& r)
    {
        if (r.method == "POST" && r.path == "/relay/blobs/init")
            return veltest::answer(200, Json{{"blob_ref", "b1"},
                                             {"caricamento", {{"url", negozio()}, {"intestazioni", {{"x-meta", "v1"}}}}}}
                                            .dump());
        if (r.method == "PUT" && r.path == "/store/b1") {
            std::lock_guard lock(mutex);
            blob = r.body;
            return veltest::answer(200, "");
        }
        if (r.path == "/relay/blobs/b1/url")
            return veltest::answer(200, Json{{"lettura", {{"url", negozio()}}}}.dump());
        if (r.path == "/relay/blobs/b1/ack")
            return veltest::answer(statusAck.load(), "{}");
        if (r.method == "GET" && r.path == "/store/b1") {
            if (const int s = statusOggetto.load(); s != 0)
                return veltest::answer(s, "");
            std::lock_guard lock(mutex);
            std::string corpo = blob;
            const int taglio = taglioProssimo.exchange(-1);
            if (taglio >= 0)
                corpo = corpo.substr(0, static_cast<size_t>(taglio));
            // The server library cuts the body to the asked range itself; the status is ours.
            const bool conRange = taglio < 0 && !r.header("range").empty();
            veltest::FakeAnswer a = veltest::answer(conRange ? 206 : 200, corpo);
            a.contentType = "application/octet-stream";
            return a;
        }
        return veltest::answer(200, "{}");
    }

    std::vector<veltest::SeenRequest> visti(const std::string& metodo, const std::string& percorso) const
    {
        std::vector<veltest::SeenRequest> fatti;
        for (const auto& r : server->seen())
            if (r.method == metodo && r.path == percorso)
                fatti.push_back(r);
        return fatti;
    }
};

// One device: its own folders, cache and client, all pointed at the fake relay.
struct Dispositivo {
    QTemporaryDir radice;
    std::unique_ptr<velplat::SecureStore> scrigno = velplat::makeMemorySecureStore();
    std::shared_ptr<IoMediaFileSystem> fs = std::make_shared<IoMediaFileSystem>(velplat::AppFolders(radice.path()));
    std::shared_ptr<MediaCache> cache =
        std::make_shared<MediaCache>(fs, SecureMediaKeyStore(*scrigno), radice.filePath("privata"));
    std::shared_ptr<ApiClient> api;
    std::unique_ptr<EncryptedMediaClient> client;

    explicit Dispositivo(const FintoRelay& relay)
    {
        ApiClient::Config config;
        config.builtInBaseUrl = relay.server->origin();
        api = std::make_shared<ApiClient>(config);
        api->setSession(QStringLiteral("tok"), QStringLiteral("studio-1"), QStringLiteral("admin"));
        auto transport = std::make_shared<HttpMediaTransport>(api, std::make_shared<HttpOggettiMedia>());
        client = std::make_unique<EncryptedMediaClient>(transport, cache, fs);
    }

    QString parziale() { return waitOrThrow(cache->temporaryPathFor(QStringLiteral("b1"))); }
};

QByteArray contenuto(qsizetype n)
{
    QByteArray dati(n, '\0');
    for (qsizetype i = 0; i < n; ++i)
        dati[i] = static_cast<char>((i * 31 + 7) % 251);
    return dati;
}

MediaClientException fallimentoDi(QCoro::Task<> task)
{
    return veltest::fallimentoDi<MediaClientException>(std::move(task));
}

} // namespace

TEST(EncryptedMediaClientRoundTrip, SendsPaddedBlobAndAnotherDeviceFetchesIt)
{
    struct Caso {
        qsizetype lunghezza;
        qint64 conservato;
    };
    const Caso casi[] = {{0, 112}, {100000, 131200}};
    for (const Caso& c : casi) {
        FintoRelay relay;
        Dispositivo mittente(relay);
        const QByteArray dati = contenuto(c.lunghezza);
        const MediaMessage messaggio =
            waitOrThrow(mittente.client->sendMedia(QStringLiteral("image"), QStringLiteral("image/png"), {dati}));
        const MediaPointer& p = messaggio.pointer;
        EXPECT_EQ(p.blobRef, QStringLiteral("b1"));
        EXPECT_EQ(p.sizeCt, c.conservato);
        EXPECT_EQ(p.plaintextLen, c.lunghezza);
        const Json corpoMessaggio = messaggio.toJson();
        EXPECT_EQ(corpoMessaggio["v"], 1);
        EXPECT_EQ(corpoMessaggio["kind"], "media");
        EXPECT_EQ(corpoMessaggio["client_msg_id"], messaggio.clientMessageId.toStdString());
        EXPECT_EQ(corpoMessaggio["media"]["blob_ref"], "b1");
        EXPECT_EQ(corpoMessaggio["media"]["size_ct"], c.conservato);
        EXPECT_TRUE(corpoMessaggio["sent_at"].get<std::string>().ends_with("Z"));
        EXPECT_EQ(static_cast<qint64>(relay.blob.size()), c.conservato);
        EXPECT_EQ(waitOrThrow(mittente.cache->readBytes(QStringLiteral("b1"))), dati);

        const auto init = relay.visti("POST", "/relay/blobs/init");
        ASSERT_EQ(init.size(), 1u);
        const Json corpo = Json::parse(init[0].body);
        EXPECT_EQ(corpo["size_ct"], c.conservato);
        EXPECT_EQ(corpo["class"], "image");
        EXPECT_EQ(corpo["sha256_ct"], p.sha256Ct.toBase64().toStdString());
        const auto put = relay.visti("PUT", "/store/b1");
        ASSERT_EQ(put.size(), 1u);
        EXPECT_EQ(put[0].header("x-meta"), "v1");
        EXPECT_EQ(put[0].header("content-type"), "application/octet-stream");
        EXPECT_FALSE(put[0].hasHeader("Authorization"));
        EXPECT_EQ(relay.visti("POST", "/relay/blobs/b1/commit").size(), 1u);
        // No sealed upload file is left behind.
        EXPECT_TRUE(QDir(waitOrThrow(mittente.fs->temporaryDirectory())).entryList({"vel_up_*"}, QDir::Files).isEmpty());

        Dispositivo destinatario(relay);
        waitOrThrow(destinatario.client->fetchMedia(p));
        EXPECT_EQ(waitOrThrow(destinatario.cache->readBytes(QStringLiteral("b1"))), dati);
        EXPECT_EQ(relay.visti("POST", "/relay/blobs/b1/ack").size(), 1u);
        EXPECT_FALSE(QFileInfo::exists(destinatario.parziale()));

        // Already cached: no request at all.
        const size_t prima = relay.server->seen().size();
        waitOrThrow(destinatario.client->fetchMedia(p));
        EXPECT_EQ(relay.server->seen().size(), prima);
    }
}

TEST(EncryptedMediaClientRoundTrip, InterruptedDownloadResumesFromTheRightOffset)
{
    FintoRelay relay;
    Dispositivo mittente(relay);
    const QByteArray dati = contenuto(200000);
    const MediaPointer p = waitOrThrow(mittente.client->sendMedia(QStringLiteral("file"), QStringLiteral("x/y"), {dati})).pointer;

    Dispositivo destinatario(relay);
    relay.taglioProssimo = 5000;
    const MediaClientException corto = fallimentoDi(destinatario.client->fetchMedia(p));
    EXPECT_EQ(corto.kind(), MediaFailureKind::network);
    EXPECT_EQ(corto.code(), QStringLiteral("MEDIA_INCOMPLETE"));
    EXPECT_EQ(QFileInfo(destinatario.parziale()).size(), 5000);

    std::vector<qint64> progressi;
    waitOrThrow(destinatario.client->fetchMedia(p, [&](qint64 ricevuti, qint64 totale) {
        progressi.push_back(ricevuti);
        EXPECT_EQ(totale, p.sizeCt);
    }));
    const auto get = relay.visti("GET", "/store/b1");
    ASSERT_EQ(get.size(), 2u);
    EXPECT_FALSE(get[0].hasHeader("range"));
    EXPECT_EQ(get[1].header("range"), "bytes=5000-");
    ASSERT_FALSE(progressi.empty());
    EXPECT_GT(progressi.front(), 5000);
    EXPECT_EQ(progressi.back(), p.sizeCt);
    EXPECT_EQ(waitOrThrow(destinatario.cache->readBytes(QStringLiteral("b1"))), dati);
}

TEST(EncryptedMediaClientRoundTrip, OversizedPartialIsDroppedAndNoRangeSent)
{
    FintoRelay relay;
    Dispositivo mittente(relay);
    const QByteArray dati = contenuto(1000);
    const MediaPointer p = waitOrThrow(mittente.client->sendMedia(QStringLiteral("voice"), QStringLiteral("a/b"), {dati})).pointer;
    Dispositivo destinatario(relay);
    waitOrThrow(destinatario.cache->ensureReady());
    QFile vecchio(destinatario.parziale());
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write(QByteArray(p.sizeCt + 10, 'x'));
    vecchio.close();
    waitOrThrow(destinatario.client->fetchMedia(p));
    const auto get = relay.visti("GET", "/store/b1");
    ASSERT_EQ(get.size(), 1u);
    EXPECT_FALSE(get[0].hasHeader("range"));
    EXPECT_EQ(waitOrThrow(destinatario.cache->readBytes(QStringLiteral("b1"))), dati);
}

TEST(EncryptedMediaClientRoundTrip, WrongKeyOrTamperedBlobIsAnIntegrityFailure)
{
    enum class Guasto { byteCambiato, chiaveSbagliata, lunghezzaSbagliata };
    struct Caso {
        Guasto guasto;
        const char* codice;
    };
    const Caso casi[] = {{Guasto::byteCambiato, "SHA256_CT_MISMATCH"},
                         {Guasto::chiaveSbagliata, nullptr},
                         {Guasto::lunghezzaSbagliata, "PLAINTEXT_LEN_MISMATCH"}};
    for (const Caso& c : casi) {
        FintoRelay relay;
        Dispositivo mittente(relay);
        MediaPointer p = waitOrThrow(mittente.client->sendMedia(QStringLiteral("image"), QStringLiteral("image/png"),
                                                                {contenuto(70000)}))
                             .pointer;
        if (c.guasto == Guasto::byteCambiato)
            relay.blob[200] = static_cast<char>(relay.blob[200] ^ 0x01);
        if (c.guasto == Guasto::chiaveSbagliata)
            p.cek = velplat::SecretBytes::copyOf(QByteArray(32, '\x42'));
        if (c.guasto == Guasto::lunghezzaSbagliata)
            p.plaintextLen += 1;
        Dispositivo destinatario(relay);
        const MediaClientException e = fallimentoDi(destinatario.client->fetchMedia(p));
        EXPECT_EQ(e.kind(), MediaFailureKind::integrity) << static_cast<int>(c.guasto);
        if (c.codice) {
            EXPECT_EQ(e.code(), QString::fromLatin1(c.codice));
        }
        EXPECT_FALSE(waitOrThrow(destinatario.cache->contains(QStringLiteral("b1"))));
        EXPECT_FALSE(QFileInfo::exists(destinatario.parziale()));
        EXPECT_TRUE(relay.visti("POST", "/relay/blobs/b1/ack").empty());
    }
}

TEST(EncryptedMediaClientRoundTrip, FailedAckStillCachesAndSucceeds)
{
    FintoRelay relay;
    Dispositivo mittente(relay);
    const QByteArray dati = contenuto(10);
    const MediaPointer p = waitOrThrow(mittente.client->sendMedia(QStringLiteral("file"), QStringLiteral("a/b"), {dati})).pointer;
    relay.statusAck = 500;
    Dispositivo destinatario(relay);
    waitOrThrow(destinatario.client->fetchMedia(p));
    EXPECT_EQ(waitOrThrow(destinatario.cache->readBytes(QStringLiteral("b1"))), dati);
}

TEST(EncryptedMediaClientRoundTrip, MachineRecordsEachAttemptsOutcome)
{
    struct Caso {
        int status;
        MediaDownloadState stato;
        bool conAttesa;
    };
    const Caso casi[] = {{0, MediaDownloadState::ok, false},
                         {404, MediaDownloadState::expired, false},
                         {403, MediaDownloadState::denied, false},
                         {503, MediaDownloadState::retryNet, true}};
    for (const Caso& c : casi) {
        FintoRelay relay;
        Dispositivo mittente(relay);
        const MediaPointer p = waitOrThrow(mittente.client->sendMedia(QStringLiteral("file"), QStringLiteral("a/b"),
                                                                      {contenuto(3000)}))
                                   .pointer;
        relay.statusOggetto = c.status;
        Dispositivo destinatario(relay);
        auto machine = std::make_shared<MediaDownloadMachine>([] { return 0.5; });
        const MediaDownloadStatus s = waitOrThrow(destinatario.client->fetchWithMachine(machine, p));
        EXPECT_EQ(s.state, c.stato) << c.status;
        EXPECT_EQ(s.nextDelay.has_value(), c.conAttesa) << c.status;
        EXPECT_EQ(machine->status().state, c.stato);
    }
}

TEST(EncryptedMediaClientSend, RefusesUnknownTypeAndBigThumbnailBeforeAnyRequest)
{
    FintoRelay relay;
    Dispositivo mittente(relay);
    try {
        waitOrThrow(mittente.client->sendMedia(QStringLiteral("sticker"), QStringLiteral("a/b"), {QByteArray("x")}));
        ADD_FAILURE();
    } catch (const MediaClientException& e) {
        EXPECT_EQ(e.code(), QStringLiteral("MEDIA_TYPE_UNKNOWN"));
        EXPECT_EQ(e.message(), QStringLiteral("media_type \"sticker\" non riconosciuto"));
    }
    try {
        waitOrThrow(mittente.client->sendMedia(QStringLiteral("image"), QStringLiteral("a/b"), {QByteArray("x")},
                                               QByteArray(8193, 'p')));
        ADD_FAILURE();
    } catch (const MediaClientException& e) {
        EXPECT_EQ(e.code(), QStringLiteral("MEDIA_THUMB_TOO_BIG"));
        EXPECT_EQ(e.kind(), MediaFailureKind::rejected);
    }
    EXPECT_TRUE(relay.server->seen().empty());
}

TEST(EncryptedMediaClientSend, DemoGuardKeepsObjectStoreRequestsOff)
{
    FintoRelay relay;
    QTemporaryDir cartella;
    const QString file = cartella.filePath("blob.ct");
    QFile scritto(file);
    ASSERT_TRUE(scritto.open(QIODevice::WriteOnly));
    scritto.write("xyz");
    scritto.close();
    HttpMediaTransport transport(nullptr, std::make_shared<HttpOggettiMedia>([] { return true; }));
    try {
        waitOrThrow(transport.putObject(file, 3, {}, QString::fromStdString(relay.negozio())));
        ADD_FAILURE();
    } catch (const MediaClientException& e) {
        EXPECT_EQ(e.kind(), MediaFailureKind::network);
        EXPECT_EQ(e.code(), QStringLiteral("MEDIA_PUT_FAILED"));
        EXPECT_EQ(e.message(), QStringLiteral("prova_solo_nel_tuo_studio"));
    }
    EXPECT_TRUE(relay.server->seen().empty());
}

TEST(EncryptedMediaClientSend, HttpFailuresMapToKinds)
{
    struct Caso {
        std::optional<int> status;
        Json corpo;
        MediaFailureKind kind;
    };
    const Caso casi[] = {
        {std::nullopt, nullptr, MediaFailureKind::network},
        {401, Json::object(), MediaFailureKind::denied},
        {403, Json{{"error", "dispositivo_revocato"}}, MediaFailureKind::denied},
        {403, Json{{"error", "quota"}}, MediaFailureKind::rejected},
        {403, Json("testo semplice"), MediaFailureKind::denied},
        {404, nullptr, MediaFailureKind::expired},
        {410, nullptr, MediaFailureKind::expired},
        {502, nullptr, MediaFailureKind::network},
        {422, nullptr, MediaFailureKind::rejected},
    };
    for (const Caso& c : casi) {
        const MediaClientException e = mediaHttpError(QStringLiteral("MEDIA_PUT_FAILED"), c.status, c.corpo,
                                                      QStringLiteral("server not reachable"));
        EXPECT_EQ(e.kind(), c.kind) << c.status.value_or(0);
        EXPECT_EQ(e.code(), QStringLiteral("MEDIA_PUT_FAILED"));
        const QString atteso = c.status ? QStringLiteral("stato %1").arg(*c.status) : QStringLiteral("server not reachable");
        EXPECT_EQ(e.message(), atteso);
    }
}

} // namespace encrypted_media_client_test
