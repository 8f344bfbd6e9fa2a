#include "vl_studio/core/vault/backup_target_file.h"
#include "vl_studio/core/vault/servizio_backup.h"

#include "vl_studio/core/local_store/oblio_cliente.h"
#include "vl_studio/core/media/media_cache.h"
#include "tests/vl_studio/core/vault/destinazione_in_memoria.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace servizio_backup_test {

const QDateTime kInizio = QDateTime::fromMSecsSinceEpoch(1700000000000);
constexpr qint64 kOraMs = 3600LL * 1000;

void scrivi(const QString& percorso, const QByteArray& byte)
{
    QDir().mkpath(QFileInfo(percorso).path());
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(byte);
}

struct Banco {
    QTemporaryDir radice;
    std::shared_ptr<vl::IoMediaFileSystem> fs = std::make_shared<vl::IoMediaFileSystem>(velplat::AppFolders(radice.path()));
    std::unique_ptr<velplat::SecureStore> store = velplat::makeMemorySecureStore();
    vl::DepositoStatoBackup codici{*store};
    std::shared_ptr<vl::MediaCache> cache =
        std::make_shared<vl::MediaCache>(fs, vl::SecureMediaKeyStore(*store), radice.filePath("privata"));
    std::shared_ptr<veltest::DestinazioneInMemoria> drive = std::make_shared<veltest::DestinazioneInMemoria>("drive");
    std::shared_ptr<vl::BackupTarget> file;
    QString cartellaBackup = radice.filePath("backup");
    QString progetti = radice.filePath("progetti_design");
    QStringList passi;
    QStringList cartelleTemporanee;

    Banco()
    {
        const QString cartella = cartellaBackup;
        file = std::make_shared<vl::BackupTargetFile>(fs, [cartella]() -> QCoro::Task<std::optional<QString>> {
            co_return cartella;
        });
        drive->rifiutaPosa = true;
        scrivi(progetti + "/a/b.txt", "progetto b");
        scrivi(progetti + "/c.txt", "progetto c");
        scrivi(progetti + "/a/.trash/via.txt", "cestinato");
    }

    // Puts a media item in the cache; returns its entry name.
    QString mettiMedia(const QString& ref, const QByteArray& byte)
    {
        const QStringList prima = veltest::waitOrThrow(cache->entryPaths());
        veltest::waitOrThrow(cache->put(ref, vl::makeMemoryByteSource({byte}), byte.size()));
        for (const QString& p : veltest::waitOrThrow(cache->entryPaths())) {
            if (!prima.contains(p))
                return QFileInfo(p).fileName();
        }
        return QString();
    }

    vl::EsitoBackup esegui(const QDateTime& ora, int pronte = 2)
    {
        auto raccoglitore = std::make_shared<vl::RaccoglitoreSnapshot>();
        raccoglitore->esportazione = []() -> QCoro::Task<vl::EsportazioneEsito> {
            co_return vl::EsportazioneEsito{vl::EsportazioneMotivo::rottaAssente, std::nullopt, std::nullopt, {}, std::nullopt};
        };
        raccoglitore->cache = cache;
        raccoglitore->fileSystem = fs;
        raccoglitore->impostazioni = nlohmann::ordered_json{{"marketing_agent_memoria", "ricorda"}};
        raccoglitore->risalita = vl::VlsbakRisalita{QByteArray(32, '\x05'), {}};
        const QString radiceProgetti = progetti;
        raccoglitore->progetti = std::make_shared<vl::RaccoltaProgettiDesign>(
            [radiceProgetti]() -> QCoro::Task<std::optional<QString>> { co_return radiceProgetti; }, fs);
        QStringList* temporanee = &cartelleTemporanee;
        vl::NuovaUscita uscita = [temporanee]() {
            std::unique_ptr<vl::UscitaSnapshotSuFile> u = vl::nuovaUscitaSnapshot();
            temporanee->append(u->cartella());
            return u;
        };
        vl::ServizioBackup servizio(raccoglitore, vl::BackupDeposito({drive, file}), codici, *store,
                                    QByteArray(16, '\x22'), QByteArray(16, '\x11'),
                                    [](qsizetype n) { return QByteArray(n, '\x09'); }, uscita);
        QStringList* registro = &passi;
        return veltest::waitOrThrow(servizio.esegui(
            ora, [registro](vl::PassoBackup p) { registro->append(vl::toString(p)); }, QString::fromLatin1(veltest::kCodice),
            vl::CondizioniDispositivo{pronte}));
    }

