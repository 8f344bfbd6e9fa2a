#include "vl_studio/core/vault/prova_ripristino.h"

#include "vl_studio/core/diagnostics/telemetry/telemetria_remota.h"
#include "vl_studio/core/devices/turno_asincrono.h"
#include "vl_studio/core/media/media_cache.h"
#include "vl_studio/core/vault/azioni_backup.h"
#include "vl_studio/core/vault/stato_backup.h"
#include "tests/vl_studio/core/vault/destinazione_in_memoria.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace prova_ripristino_test {

const QByteArray kStudio(16, '\x22');
const char kMio = '\x11';
// A media file named as the media cache names its entries.
const QString kMediaDiProva = QString(64, QLatin1Char('a')) + ".vb";

vl::CandidatoRipristino candidato(const char* destinazione, qint64 serie, char dispositivo)
{
    vl::CandidatoRipristino c{QString::fromLatin1(destinazione), {}};
    c.snapshot.serie = serie;
    c.snapshot.dispositivo = vl::esadecimaleId(QByteArray(16, dispositivo));
    return c;
}

TEST(ProvaRipristinoScelta, PrefersOwnNewestOffTheLocalFolderThenOwnNewestThenTheFirst)
{
    const struct {
        const char* nome;
        QList<vl::CandidatoRipristino> candidati;
        std::optional<std::pair<QString, qint64>> atteso;
    } casi[] = {
        {"none", {}, std::nullopt},
        {"own on drive beats a newer own on file and a newer foreign one",
         {candidato("drive", 9, '\x33'), candidato("file", 8, kMio), candidato("drive", 6, kMio),
          candidato("icloud", 4, kMio)},
         std::pair(QStringLiteral("drive"), 6)},
        {"own only on file",
         {candidato("drive", 9, '\x33'), candidato("file", 3, kMio), candidato("file", 7, kMio)},
         std::pair(QStringLiteral("file"), 7)},
        {"nothing of its own", {candidato("file", 5, '\x33'), candidato("drive", 9, '\x44')},
         std::pair(QStringLiteral("file"), 5)},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const std::optional<vl::CandidatoRipristino> scelto =
                vl::candidatoDiProva(caso.candidati, vl::esadecimaleId(QByteArray(16, kMio)));
        ASSERT_EQ(scelto.has_value(), caso.atteso.has_value());
        if (scelto) {
            EXPECT_EQ(scelto->destinazione, caso.atteso->first);
            EXPECT_EQ(scelto->snapshot.serie, caso.atteso->second);
        }
    }
}

