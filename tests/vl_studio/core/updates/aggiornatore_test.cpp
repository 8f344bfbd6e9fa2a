#include "vl_studio/core/updates/aggiornatore.h"
#include "vl_studio/core/updates/scambio_windows.h"
#include "vl_studio/core/updates/update_integrity.h"
#include "vl_studio/core/updates/update_manifest.h"
#include "vl_studio/core/demo/http_con_guardia.h"

#include "platform/crypto/ed25519_key_pair.h"

#include "tests/support/task_wait.h"
#include "tests/vl_studio/core/updates/zip_di_prova.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace aggiornatore_test {

namespace {

const QString kUrl = QStringLiteral("https://download.velarion.studio/win/VLStudio-2.0.1.zip");

// Serves the archive's bytes at the download address without any network; remembers requests.
class ArchivioServito final : public vl::InterceptoreHttp {
public:
    QByteArray body;
    bool conLunghezza = true;
    int richieste = 0;

    QCoro::Task<velplat::HttpResponse> intercept(velplat::HttpRequest request, vl::ProssimoHttp) override
    {
        ++richieste;
        velplat::HttpResponse response;
        response.status = request.url == QUrl(kUrl) ? 200 : 404;
        response.body = body;
        if (conLunghezza)
            response.headers.append({"Content-Length", QByteArray::number(m_lunghezza < 0 ? body.size() : m_lunghezza)});
        co_return response;
    }
    // A Content-Length larger than what arrives, as a cut download shows it.
    void dichiara(qint64 lunghezza) { m_lunghezza = lunghezza; }

private:
    qint64 m_lunghezza = -1;
};

struct Rilascio {
    vl::AppUpdate update;
    std::optional<QByteArray> firma;
};

class Aggiornatore : public ::testing::Test {
protected:
    Aggiornatore()
        : m_key(velplat::Ed25519KeyPair::generate())
    {
        m_config.hostDownload = QStringLiteral("download.velarion.studio");
        m_config.origineSito = QStringLiteral("https://download.velarion.studio");
        m_config.piattaforma = QStringLiteral("windows");
        m_config.chiavePubblica = m_key.publicKey();
        m_config.cartella = m_dir.filePath(QStringLiteral("privata"));
        m_client = vl::httpConGuardia();
        m_server = std::make_shared<ArchivioServito>();
        m_client->insertFirst(m_server);
    }

    Rilascio rilascio(const QByteArray& archive) const
    {
        Rilascio made;
        made.update.version = QStringLiteral("2.0.1");
        made.update.buildNumber = 130;
        made.update.downloadUrl = kUrl;
        made.update.sha256 = vl::sha256Hex(archive);
        made.firma = m_key.sign(vl::testoFirmatoRilascio(QStringLiteral("windows"), QStringLiteral("2.0.1+130"),
                                                         *made.update.sha256));
        return made;
    }

    vl::EsitoAggiornamento applica(const Rilascio& r, std::vector<double>* progress = nullptr)
    {
        vl::AggiornatoreConScambio updater(m_config, [this](const QString& staging) {
            m_scambi.append(staging);
            m_staged = QDir(staging).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        });
        vl::ServizioAggiornamenti::Progresso onProgress;
        if (progress)
            onProgress = [progress](double fraction) { progress->push_back(fraction); };
        return veltest::waitOrThrow(updater.applica(m_client, r.update, r.firma, onProgress));
    }

    QString archivio() const { return m_config.cartella + QStringLiteral("/VLStudio-update.zip"); }
    QString staging() const { return m_config.cartella + QStringLiteral("/vel_update_stage"); }