    vl::StatoBackup stato() { return veltest::waitOrThrow(vl::ArchivioStatoBackup(*store).leggi()); }

    vl::VlsbakApertura apri(qint64 serie)
    {
        const QString nome = vl::nomeSnapshot(serie, vl::siglaDispositivo(QByteArray(16, '\x11')));
        const QByteArray salt = QByteArray::fromBase64(veltest::waitOrThrow(store->read(vl::kChiaveSaltVault))->toLatin1());
        std::shared_ptr<vl::VlsbakFonte> fonte = veltest::waitOrThrow(file->prendi(nome));
        return veltest::waitOrThrow(
            vl::vlsbakApri(vl::vlsbakChiaveBackupSulPosto(QString::fromLatin1(veltest::kCodice), salt), fonte));
    }
};

TEST(ServizioBackup, SnapshotLayoutRoundTripsThroughALocalFolder)
{
    Banco banco;
    const QString media = banco.mettiMedia("blob-1", "foto uno");
    const vl::EsitoBackup esito = banco.esegui(kInizio);

    EXPECT_EQ(esito.decisione, (vl::DecisionePiano{vl::TipoSnapshot::completo, vl::MotivoPiano::primoBackup}));
    EXPECT_EQ(banco.passi, (QStringList{"PassoBackup.raccolgo", "PassoBackup.cifro", "PassoBackup.carico", "PassoBackup.verifico"}));
    ASSERT_TRUE(esito.posa);
    ASSERT_EQ(esito.posa->risultati.size(), 2);
    EXPECT_FALSE(esito.posa->risultati[0].remoto.has_value());
    ASSERT_TRUE(esito.posa->risultati[1].remoto.has_value());
    EXPECT_EQ(esito.byte, esito.posa->risultati[1].remoto->byte);

    const vl::VlsbakApertura aperta = banco.apri(1);
    EXPECT_EQ(aperta.intestazione().serieBase, 0);
    EXPECT_EQ(aperta.intestazione().studioId, QByteArray(16, '\x22'));
    EXPECT_EQ(aperta.percorsi(), (QStringList{"indice/assente.json", "media/" + media, "impostazioni/prefs.json",
                                              "risalita/chiave.json", "progetti/a/b.txt", "progetti/c.txt"}));
    const vl::VlsbakVoceLetta indice = veltest::waitOrThrow(aperta.leggiVoce("indice/assente.json"));
    EXPECT_EQ(indice.byte, QByteArray(R"({"indice_assente":true,"motivo":"rottaAssente","dettaglio":null})"));
    EXPECT_TRUE(vl::chiaveCacheDaMeta(indice.meta).has_value());
    EXPECT_EQ(aperta.metaDi("progetti/c.txt")["byte"], 10);
    EXPECT_TRUE(aperta.metaDi("progetti/c.txt")["impronta"].get<std::string>().starts_with("10:"));
    EXPECT_EQ(veltest::waitOrThrow(aperta.leggiVoce("progetti/a/b.txt")).byte, QByteArray("progetto b"));
    EXPECT_EQ(veltest::waitOrThrow(aperta.leggiVoce("impostazioni/prefs.json")).byte,
              QByteArray(R"({"marketing_agent_memoria":"ricorda"})"));
    EXPECT_EQ(veltest::waitOrThrow(aperta.verificaIntegrale()), aperta.intestazione().byteInChiaro);

    const vl::StatoBackup stato = banco.stato();
    EXPECT_EQ(stato.serieAlta, 1);
    EXPECT_EQ(stato.ultimoQualsiasiMs, kInizio.toMSecsSinceEpoch());
    EXPECT_EQ(stato.ultimoCompletoMs, kInizio.toMSecsSinceEpoch());
    EXPECT_FALSE(stato.ultimoCloudMs.has_value());
    EXPECT_EQ(stato.esitiPerDestinazione,
              (QMap<QString, QString>{{"drive", "settings.backup_reason_network"}, {"file", "settings.backup_reason_ok"}}));
    EXPECT_FALSE(stato.ultimoErrore.has_value());
    EXPECT_TRUE(veltest::waitOrThrow(banco.cache->nomiAlSicuro()).contains(media));
    ASSERT_EQ(banco.cartelleTemporanee.size(), 1);
    EXPECT_TRUE(banco.cartelleTemporanee[0].contains("vel-backup-"));
    EXPECT_FALSE(QDir(banco.cartelleTemporanee[0]).exists());
}

