#include "vl_studio/core/updates/update_service.h"
#include "vl_studio/core/updates/update_integrity.h"
#include "vl_studio/core/api/versione_app.h"
#include "vl_studio/core/demo/http_con_guardia.h"
#include "vl_studio/core/storage/device_preferences.h"

#include "platform/crypto/ed25519_key_pair.h"
#include "platform/prefs/preferences.h"

#include "tests/support/fake_back_end.h"
#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"
#include "tests/vl_studio/core/updates/zip_di_prova.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <atomic>

namespace update_service_test {

namespace {

using namespace std::chrono_literals;

const QString kArchivio = QStringLiteral("https://download.velarion.studio/win/VLStudio.zip");

// The archive at the download address; everything else goes on to the fake site.
class ArchivioServito final : public vl::InterceptoreHttp {
public:
    QByteArray body;
    QCoro::Task<velplat::HttpResponse> intercept(velplat::HttpRequest request, vl::ProssimoHttp next) override
    {
        if (request.url != QUrl(kArchivio)) {
            velplat::HttpResponse passed = co_await next(std::move(request));
            co_return passed;
        }
        velplat::HttpResponse response;
        response.status = 200;
        response.body = body;
        co_return response;
    }
};

// Counts the requests still on their way, so a test can let a check in flight end.
class InVolo final : public vl::InterceptoreHttp {
public:
    int inCorso = 0;
    QCoro::Task<velplat::HttpResponse> intercept(velplat::HttpRequest request, vl::ProssimoHttp next) override
    {
        ++inCorso;
        try {
            velplat::HttpResponse passed = co_await next(std::move(request));
            --inCorso;
            co_return passed;
        } catch (...) {
            --inCorso;
            throw;
        }
    }
};

std::string manifestWindows(const std::string& version, int build, const std::string& extra = {})
{
    return R"({"version":"0.0.1","build_number":1,"platforms":{"windows":{"version":")" + version
           + R"(","build_number":)" + std::to_string(build) + extra + "}}}";
}

class UpdateService : public ::testing::Test {
protected:
    UpdateService()
        : m_prefs(velplat::Preferences::inMemory())
        // Closed after each answer: a check still in flight when the test ends then holds no
        // connection open for the server to wait on.
        , m_server([this](const veltest::SeenRequest&, int) {
            return veltest::answer(m_status, m_manifest, {{"Connection", "close"}});
        })
    {
        vl::DevicePreferences::setInstance(m_prefs.get());
        vl::VersioneApp::leggiDa(QStringLiteral("2.0.0+130"));
    }
    ~UpdateService() override { vl::DevicePreferences::setInstance(nullptr); }

    vl::ConfigAggiornamenti config(const QByteArray& publicKey = {}) const
    {
        vl::ConfigAggiornamenti made;
        made.manifest = QUrl(m_server.origin() + QStringLiteral("/vl_studio/update.json"));
        made.origineSito = QStringLiteral("https://download.velarion.studio");
        made.hostDownload = QStringLiteral("download.velarion.studio");
        made.piattaforma = QStringLiteral("windows");
        made.chiavePubblica = publicKey;
        made.cartella = m_dir.filePath(QStringLiteral("privata"));
        return made;
    }

    std::unique_ptr<vl::UpdateService> soloAvviso()
    {
        return std::make_unique<vl::UpdateService>(config(), std::make_unique<vl::AggiornatoreSoloAvviso>());
    }

    std::optional<vl::AppUpdate> check(vl::UpdateService& service)
    {
        return veltest::waitOrThrow(service.checkForUpdate());
    }

    QTemporaryDir m_dir;
    std::unique_ptr<velplat::Preferences> m_prefs;
    std::atomic<int> m_status{200};
    std::string m_manifest;
    veltest::FakeBackEnd m_server;
};