    QTemporaryDir m_dir;
    velplat::Ed25519KeyPair m_key;
    vl::ConfigAggiornamenti m_config;
    std::shared_ptr<vl::ClientHttp> m_client;
    std::shared_ptr<ArchivioServito> m_server;
    QStringList m_scambi;
    QStringList m_staged;
};

const QByteArray& buonArchivio()
{
    static const QByteArray archive
        = veltest::zipDi({{"VLStudio.exe", "new build"}, {"lib/core.dll", std::string(20000, 'c')}});
    return archive;
}

TEST_F(Aggiornatore, AVerifiedArchiveIsStagedPrivatelyAndHandedToTheSwap)
{
    m_server->body = buonArchivio();
    std::vector<double> progress;
    const vl::EsitoAggiornamento esito = applica(rilascio(buonArchivio()), &progress);

    EXPECT_TRUE(esito.avviato);
    EXPECT_EQ(esito.errore, std::nullopt);
    ASSERT_EQ(m_scambi, QStringList{staging()});
    m_staged.sort();
    EXPECT_EQ(m_staged, (QStringList{QStringLiteral("VLStudio.exe"), QStringLiteral("lib")}));
    EXPECT_EQ(veltest::leggi(staging() + QStringLiteral("/VLStudio.exe")), QByteArray("new build"));
    EXPECT_EQ(QFileInfo(m_config.cartella).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
    EXPECT_FALSE(QFileInfo::exists(archivio()));
    EXPECT_EQ(progress, std::vector<double>{1.0});
}

TEST_F(Aggiornatore, NothingRunsUnlessAddressDigestAndSignatureAllPass)
{
    const Rilascio good = rilascio(buonArchivio());
    struct Case {
        const char* what;
        std::function<void(Rilascio&)> change;
        std::optional<QString> errore;
        bool scaricato;
    };
    const Case cases[] = {
        {"plain http", [](Rilascio& r) { r.update.downloadUrl = QString(kUrl).replace(QStringLiteral("https"), QStringLiteral("http")); },
         QStringLiteral("update.failed_url"), false},
        {"another host", [](Rilascio& r) { r.update.downloadUrl = QStringLiteral("https://example.com/x.zip"); },
         QStringLiteral("update.failed_url"), false},
        {"no digest", [](Rilascio& r) { r.update.sha256.reset(); }, QStringLiteral("update.failed_no_sha"), false},
        {"no signature", [](Rilascio& r) { r.firma.reset(); }, QStringLiteral("update.failed_signature"), false},
        {"bad signature", [](Rilascio& r) { (*r.firma)[0] = char((*r.firma)[0] ^ 0x40); },
         QStringLiteral("update.failed_signature"), false},
        {"signature of another build", [](Rilascio& r) { r.update.buildNumber = 131; },
         QStringLiteral("update.failed_signature"), false},
        {"digest changed after signing", [](Rilascio& r) { r.update.sha256 = QString(64, QLatin1Char('a')); },
         QStringLiteral("update.failed_signature"), false},
        {"no address", [](Rilascio& r) { r.update.downloadUrl.reset(); }, std::nullopt, false},
    };
    for (const Case& c : cases) {
        m_server->body = buonArchivio();
        m_server->richieste = 0;
        Rilascio r = good;
        c.change(r);
        const vl::EsitoAggiornamento esito = applica(r);
        EXPECT_FALSE(esito.avviato) << c.what;
        EXPECT_EQ(esito.errore, c.errore) << c.what;
        EXPECT_EQ(m_server->richieste > 0, c.scaricato) << c.what;
        EXPECT_TRUE(m_scambi.isEmpty()) << c.what;
    }
}

TEST_F(Aggiornatore, ADownloadThatDoesNotMatchItsSignedDigestIsDeleted)
{
    const QByteArray other = veltest::zipDi({{"VLStudio.exe", "a different build"}});
    struct Case {
        const char* what;
        QByteArray served;
        qint64 declared;
    };
    const Case cases[] = {
        {"wrong file", other, -1},
        {"truncated", buonArchivio().left(buonArchivio().size() - 100), buonArchivio().size()},
        {"empty", QByteArray(), -1},
    };
    for (const Case& c : cases) {
        m_server->body = c.served;
        m_server->dichiara(c.declared);
        const vl::EsitoAggiornamento esito = applica(rilascio(buonArchivio()));
        EXPECT_FALSE(esito.avviato) << c.what;
        EXPECT_EQ(esito.errore, QStringLiteral("update.failed_sha_mismatch")) << c.what;
        EXPECT_FALSE(QFileInfo::exists(archivio())) << c.what;
        EXPECT_FALSE(QFileInfo::exists(staging())) << c.what;
        EXPECT_TRUE(m_scambi.isEmpty()) << c.what;
    }
}

TEST_F(Aggiornatore, ASignedArchiveWithAnEscapingPathOrBrokenContentIsNotStaged)
{
    struct Case {
        const char* what;
        QByteArray archive;
        std::optional<QString> errore;
    };
    const QByteArray escaping = veltest::zipDi({{"VLStudio.exe", "exe"}, {"../../evil.dll", "evil"}});
    const QByteArray whole = veltest::zipDi({{"VLStudio.exe", std::string(5000, 'e')}});
    const Case cases[] = {
        {"escaping path", escaping, QStringLiteral("update.failed_archive")},
        {"truncated zip, signed as it is", whole.left(whole.size() / 2), std::nullopt},
    };
    for (const Case& c : cases) {
        m_server->body = c.archive;
        const vl::EsitoAggiornamento esito = applica(rilascio(c.archive));
        EXPECT_FALSE(esito.avviato) << c.what;
        EXPECT_EQ(esito.errore, c.errore) << c.what;
        EXPECT_FALSE(QFileInfo::exists(staging())) << c.what;
        EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("evil.dll")))) << c.what;
        EXPECT_TRUE(m_scambi.isEmpty()) << c.what;
    }
}

