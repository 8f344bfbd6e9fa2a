#include "vl_studio/core/vault/chiave_su_drive.h"
#include "vl_studio/core/vault/montaggio_backup.h"
#include "vl_studio/core/vault/porta_drive_rest.h"

#include "tests/vl_studio/core/vault/destinazioni_test_support.h"
#include "tests/vl_studio/core/vault/finto_drive.h"

#include <gtest/gtest.h>

namespace porta_drive_test {

namespace {

using vl::BackupTargetMotivo;
using veltest::esitoDestinazione;
using veltest::stato;
using veltest::waitOrThrow;

struct Banco {
    explicit Banco(std::optional<QString> cartellaId = std::nullopt)
        : conio(std::make_shared<veltest::ConioFisso>(QStringLiteral("gettone-1"), cartellaId))
        , rete(std::make_shared<vl::ReteDriveHttp>(drive.host()))
        , porta(std::make_shared<vl::PortaDriveRest>(conio, rete))
        , destinazione(porta)
    {
    }
    size_t quante(const std::string& metodo, const std::string& percorso) const
    {
        return drive.viste(metodo, percorso).size();
    }

    veltest::FintoDrive drive;
    std::shared_ptr<veltest::ConioFisso> conio;
    std::shared_ptr<vl::ReteDriveHttp> rete;
    std::shared_ptr<vl::PortaDriveRest> porta;
    vl::BackupTargetDrive destinazione;
};

TEST(PortaDriveRest, FolderNamedByTheTokenIsUsedWithoutSearching)
{
    Banco banco(QStringLiteral("F"));
    EXPECT_EQ(waitOrThrow(banco.destinazione.disponibilita()), stato(BackupTargetMotivo::disponibile));
    EXPECT_TRUE(banco.drive.viste().empty());
    banco.drive.creaFile("F", "snapshot_1.vlsbak", "x");
    waitOrThrow(banco.destinazione.quota());
    const auto elenchi = banco.drive.viste("GET", "/drive/v3/files");
    ASSERT_EQ(elenchi.size(), 1u);
    EXPECT_EQ(elenchi[0].param("q"), "'F' in parents and trashed=false");
}

TEST(PortaDriveRest, FolderIsFoundOrCreatedOncePerPort)
{
    Banco nuova;
    EXPECT_EQ(waitOrThrow(nuova.destinazione.disponibilita()), stato(BackupTargetMotivo::disponibile));
    waitOrThrow(nuova.destinazione.elenca());
    const auto cartelle = nuova.drive.file();
    ASSERT_EQ(cartelle.size(), 1u);
    EXPECT_EQ(cartelle[0].nome, "VL Studio \u2014 Backup");
    EXPECT_EQ(cartelle[0].mime, "application/vnd.google-apps.folder");
    EXPECT_EQ(nuova.quante("POST", "/drive/v3/files"), 1u);
    // One folder search, then one listing of its children.
    EXPECT_EQ(nuova.quante("GET", "/drive/v3/files"), 2u);

    Banco esistente;
    const std::string id = esistente.drive.creaCartella("VL Studio \u2014 Backup");
    EXPECT_EQ(waitOrThrow(esistente.porta->cartella()), QString::fromStdString(id));
    EXPECT_EQ(esistente.quante("POST", "/drive/v3/files"), 0u);
}

TEST(PortaDriveRest, ListingFollowsEveryPage)
{
    Banco banco(QStringLiteral("F"));
    qint64 totale = 0;
    for (int i = 0; i < 1050; ++i) {
        const std::string contenuto(size_t(1 + i % 7), 'b');
        totale += qint64(contenuto.size());
        banco.drive.creaFile("F", "snapshot_" + std::to_string(i) + ".vlsbak", contenuto);
    }
    banco.drive.creaFile("F", "appunti.txt", "non conta");
    banco.drive.creaFile("F", "snapshot_9.vlsbak.part", "non conta");
    banco.drive.creaFile("altra", "snapshot_x.vlsbak", "non conta");

    const QList<vl::FileDrive> file = waitOrThrow(banco.porta->fileDellaCartella());
    EXPECT_EQ(file.size(), 1050);
    const vl::QuotaBackup quota = waitOrThrow(banco.destinazione.quota());
    EXPECT_EQ(quota.byteBackup, totale);
    EXPECT_EQ(quota.byteTotali, 1000);
    EXPECT_EQ(quota.byteLiberi, 600);
    const auto pagine = banco.drive.viste("GET", "/drive/v3/files");
    ASSERT_GT(pagine.size(), 2u);
    EXPECT_EQ(pagine[0].param("pageToken"), "");
    EXPECT_NE(pagine[1].param("pageToken"), "");

    banco.drive.setQuota(R"({"storageQuota":{"usage":"100"}})");
    const vl::QuotaBackup senzaLimite = waitOrThrow(banco.destinazione.quota());
    EXPECT_FALSE(senzaLimite.byteTotali.has_value());
    EXPECT_FALSE(senzaLimite.byteLiberi.has_value());
}

TEST(PortaDriveRest, ListsReadableSnapshotsAndReadsThemBack)
{
    Banco banco(QStringLiteral("F"));
    for (qint64 serie : {2, 9, 4, 1, 7, 3, 8})
        banco.drive.creaFile("F", "snapshot_" + std::to_string(serie) + ".vlsbak", veltest::snapshotDiProva(serie).toStdString());
    banco.drive.creaFile("F", "corto.vlsbak", std::string(100, 'c'));

    const QList<vl::SnapshotRemoto> elenco = waitOrThrow(banco.destinazione.elenca());
    QList<qint64> serie;
    for (const vl::SnapshotRemoto& voce : elenco)
        serie.append(voce.serie);
    EXPECT_EQ(serie, (QList<qint64>{9, 8, 7, 4, 3, 2, 1}));
    EXPECT_EQ(elenco[0].dispositivo, veltest::kDispositivo);

    const QByteArray quattro = veltest::snapshotDiProva(4);
    std::shared_ptr<vl::VlsbakFonte> fonte = waitOrThrow(banco.destinazione.prendi(QStringLiteral("snapshot_4.vlsbak")));
    EXPECT_EQ(fonte->lunghezza(), quattro.size());
    EXPECT_EQ(waitOrThrow(fonte->leggi(10, 300)), quattro.mid(10, 290));
    EXPECT_THROW(waitOrThrow(fonte->leggi(0, quattro.size() + 1)), vl::VlsbakException);

    const veltest::EsitoDestinazione assente = esitoDestinazione(banco.destinazione.prendi(QStringLiteral("snapshot_5.vlsbak")));
    EXPECT_EQ(assente.stato, stato(BackupTargetMotivo::errore, QStringLiteral("ASSENTE")));
    EXPECT_EQ(assente.messaggio, QStringLiteral("lo snapshot \"snapshot_5.vlsbak\" non è nella cartella di Drive"));

    const std::string id = banco.drive.fileDiNome("snapshot_4.vlsbak")->id;
    banco.drive.setRisposta("GET", "/drive/v3/files/" + id, 200, std::string(100, 'z'));
    EXPECT_EQ(esitoDestinazione(fonte->leggi(0, 172)).stato, stato(BackupTargetMotivo::errore, QStringLiteral("TRONCATO")));
}

TEST(PortaDriveRest, DeletesAndForgetsARefusedToken)
{
    Banco banco(QStringLiteral("F"));
    banco.drive.creaFile("F", "snapshot_1.vlsbak", "a");
    const std::string sparito = banco.drive.creaFile("F", "snapshot_2.vlsbak", "b");
    banco.drive.setRisposta("DELETE", "/drive/v3/files/" + sparito, 404, R"({"error":{"message":"gone"}})");
    waitOrThrow(banco.destinazione.cancella(QStringLiteral("snapshot_1.vlsbak")));
    waitOrThrow(banco.destinazione.cancella(QStringLiteral("snapshot_2.vlsbak")));
    waitOrThrow(banco.destinazione.cancella(QStringLiteral("snapshot_3.vlsbak")));
    EXPECT_FALSE(banco.drive.fileDiNome("snapshot_1.vlsbak").has_value());

    banco.drive.setToken("gettone-2");
    const veltest::EsitoDestinazione rifiutato = esitoDestinazione(banco.destinazione.elenca());
    EXPECT_EQ(rifiutato.stato, stato(BackupTargetMotivo::tokenScaduto, QStringLiteral("Invalid Credentials")));
    EXPECT_EQ(rifiutato.messaggio, QStringLiteral("l'elenco non si può leggere"));
    EXPECT_EQ(banco.conio->dimenticati, 1);
}

TEST(ChiaveSuDrive, WritesReadsAndReplacesTheNewestKeyFile)
{
    Banco banco(QStringLiteral("F"));
    vl::ChiaveSuDrive chiave(banco.porta);
    const vl::LetturaChiave vuota = waitOrThrow(chiave.leggi());
    EXPECT_TRUE(vuota.leggibile);
    EXPECT_FALSE(vuota.file.has_value());

    vl::FileChiaveBackup file{QString::fromLatin1(veltest::kCodice), QString(32, QLatin1Char('e')),
                              {QString::fromLatin1(veltest::kAltroCodice)}, 1234};
    waitOrThrow(chiave.scrivi(file));
    ASSERT_EQ(banco.quante("POST", "/upload/drive/v3/files"), 1u);
    const std::optional<veltest::FileFinto> scritto = banco.drive.fileDiNome("chiave-backup.vlskey");
    ASSERT_TRUE(scritto.has_value());
    EXPECT_EQ(scritto->genitore, "F");
    EXPECT_EQ(QByteArray::fromStdString(scritto->contenuto), file.inByte());

    // Two files of one name: the newer one is read and replaced.
    banco.drive.creaFile("F", "chiave-backup.vlskey", "{}");
    const vl::LetturaChiave nonValida = waitOrThrow(chiave.leggi());
    EXPECT_TRUE(nonValida.leggibile);
    EXPECT_FALSE(nonValida.file.has_value());
    file.scrittoMs = 5678;
    waitOrThrow(chiave.scrivi(file));
    EXPECT_EQ(banco.quante("PATCH", "/upload/drive/v3/files/" + banco.drive.file().back().id), 1u);
    const vl::LetturaChiave letta = waitOrThrow(chiave.leggi());
    ASSERT_TRUE(letta.file.has_value());
    EXPECT_EQ(letta.file->scrittoMs, 5678);

    waitOrThrow(chiave.cancellaFile(QStringLiteral("chiave-backup.vlskey")));
    EXPECT_EQ(waitOrThrow(chiave.leggi()).file->scrittoMs, 1234);

    banco.drive.setToken("gettone-2");
    EXPECT_FALSE(waitOrThrow(chiave.leggi()).leggibile);
    EXPECT_EQ(esitoDestinazione(chiave.scrivi(file)).stato->motivo, BackupTargetMotivo::tokenScaduto);
}

TEST(MontaggioBackup, OffersTheDestinationsInOrderOnOneTransport)
{
    QTemporaryDir radice;
    auto fs = std::make_shared<vl::IoMediaFileSystem>(velplat::AppFolders(radice.path()));
    vl::MontaggioBackup montaggio(fs, []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; },
                                  std::make_shared<veltest::ConioFisso>());
    QStringList ids;
    for (const auto& destinazione : montaggio.tutte())
        ids.append(destinazione->id());
    EXPECT_EQ(ids, (QStringList{QStringLiteral("icloud"), QStringLiteral("drive"), QStringLiteral("file")}));
    QStringList chiavi;
    for (const auto& porta : montaggio.chiavi())
        chiavi.append(porta->id());
    EXPECT_EQ(chiavi, (QStringList{QStringLiteral("drive"), QStringLiteral("icloud")}));

    const auto uno = std::dynamic_pointer_cast<vl::BackupTargetDrive>(montaggio.drive());
    const auto due = std::dynamic_pointer_cast<vl::BackupTargetDrive>(montaggio.drive());
    ASSERT_TRUE(uno && due);
    EXPECT_NE(uno->porta(), due->porta());
    EXPECT_EQ(uno->porta()->rete(), due->porta()->rete());
    EXPECT_EQ(montaggio.cartellaLocale(), montaggio.cartellaLocale());
}

} // namespace

} // namespace porta_drive_test