TEST_F(UpdateService, OffersOnlyABuildNewerThanTheRunningOne)
{
    struct Case {
        const char* running;
        std::string manifest;
        std::optional<std::pair<QString, int>> offered;
    };
    const Case cases[] = {
        {"1.9.0+120", manifestWindows("1.8.0", 121), std::pair{QStringLiteral("1.8.0"), 121}},
        {"2.0.0+130", manifestWindows("2.0.1", 130), std::pair{QStringLiteral("2.0.1"), 130}},
        {"2.0.0+130", manifestWindows("2.0.0.9", 130), std::nullopt},
        {"2.0.0+130", manifestWindows("2.0.0", 130), std::nullopt},
        {"2.0.0+130", manifestWindows("3.0.0", 129), std::nullopt},
        {"2.0.0+130", manifestWindows("2.x.0", 130), std::nullopt},
        {"2.0.0", manifestWindows("2.0.1", 0), std::pair{QStringLiteral("2.0.1"), 0}},
        // A version without a build number in the entry: the top-level pair counts.
        {"0.0.1+0", R"({"version":"0.0.2","build_number":5,"platforms":{"windows":{"version":"9.0.0"}}})",
         std::pair{QStringLiteral("0.0.2"), 5}},
        {"0.0.1+0", R"({"version":"0.0.2","build_number":5,"platforms":{"windows":{"version":"","build_number":9}}})",
         std::pair{QStringLiteral("0.0.2"), 5}},
    };
    auto service = soloAvviso();
    for (const Case& c : cases) {
        vl::VersioneApp::leggiDa(QString::fromLatin1(c.running));
        m_manifest = c.manifest;
        const std::optional<vl::AppUpdate> update = check(*service);
        ASSERT_EQ(update.has_value(), c.offered.has_value()) << c.running << " " << c.manifest;
        if (update) {
            EXPECT_EQ(update->version, c.offered->first) << c.manifest;
            EXPECT_EQ(update->buildNumber, c.offered->second) << c.manifest;
        }
    }
}

TEST_F(UpdateService, ReadsTheOfferedReleaseFromTheManifest)
{
    const QString sha = QString(QStringLiteral("AB")).repeated(32);
    m_manifest = R"({"version":"0.0.1","build_number":1,"release_date":"2024-05-06",)"
                 R"("changelog":["Nuovo calendario","",7],"platforms":{"windows":{"version":"2.1.0","build_number":140,)"
                 R"("url":"/win/VLStudio.zip","size_mb":12.7,"sha256":"  )" + sha.toStdString() + R"(  "}}})";
    auto service = soloAvviso();
    const std::optional<vl::AppUpdate> update = check(*service);
    ASSERT_TRUE(update);
    EXPECT_EQ(update->version, QStringLiteral("2.1.0"));
    EXPECT_EQ(update->buildNumber, 140);
    EXPECT_EQ(update->releaseDate, QStringLiteral("2024-05-06"));
    EXPECT_EQ(update->downloadUrl, kArchivio);
    EXPECT_EQ(update->sizeMb, 12);
    EXPECT_EQ(update->changelog, (QStringList{QStringLiteral("Nuovo calendario"), QStringLiteral("7")}));
    EXPECT_EQ(update->sha256, sha.toLower());

    m_manifest = R"({"changelog":"  Correzioni  ","platforms":{"windows":{"version":"2.2.0","build_number":150,)"
                 R"("url":"https://download.velarion.studio/x.zip","sha256":"abc"}}})";
    const std::optional<vl::AppUpdate> second = check(*service);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->changelog, QStringList{QStringLiteral("Correzioni")});
    EXPECT_EQ(second->downloadUrl, QStringLiteral("https://download.velarion.studio/x.zip"));
    EXPECT_EQ(second->sha256, std::nullopt);
    EXPECT_EQ(second->releaseDate, QString());

    const std::vector<veltest::SeenRequest> seen = m_server.seen();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].path, "/vl_studio/update.json");
    EXPECT_EQ(seen[0].header("Cache-Control"), "no-cache");
    EXPECT_EQ(seen[0].header("Pragma"), "no-cache");
    const qint64 t = QUrlQuery(QString::fromStdString(seen[0].query)).queryItemValue(QStringLiteral("t")).toLongLong();
    EXPECT_LE(std::abs(t - QDateTime::currentMSecsSinceEpoch()), 60000);
}