TEST(ServizioBackup, IncrementalLeavesOutWhatItsBaseHoldsAndFullCarriesOldMedia)
{
    Banco banco;
    const QString uno = banco.mettiMedia("blob-1", "foto uno");
    banco.esegui(kInizio);

    scrivi(banco.progetti + "/c.txt", "progetto c, cambiato");
    const QString due = banco.mettiMedia("blob-2", "foto due");
    veltest::waitOrThrow(banco.store->write(vl::kRegistroCancellati, QString(R"(["%1","zzz.vb"])").arg(uno)));
    const vl::EsitoBackup incr = banco.esegui(kInizio.addMSecs(kOraMs));
    EXPECT_EQ(incr.decisione.tipo, vl::TipoSnapshot::incrementale);
    const vl::VlsbakApertura seconda = banco.apri(2);
    EXPECT_EQ(seconda.intestazione().serieBase, 1);
    EXPECT_EQ(seconda.percorsi(), (QStringList{"indice/assente.json", "media/" + due, "impostazioni/prefs.json",
                                               "risalita/chiave.json", "progetti/c.txt"}));
    EXPECT_EQ(seconda.eliminate(), QStringList{"media/" + uno});
    EXPECT_EQ(banco.stato().ultimoCompletoMs, kInizio.toMSecsSinceEpoch());

    // A week on, both items have left the cache: the forgotten one stays out, the other is
    // carried from the newest own snapshot; the old chain keeps the forgotten item, so it stays.
    veltest::waitOrThrow(banco.cache->remove("blob-1"));
    veltest::waitOrThrow(banco.cache->remove("blob-2"));
    const QDateTime settimana = kInizio.addDays(8);
    const vl::EsitoBackup completo = banco.esegui(settimana);
    EXPECT_EQ(completo.decisione.tipo, vl::TipoSnapshot::completo);
    const vl::VlsbakApertura terza = banco.apri(3);
    EXPECT_TRUE(terza.percorsi().contains("media/" + due));
    EXPECT_FALSE(terza.percorsi().contains("media/" + uno));
    EXPECT_EQ(veltest::waitOrThrow(terza.leggiVoce("media/" + due)).byte,
              veltest::waitOrThrow(seconda.leggiVoce("media/" + due)).byte);
    EXPECT_EQ(QDir(banco.cartellaBackup).entryList(QDir::Files).size(), 3);
    EXPECT_EQ(banco.stato().ultimoCompletoMs, settimana.toMSecsSinceEpoch());
}