TEST_F(Aggiornatore, ADownloadOfUnknownSizeReportsNoProgress)
{
    m_server->body = buonArchivio();
    m_server->conLunghezza = false;
    std::vector<double> progress;
    EXPECT_TRUE(applica(rilascio(buonArchivio()), &progress).avviato);
    EXPECT_TRUE(progress.empty());
}

TEST(AggiornatoreSoloAvviso, OnLinuxTheUserIsSentToThePackageManagerAndNothingIsFetched)
{
    auto client = vl::httpConGuardia();
    auto server = std::make_shared<ArchivioServito>();
    client->insertFirst(server);
    vl::AppUpdate update;
    update.downloadUrl = kUrl;
    update.sha256 = QString(64, QLatin1Char('a'));
    vl::AggiornatoreSoloAvviso updater;
    const vl::EsitoAggiornamento esito
        = veltest::waitOrThrow(updater.applica(std::shared_ptr<vl::ClientHttp>(std::move(client)), update, QByteArray(64, 'x'), {}));
    EXPECT_FALSE(esito.avviato);
    EXPECT_EQ(esito.errore, QStringLiteral("update.via_package_manager"));
    EXPECT_EQ(server->richieste, 0);
}

TEST(ScambioWindows, TheScriptsNameOnlyTheGivenPathsAndRefuseScriptSyntax)
{
    const QByteArray script = vl::testoScriptScambio(4242, QStringLiteral("C:/Users/a/priv/vel_update_stage"),
                                                     QStringLiteral("C:/Program Files/VL Studio"),
                                                     QStringLiteral("C:/Program Files/VL Studio/VLStudio.exe"));
    const QList<QByteArray> lines = script.split('\n');
    ASSERT_EQ(lines.size(), 13); // twelve lines, each ended by a line feed
    EXPECT_TRUE(lines.last().isEmpty());
    EXPECT_EQ(lines[2], QByteArray("tasklist /FI \"PID eq 4242\" /NH 2>NUL | findstr /C:\"4242\" >NUL 2>&1"));
    EXPECT_EQ(lines[8], QByteArray("xcopy /E /Y /Q \"C:\\Users\\a\\priv\\vel_update_stage\\*\" \"C:\\Program Files\\VL Studio\\\""));
    EXPECT_EQ(lines[9], QByteArray("start \"\" \"C:\\Program Files\\VL Studio\\VLStudio.exe\""));
    EXPECT_EQ(lines[10], QByteArray("rmdir /S /Q \"C:\\Users\\a\\priv\\vel_update_stage\""));

    const QByteArray launcher = vl::testoLanciatoreScambio(QStringLiteral("C:/Users/a/priv/vel_update.bat"));
    EXPECT_FALSE(launcher.contains('\n'));
    EXPECT_TRUE(launcher.contains("Run \"cmd /c \"\"C:\\Users\\a\\priv\\vel_update.bat\"\"\", 0, False"));

    for (const char* bad : {"C:/a\"&calc&\"/stage", "C:/%PATH%/stage", "C:/a\r\nb"}) {
        EXPECT_THROW(vl::testoScriptScambio(1, QString::fromLatin1(bad), QStringLiteral("C:/p"), QStringLiteral("C:/p/x.exe")),
                     vl::ScambioError) << bad;
        EXPECT_THROW(vl::testoLanciatoreScambio(QString::fromLatin1(bad)), vl::ScambioError) << bad;
    }
}

} // namespace

} // namespace aggiornatore_test