TEST_F(UpdateService, AnyBadAnswerGivesNoUpdate)
{
    const std::string entry = R"("platforms":{"windows":{"version":"9.0.0","build_number":999}})";
    struct Case {
        int status;
        std::string body;
    };
    const Case cases[] = {
        {200, R"({"version":9,)" + entry + "}"},
        {200, R"({"build_number":"9",)" + entry + "}"},
        {200, R"({"release_date":20240506,)" + entry + "}"},
        {200, manifestWindows("9.0.0", 999, R"(,"size_mb":"12")")},
        {200, manifestWindows("9.0.0", 999, R"(,"url":42)")},
        {200, R"({"platforms":{"windows":"9.0.0"}})"},
        {200, R"({"platforms":{"linux":{"version":"9.0.0","build_number":999}}})"},
        {200, R"(["not", "an", "object"])"},
        {200, "not json"},
        {200, ""},
        {500, manifestWindows("9.0.0", 999)},
        {404, manifestWindows("9.0.0", 999)},
    };
    auto service = soloAvviso();
    for (const Case& c : cases) {
        m_status = c.status;
        m_manifest = c.body;
        EXPECT_EQ(check(*service), std::nullopt) << c.status << " " << c.body;
    }
}

TEST_F(UpdateService, ASkippedReleaseIsNotOfferedAgainButTheNextOneIs)
{
    auto service = soloAvviso();
    m_manifest = manifestWindows("2.0.1", 131);
    ASSERT_TRUE(check(*service));
    service->markVersionSkipped(QStringLiteral("2.0.1"), 131);
    EXPECT_EQ(m_prefs->getString(QStringLiteral("update_skipped_version")), QStringLiteral("2.0.1+131"));
    EXPECT_EQ(check(*service), std::nullopt);

    m_manifest = manifestWindows("2.0.2", 132);
    ASSERT_TRUE(check(*service));

    service->markVersionApplied(QStringLiteral("2.0.2"), 132);
    EXPECT_EQ(m_prefs->getString(QStringLiteral("update_applied_version")), QStringLiteral("2.0.2+132"));
    EXPECT_FALSE(m_prefs->contains(QStringLiteral("update_skipped_version")));
    EXPECT_EQ(check(*service), std::nullopt);
    m_manifest = manifestWindows("2.0.1", 131);
    EXPECT_TRUE(check(*service)) << "the skip was cleared by the install";
}

TEST_F(UpdateService, TheBannerStateChangesOnlyWhenTheOfferDoes)
{
    auto service = soloAvviso();
    QSignalSpy changes(service.get(), &vl::ServizioAggiornamenti::aggiornamentoCambiato);
    m_manifest = manifestWindows("2.0.1", 131);

    ASSERT_TRUE(veltest::waitOrThrow(service->refreshUpdateState()));
    EXPECT_EQ(changes.count(), 1);
    ASSERT_TRUE(service->aggiornamento());
    EXPECT_EQ(service->aggiornamento()->buildNumber, 131);

    veltest::waitOrThrow(service->refreshUpdateState());
    EXPECT_EQ(changes.count(), 1) << "the same release does not rebuild the banner";

    service->dismissBanner();
    EXPECT_EQ(service->aggiornamento(), std::nullopt);
    EXPECT_EQ(changes.count(), 2);

    veltest::waitOrThrow(service->refreshUpdateState());
    EXPECT_TRUE(service->aggiornamento()) << "a later check offers it again";

    m_status = 503;
    EXPECT_EQ(veltest::waitOrThrow(service->refreshUpdateState()), std::nullopt);
    EXPECT_EQ(service->aggiornamento(), std::nullopt);
}