TEST(ServizioBackup, NoDestinationMakesNothingAndFailedPostingsStillUseTheirSeries)
{
    Banco banco;
    const vl::EsitoBackup niente = banco.esegui(kInizio, 0);
    EXPECT_EQ(niente.decisione.tipo, vl::TipoSnapshot::nessuno);
    EXPECT_FALSE(niente.posa.has_value());
    EXPECT_EQ(niente.byte, 0);
    EXPECT_FALSE(veltest::waitOrThrow(banco.store->read(vl::kChiaveStatoBackup)).has_value());

    banco.file = std::make_shared<veltest::DestinazioneInMemoria>("file");
    static_cast<veltest::DestinazioneInMemoria&>(*banco.file).rifiutaPosa = true;
    const vl::EsitoBackup fallito = banco.esegui(kInizio);
    ASSERT_TRUE(fallito.posa);
    EXPECT_FALSE(fallito.posa->almenoUna());
    vl::StatoBackup stato = banco.stato();
    EXPECT_EQ(stato.serieAlta, 1);
    EXPECT_EQ(stato.ultimoErrore, QString::fromLatin1(vl::kErroreNessunaDestinazione));
    EXPECT_FALSE(stato.ultimoQualsiasiMs.has_value());

    banco.drive->rifiutaPosa = false;
    const vl::EsitoBackup riuscito = banco.esegui(kInizio.addMSecs(kOraMs));
    ASSERT_TRUE(riuscito.posa && riuscito.posa->risultati[0].remoto);
    EXPECT_EQ(riuscito.posa->risultati[0].remoto->serie, 2);
    stato = banco.stato();
    EXPECT_EQ(stato.ultimoCloudMs, kInizio.addMSecs(kOraMs).toMSecsSinceEpoch());
    EXPECT_FALSE(stato.ultimoErrore.has_value());
}

TEST(ServizioBackup, AWrongSigningSeedFailsTheRunWithoutWritingState)
{
    Banco banco;
    veltest::waitOrThrow(banco.store->write(vl::kChiaveSemeFirma, QString::fromLatin1(QByteArray(16, 'x').toBase64())));
    QString codice;
    try {
        banco.esegui(kInizio);
    } catch (const vl::VlsbakException& e) {
        codice = e.codice();
    }
    EXPECT_EQ(codice, QStringLiteral("CAMPO"));
    EXPECT_FALSE(veltest::waitOrThrow(banco.store->read(vl::kChiaveStatoBackup)).has_value());
    ASSERT_EQ(banco.cartelleTemporanee.size(), 0);
}

TEST(ServizioBackup, TemporaryOutputIsReadOnlyOnceClosedAndLeavesNothing)
{
    std::unique_ptr<vl::UscitaSnapshotSuFile> uscita = vl::nuovaUscitaSnapshot();
    uscita->aggiungi("abc");
    uscita->aggiungi("de");
    EXPECT_EQ(uscita->byteScritti(), 5);
    try {
        uscita->leggi();
        ADD_FAILURE() << "read while open";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "uscita dello snapshot non ancora chiusa");
    }
    uscita->chiudi();
    uscita->chiudi();
    for (int volta = 0; volta < 2; ++volta) {
        std::unique_ptr<vl::MediaByteSource> flusso = uscita->leggi();
        std::optional<QByteArray> pezzo = veltest::waitOrThrow(flusso->next());
        ASSERT_TRUE(pezzo);
        EXPECT_EQ(*pezzo, QByteArray("abcde"));
    }
    const QString cartella = uscita->cartella();
    EXPECT_TRUE(QFileInfo::exists(uscita->file()));
    uscita->butta();
    EXPECT_FALSE(QDir(cartella).exists());
}

TEST(ServizioBackup, EntryPathsThatCouldLeaveTheirFolderAreRefused)
{
    struct Caso {
        const char* percorso;
        bool sicuro;
    } casi[] = {
        {"media/abc.vb", true}, {"progetti/a/b.txt", true}, {"", false}, {"/etc/passwd", false},
        {"media/../x", false},  {"media/./x", false},        {"media//x", false}, {"media\\x", false},
        {"C:/x", false},        {"progetti/a/", false},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(vl::percorsoVoceSicuro(QString::fromLatin1(c.percorso)), c.sicuro) << c.percorso;
}

} // namespace servizio_backup_test