// Every entry left under the temporary folder of `fs`.
QStringList restiIn(const vl::IoMediaFileSystem& fs)
{
    const QString temporanea = veltest::waitOrThrow(fs.temporaryDirectory());
    return QDir(temporanea).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

TEST(ProvaRipristinoCorsa, RestoresIntoScratchFoldersRemovesThemAndGivesTheOutcomeCode)
{
    const struct {
        const char* nome;
        QStringList snapshot;
        const char* codice;
        vl::SerieNota nota;
        bool riuscita;
        QString codiceEsito;
    } casi[] = {
        {"a good chain", {kMediaDiProva}, veltest::kCodice, vl::SerieNota{false, 5}, true, {}},
        {"no snapshot anywhere", {}, veltest::kCodice, vl::SerieNota{false, 0}, false, "nessuno_snapshot"},
        {"a newer series is known", {kMediaDiProva}, veltest::kCodice, vl::SerieNota{false, 9}, false, "ARRETRATO"},
        {"another recovery code", {kMediaDiProva}, veltest::kAltroCodice, vl::SerieNota{false, 5}, false, {}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        QTemporaryDir radice;
        auto fs = std::make_shared<vl::IoMediaFileSystem>(velplat::AppFolders(radice.path()));
        // A leftover of an interrupted trial goes too.
        const QString temporanea = veltest::waitOrThrow(fs->temporaryDirectory());
        ASSERT_TRUE(QDir().mkpath(temporanea + "/prova_ripristino/vecchia"));
        auto drive = std::make_shared<veltest::DestinazioneInMemoria>(QStringLiteral("drive"));
        if (!caso.snapshot.isEmpty())
            drive->file.insert(veltest::nomeCatena(5), veltest::snapshotCatena(5, 0, caso.snapshot, kMio));
        const vl::EsitoProva esito = veltest::waitOrThrow(vl::provaRipristino(
                vl::DatiProvaRipristino{vl::BackupDeposito({drive}), fs, QString::fromLatin1(caso.codice), caso.nota,
                                        kStudio, QByteArray(16, kMio)}));
        EXPECT_EQ(esito.riuscita, caso.riuscita) << esito.codice.toStdString();
        if (!caso.codiceEsito.isEmpty() || caso.riuscita)
            EXPECT_EQ(esito.codice, caso.codiceEsito);
        else
            EXPECT_FALSE(esito.codice.isEmpty());
        EXPECT_TRUE(restiIn(*fs).isEmpty()) << restiIn(*fs).join(", ").toStdString();
    }
}

// A destination in memory whose downloads can be made to fail and whose listings can be held
// until a gate opens.
class DestinazioneCheNonRende final : public vl::BackupTarget {
public:
    explicit DestinazioneCheNonRende(std::shared_ptr<veltest::DestinazioneInMemoria> dentro)
        : m_dentro(std::move(dentro))
    {
    }
    QString id() const override { return m_dentro->id(); }
    QCoro::Task<vl::BackupTargetStato> disponibilita() override { return m_dentro->disponibilita(); }
    QCoro::Task<vl::QuotaBackup> quota() override { return m_dentro->quota(); }
    QCoro::Task<QList<vl::SnapshotRemoto>> elenca() override
    {
        if (cancello) {
            co_await cancello->prendi();
            cancello->lascia();
        }
        co_return co_await m_dentro->elenca();
    }
    QCoro::Task<std::shared_ptr<vl::VlsbakFonte>> prendi(QString nome) override
    {
        if (rotta)
            throw vl::BackupTargetException({vl::BackupTargetMotivo::rete, std::nullopt}, QStringLiteral("prendi"));
        return m_dentro->prendi(std::move(nome));
    }
    QCoro::Task<vl::SnapshotRemoto> posa(qint64 lunghezza, QString etichetta, qint64 serie,
                                         vl::ApriSnapshot apri) override
    {
        return m_dentro->posa(lunghezza, std::move(etichetta), serie, std::move(apri));
    }
    QCoro::Task<> cancella(QString nome) override { return m_dentro->cancella(std::move(nome)); }

    bool rotta = false;
    vl::TurnoAsincrono* cancello = nullptr;

private:
    std::shared_ptr<veltest::DestinazioneInMemoria> m_dentro;
};

// One installation with a photo in its media cache, backing up to the given destinations.
struct Installazione {
    QTemporaryDir radice;
    std::shared_ptr<vl::IoMediaFileSystem> fs =
            std::make_shared<vl::IoMediaFileSystem>(velplat::AppFolders(radice.path()));
    std::shared_ptr<velplat::SecureStore> store = velplat::makeMemorySecureStore();
    std::shared_ptr<vl::MediaCache> cache =
            std::make_shared<vl::MediaCache>(fs, vl::SecureMediaKeyStore(*store), radice.filePath("privata"));
    QList<std::shared_ptr<vl::BackupTarget>> destinazioni;
    QSet<QString> spente;

    explicit Installazione(QList<std::shared_ptr<vl::BackupTarget>> d)
        : destinazioni(std::move(d))
    {
        const QByteArray foto("la foto del cliente");
        veltest::waitOrThrow(cache->put(QStringLiteral("blob-1"), vl::makeMemoryByteSource({foto}), foto.size()));
        vl::TelemetriaRemota::reimposta();
    }
    ~Installazione() { vl::TelemetriaRemota::reimposta(); }

    std::unique_ptr<vl::AzioniBackup> azioni()
    {
        vl::DipendenzeAzioniBackup dip;
        dip.archivio = store;
        dip.fileSystem = fs;
        dip.cache = cache;
        dip.esportazione = []() -> QCoro::Task<vl::EsportazioneEsito> {
            co_return vl::EsportazioneEsito{vl::EsportazioneMotivo::rottaAssente, std::nullopt, std::nullopt, {},
                                            std::nullopt};
        };
        dip.accesa = [this](QString id) -> QCoro::Task<bool> { co_return !spente.contains(id); };
        dip.tutte = [this] { return destinazioni; };
        return std::make_unique<vl::AzioniBackup>(std::move(dip));
    }

    // One backup now, then the wait for the trial it may have started.
    void backup(vl::AzioniBackup& azioni)
    {
        veltest::waitOrThrow(azioni.backupAdesso([](vl::PassoBackup) {}));
        veltest::waitOrThrow(azioni.provaFinita());
    }

    vl::StatoBackup stato() { return veltest::waitOrThrow(vl::ArchivioStatoBackup(*store).leggi()); }
    void scriviStato(const vl::StatoBackup& stato) { veltest::waitOrThrow(vl::ArchivioStatoBackup(*store).scrivi(stato)); }

    QStringList tappeDiProva() const
    {
        return vl::TelemetriaRemota::briciole().filter(QStringLiteral("giro.backup.prova"));
    }
};

TEST(ProvaDopoBackup, ABackupToACloudIsTrialledOnceAndItsSuccessStored)
{
    Installazione installazione({std::make_shared<veltest::DestinazioneInMemoria>(QStringLiteral("drive")),
                                 std::make_shared<veltest::DestinazioneInMemoria>(QStringLiteral("file"))});
    const std::unique_ptr<vl::AzioniBackup> azioni = installazione.azioni();
    const qint64 prima = QDateTime::currentMSecsSinceEpoch();
    installazione.backup(*azioni);

    const vl::StatoBackup stato = installazione.stato();
    ASSERT_TRUE(stato.ultimaProvaMs.has_value());
    EXPECT_GE(*stato.ultimaProvaMs, prima);
    EXPECT_TRUE(stato.ultimaProvaRiuscita);
    EXPECT_GT(stato.serieAlta, 0);
    EXPECT_EQ(installazione.tappeDiProva(), QStringList{"giro.backup.prova:riuscita"});
    EXPECT_TRUE(restiIn(*installazione.fs).filter("prova_ripristino").isEmpty());
}

TEST(ProvaDopoBackup, OnlyACloudBackupWithoutARecentSuccessIsTrialled)
{
    const qint64 giorno = 24LL * 3600 * 1000;
    const struct {
        const char* nome;
        QStringList destinazioni;
        std::optional<qint64> provaGiorniFa;
        bool riuscita;
        bool provata;
    } casi[] = {
        {"only the local folder", {"file"}, std::nullopt, false, false},
        {"a success yesterday", {"icloud"}, 1, true, false},
        {"a success 31 days ago", {"icloud"}, 31, true, true},
        {"a failure yesterday", {"icloud"}, 1, false, true},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        QList<std::shared_ptr<vl::BackupTarget>> destinazioni;
        for (const QString& id : caso.destinazioni)
            destinazioni.append(std::make_shared<veltest::DestinazioneInMemoria>(id));
        Installazione installazione(destinazioni);
        std::optional<qint64> provaMs;
        if (caso.provaGiorniFa) {
            provaMs = QDateTime::currentMSecsSinceEpoch() - *caso.provaGiorniFa * giorno;
            vl::ModificheStato modifiche;
            modifiche.ultimaProvaMs = provaMs;
            modifiche.ultimaProvaRiuscita = caso.riuscita;
            installazione.scriviStato(vl::StatoBackup{}.copiaCon(modifiche));
        }
        const std::unique_ptr<vl::AzioniBackup> azioni = installazione.azioni();
        installazione.backup(*azioni);

        const vl::StatoBackup stato = installazione.stato();
        EXPECT_GT(stato.serieAlta, 0);
        EXPECT_EQ(installazione.tappeDiProva().size(), caso.provata ? 1 : 0);
        if (caso.provata) {
            ASSERT_TRUE(stato.ultimaProvaMs.has_value());
            EXPECT_NE(stato.ultimaProvaMs, provaMs);
            EXPECT_TRUE(stato.ultimaProvaRiuscita);
        } else {
            EXPECT_EQ(stato.ultimaProvaMs, provaMs);
            EXPECT_EQ(stato.ultimaProvaRiuscita, caso.riuscita);
        }
    }
}

TEST(ProvaDopoBackup, AFailingRestoreStoresFailureAndTheNextBackupTriesAgain)
{
    auto dentro = std::make_shared<veltest::DestinazioneInMemoria>(QStringLiteral("drive"));
    auto drive = std::make_shared<DestinazioneCheNonRende>(dentro);
    Installazione installazione({drive});
    const std::unique_ptr<vl::AzioniBackup> azioni = installazione.azioni();
    drive->rotta = true;
    installazione.backup(*azioni);

    vl::StatoBackup stato = installazione.stato();
    ASSERT_TRUE(stato.ultimaProvaMs.has_value());
    EXPECT_FALSE(stato.ultimaProvaRiuscita);
    EXPECT_EQ(installazione.tappeDiProva(), QStringList{"giro.backup.prova:fallita"});

    drive->rotta = false;
    installazione.backup(*azioni);
    stato = installazione.stato();
    EXPECT_TRUE(stato.ultimaProvaRiuscita);
    EXPECT_EQ(installazione.tappeDiProva().size(), 2);
}

TEST(ProvaDopoBackup, ABackupEndingDuringATrialStartsNoSecondOne)
{
    // The switched-off iCloud takes no backup, but the trial lists it and waits there.
    vl::TurnoAsincrono cancello;
    veltest::waitOrThrow(cancello.prendi());
    auto icloud = std::make_shared<DestinazioneCheNonRende>(
            std::make_shared<veltest::DestinazioneInMemoria>(QStringLiteral("icloud")));
    icloud->cancello = &cancello;
    // Listed first, so the trial waits before it reads any listing.
    Installazione installazione({icloud, std::make_shared<veltest::DestinazioneInMemoria>(QStringLiteral("drive"))});
    installazione.spente = {QStringLiteral("icloud")};
    const std::unique_ptr<vl::AzioniBackup> azioni = installazione.azioni();

    veltest::waitOrThrow(azioni->backupAdesso([](vl::PassoBackup) {}));
    veltest::waitOrThrow(azioni->backupAdesso([](vl::PassoBackup) {}));
    // Both backups ended while the one trial still waits.
    EXPECT_FALSE(installazione.stato().ultimaProvaMs.has_value());
    EXPECT_TRUE(installazione.tappeDiProva().isEmpty());

    cancello.lascia();
    veltest::waitOrThrow(azioni->provaFinita());
    EXPECT_EQ(installazione.tappeDiProva(), QStringList{"giro.backup.prova:riuscita"});
    EXPECT_TRUE(installazione.stato().ultimaProvaRiuscita);
}

} // namespace prova_ripristino_test