TEST_F(UpdateService, ThePeriodicCheckPublishesWithoutBeingAsked)
{
    auto client = std::shared_ptr<vl::ClientHttp>(vl::httpConGuardia());
    auto inVolo = std::make_shared<InVolo>();
    client->insertFirst(inVolo);
    auto service = std::make_unique<vl::UpdateService>(config(), std::make_unique<vl::AggiornatoreSoloAvviso>(), client);
    m_manifest = manifestWindows("2.0.1", 131);
    service->startPeriodicCheck(20ms);
    EXPECT_TRUE(veltest::waitUntil([&] { return m_server.seen().size() >= 2 && service->aggiornamento(); }));
    // A check still in flight finishes before the fake site stops.
    service.reset();
    EXPECT_TRUE(veltest::waitUntil([&] { return inVolo->inCorso == 0; }));
}

TEST_F(UpdateService, AnAcceptedReleaseIsVerifiedAgainstTheSignatureOfItsManifest)
{
    const auto key = velplat::Ed25519KeyPair::generate();
    const QByteArray archive = veltest::zipDi({{"VLStudio.exe", "2.0.1"}});
    const QString sha = vl::sha256Hex(archive);
    const auto manifestFirmato = [&](const velplat::Ed25519KeyPair& signer) {
        const QByteArray signature
            = signer.sign(vl::testoFirmatoRilascio(QStringLiteral("windows"), QStringLiteral("2.0.1+131"), sha));
        return manifestWindows("2.0.1", 131, R"(,"url":"/win/VLStudio.zip","sha256":")" + sha.toStdString()
                                                 + R"(","signature":")" + signature.toBase64().toStdString() + "\"");
    };

    QStringList scambi;
    auto client = std::shared_ptr<vl::ClientHttp>(vl::httpConGuardia());
    auto archivio = std::make_shared<ArchivioServito>();
    archivio->body = archive;
    client->insertFirst(archivio);
    auto updater = std::make_unique<vl::AggiornatoreConScambio>(
        config(key.publicKey()), [&scambi](const QString& staging) { scambi.append(staging); });
    vl::UpdateService service(config(key.publicKey()), std::move(updater), client);

    m_manifest = manifestFirmato(velplat::Ed25519KeyPair::generate());
    std::optional<vl::AppUpdate> update = veltest::waitOrThrow(service.refreshUpdateState());
    ASSERT_TRUE(update);
    EXPECT_EQ(service.preflightFailure(*update), QStringLiteral("update.failed_signature"));
    EXPECT_FALSE(veltest::waitOrThrow(service.downloadAndApply(*update, {})));
    EXPECT_EQ(service.ultimoErrore(), QStringLiteral("update.failed_signature"));
    EXPECT_TRUE(scambi.isEmpty());

    m_manifest = manifestFirmato(key);
    update = veltest::waitOrThrow(service.refreshUpdateState());
    ASSERT_TRUE(update);
    EXPECT_EQ(service.preflightFailure(*update), std::nullopt);
    EXPECT_TRUE(veltest::waitOrThrow(service.downloadAndApply(*update, {})));
    EXPECT_EQ(service.ultimoErrore(), QString());
    EXPECT_EQ(scambi.size(), 1);
}

TEST_F(UpdateService, OnLinuxAnAcceptedReleaseOnlyPointsToThePackageManager)
{
    auto service = soloAvviso();
    m_manifest = manifestWindows("2.0.1", 131, R"(,"url":"/win/VLStudio.zip","sha256":")" + std::string(64, 'a') + "\"");
    const std::optional<vl::AppUpdate> update = veltest::waitOrThrow(service->refreshUpdateState());
    ASSERT_TRUE(update);
    const std::size_t before = m_server.seen().size();
    EXPECT_FALSE(veltest::waitOrThrow(service->downloadAndApply(*update, {})));
    EXPECT_EQ(service->ultimoErrore(), QStringLiteral("update.via_package_manager"));
    EXPECT_EQ(m_server.seen().size(), before);
    EXPECT_TRUE(service->aggiornamento()) << "the offer stays";
}

} // namespace

} // namespace update_service_test
