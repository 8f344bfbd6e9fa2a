#include "vl_studio/core/vault/backup_target_cartella_sistema.h"
#include "vl_studio/core/vault/backup_target_file.h"
#include "vl_studio/core/vault/backup_target_icloud.h"
#include "vl_studio/core/vault/cartella_backup_locale.h"

#include "platform/files/file_error.h"
#include "tests/vl_studio/core/vault/destinazioni_test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace backup_target_file_test {

namespace {

using vl::BackupTargetMotivo;
using veltest::esitoDestinazione;
using veltest::stato;
using veltest::waitOrThrow;

struct Banco {
    explicit Banco(std::optional<QString> scelta = std::nullopt)
        : fs(std::make_shared<vl::IoMediaFileSystem>(velplat::AppFolders(radice.path())))
    {
        vl::CartellaBackup sceltaFn = [scelta]() -> QCoro::Task<std::optional<QString>> { co_return scelta; };
        locale = std::make_shared<vl::CartellaBackupLocale>(fs, sceltaFn);
        destinazione = std::make_shared<vl::BackupTargetLocale>(fs, locale);
    }
    QString supporto() const { return waitOrThrow(fs->supportDirectory()); }
    QString automatica() const { return supporto() + QStringLiteral("/backup"); }
    vl::SnapshotRemoto posa(qint64 serie, const QByteArray& byte, const QString& etichetta = QStringLiteral("ab12cd34"))
    {
        return waitOrThrow(destinazione->posa(byte.size(), etichetta, serie, veltest::apriDa(byte)));
    }
    QStringList nomi() const { return QDir(automatica()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir radice;
    std::shared_ptr<vl::IoMediaFileSystem> fs;
    std::shared_ptr<vl::CartellaBackupLocale> locale;
    std::shared_ptr<vl::BackupTarget> destinazione;
};

TEST(BackupTargetFile, StoresListsReadsBackAndDeletesSnapshots)
{
    Banco banco;
    EXPECT_TRUE(waitOrThrow(banco.locale->automatica()));
    EXPECT_EQ(waitOrThrow(banco.destinazione->disponibilita()), stato(BackupTargetMotivo::disponibile));
    const QByteArray tre = veltest::snapshotDiProva(3);
    const vl::SnapshotRemoto posato = banco.posa(3, tre);
    EXPECT_EQ(posato.nome, QStringLiteral("snapshot_ab12cd34_3.vlsbak"));
    EXPECT_EQ(posato.serie, 3);
    EXPECT_EQ(posato.byte, tre.size());
    EXPECT_EQ(posato.creatoMs, veltest::kCreatoMs);
    EXPECT_EQ(posato.dispositivo, veltest::kDispositivo);
    banco.posa(7, veltest::snapshotDiProva(7));
    banco.posa(5, veltest::snapshotDiProva(5), QString());

    const QList<vl::SnapshotRemoto> elenco = waitOrThrow(banco.destinazione->elenca());
    ASSERT_EQ(elenco.size(), 3);
    EXPECT_EQ(elenco[0].nome, QStringLiteral("snapshot_ab12cd34_7.vlsbak"));
    EXPECT_EQ(elenco[1].nome, QStringLiteral("snapshot_5.vlsbak"));
    EXPECT_EQ(elenco[2].serie, 3);

    std::shared_ptr<vl::VlsbakFonte> fonte = waitOrThrow(banco.destinazione->prendi(elenco[2].nome));
    ASSERT_EQ(fonte->lunghezza(), tre.size());
    EXPECT_EQ(waitOrThrow(fonte->leggi(0, tre.size())), tre);

    const vl::QuotaBackup quota = waitOrThrow(banco.destinazione->quota());
    EXPECT_EQ(quota.byteBackup, elenco[0].byte + elenco[1].byte + elenco[2].byte);
    EXPECT_FALSE(quota.byteLiberi.has_value());

    waitOrThrow(banco.destinazione->cancella(elenco[0].nome));
    waitOrThrow(banco.destinazione->cancella(QStringLiteral("snapshot_99.vlsbak")));
    EXPECT_EQ(banco.nomi(), (QStringList{QStringLiteral("snapshot_5.vlsbak"), QStringLiteral("snapshot_ab12cd34_3.vlsbak")}));
    const veltest::EsitoDestinazione assente = esitoDestinazione(banco.destinazione->prendi(elenco[0].nome));
    EXPECT_EQ(assente.stato, stato(BackupTargetMotivo::errore, QStringLiteral("ASSENTE")));
}

TEST(BackupTargetFile, ShortStreamLeavesNoFileAndLeftoversAreReplacedNotListed)
{
    Banco banco;
    const QByteArray byte = veltest::snapshotDiProva(4);
    QDir().mkpath(banco.automatica());
    QFile avanzo(banco.automatica() + QStringLiteral("/snapshot_ab12cd34_4.vlsbak.part"));
    ASSERT_TRUE(avanzo.open(QIODevice::WriteOnly));
    avanzo.write("resto di un tentativo");
    avanzo.close();
    QFile corto(banco.automatica() + QStringLiteral("/corto.vlsbak"));
    ASSERT_TRUE(corto.open(QIODevice::WriteOnly));
    corto.write(QByteArray(100, 'x'));
    corto.close();

    const veltest::EsitoDestinazione esito = esitoDestinazione(
        banco.destinazione->posa(byte.size() + 1, QStringLiteral("ab12cd34"), 4, veltest::apriDa(byte)));
    EXPECT_EQ(esito.stato, stato(BackupTargetMotivo::errore, QStringLiteral("LUNGHEZZA")));
    EXPECT_EQ(esito.messaggio, QStringLiteral("attesi %1 byte, scritti %2").arg(byte.size() + 1).arg(byte.size()));
    EXPECT_EQ(banco.nomi(), QStringList{QStringLiteral("corto.vlsbak")});

    banco.posa(4, byte);
    EXPECT_EQ(banco.nomi(), (QStringList{QStringLiteral("corto.vlsbak"), QStringLiteral("snapshot_ab12cd34_4.vlsbak")}));
    const QList<vl::SnapshotRemoto> elenco = waitOrThrow(banco.destinazione->elenca());
    ASSERT_EQ(elenco.size(), 1);
    EXPECT_EQ(elenco[0].serie, 4);
    EXPECT_EQ(waitOrThrow(banco.destinazione->quota()).byteBackup, byte.size() + 100);

    std::shared_ptr<vl::VlsbakFonte> fonte = waitOrThrow(vl::VlsbakFonteFile::apri(banco.fs, corto.fileName()));
    EXPECT_EQ(esitoDestinazione(fonte->leggi(0, 172)).stato, stato(BackupTargetMotivo::errore, QStringLiteral("TRONCATO")));
}

TEST(BackupTargetFile, NamesThatLeaveTheFolderAreRefusedBeforeTouchingTheDisk)
{
    Banco banco;
    banco.posa(1, veltest::snapshotDiProva(1));
    const QString vittima = banco.supporto() + QStringLiteral("/vittima.vlsbak");
    QFile file(vittima);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("non toccare");
    file.close();

    for (const QString& nome : {QStringLiteral("../vittima.vlsbak"), vittima, QStringLiteral("sotto/../../vittima.vlsbak"),
                               QStringLiteral("..\\vittima.vlsbak"), QString()}) {
        SCOPED_TRACE(nome.toStdString());
        EXPECT_THROW(waitOrThrow(banco.destinazione->cancella(nome)), velplat::UnsafePathError);
        EXPECT_THROW(waitOrThrow(banco.destinazione->prendi(nome)), velplat::UnsafePathError);
        EXPECT_TRUE(QFile::exists(vittima));
    }
    EXPECT_EQ(banco.nomi(), QStringList{QStringLiteral("snapshot_ab12cd34_1.vlsbak")});
}

TEST(CartellaBackupLocale, ResolvesTheChosenFolder)
{
    struct Caso {
        std::optional<QString> scelta;
        QString atteso; // relative to the support folder unless absolute
        bool automatica;
    };
    const QString assoluta = QDir::tempPath() + QStringLiteral("/scelta-assoluta");
    const Caso casi[] = {
        {std::nullopt, QStringLiteral("backup"), true},
        {QStringLiteral("   "), QStringLiteral("backup"), true},
        {QStringLiteral("app:archivi/2024"), QStringLiteral("archivi/2024"), false},
        {QStringLiteral(" app:/a//b/ "), QStringLiteral("a/b"), false},
        {QStringLiteral("app:"), QString(), false},
        {assoluta, assoluta, false},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.scelta.value_or(QStringLiteral("<none>")).toStdString());
        Banco banco(caso.scelta);
        const QString atteso = caso.atteso.startsWith(QLatin1Char('/'))
                                   ? caso.atteso
                                   : (caso.atteso.isEmpty() ? banco.supporto() : banco.supporto() + QLatin1Char('/') + caso.atteso);
        EXPECT_EQ(waitOrThrow(banco.locale->percorso()), atteso);
        EXPECT_EQ(waitOrThrow(banco.locale->automatica()), caso.automatica);
    }
}

TEST(BackupTargetLocale, SystemFolderChoiceAndMissingFolderReportTheirState)
{
    Banco sistema(QStringLiteral("saf:content://albero/42"));
    EXPECT_EQ(waitOrThrow(sistema.destinazione->disponibilita()),
              stato(BackupTargetMotivo::piattaforma, QStringLiteral("CARTELLA_SISTEMA")));
    EXPECT_EQ(esitoDestinazione(sistema.destinazione->elenca()).stato,
              stato(BackupTargetMotivo::piattaforma, QStringLiteral("CARTELLA_SISTEMA")));
    EXPECT_FALSE(QDir(sistema.automatica()).exists());

    QTemporaryDir radice;
    auto fs = std::make_shared<vl::IoMediaFileSystem>(velplat::AppFolders(radice.path()));
    vl::BackupTargetFile senza(fs, []() -> QCoro::Task<std::optional<QString>> { co_return QString(); });
    EXPECT_EQ(waitOrThrow(senza.disponibilita()), stato(BackupTargetMotivo::nonConfigurata));
    const veltest::EsitoDestinazione elenco = esitoDestinazione(senza.elenca());
    EXPECT_EQ(elenco.stato, stato(BackupTargetMotivo::nonConfigurata));
    EXPECT_EQ(elenco.messaggio, QStringLiteral("nessuna cartella scelta per i backup su file"));
}

TEST(BackupTargetICloud, IsUnavailableOnThisPlatform)
{
    vl::BackupTargetICloud icloud;
    EXPECT_EQ(icloud.id(), QStringLiteral("icloud"));
    EXPECT_EQ(waitOrThrow(icloud.disponibilita()), stato(BackupTargetMotivo::piattaforma));
    EXPECT_EQ(esitoDestinazione(icloud.elenca()).messaggio, QStringLiteral("nessuna cartella scelta per i backup su file"));

    vl::ChiaveSuICloud chiave;
    EXPECT_FALSE(waitOrThrow(chiave.leggi()).leggibile);
    vl::FileChiaveBackup file{QString::fromLatin1(veltest::kCodice), QString(32, QLatin1Char('a')), {}, 1};
    EXPECT_EQ(esitoDestinazione(chiave.scrivi(file)).messaggio, QStringLiteral("iCloud non è disponibile"));
}

TEST(BackupTarget, SnapshotNamesAndDeviceLabels)
{
    EXPECT_EQ(vl::nomeSnapshot(12, QStringLiteral("3fa81c2d")), QStringLiteral("snapshot_3fa81c2d_12.vlsbak"));
    EXPECT_EQ(vl::nomeSnapshot(12, QString()), QStringLiteral("snapshot_12.vlsbak"));
    EXPECT_EQ(vl::siglaDispositivo(QByteArray::fromHex("00112233445566778899aabbccddeeff")), QStringLiteral("00112233"));
    EXPECT_EQ(vl::siglaDispositivo(QByteArray::fromHex("0a0b0c")), QStringLiteral("0a0b0c"));
    EXPECT_EQ(stato(BackupTargetMotivo::rete, QStringLiteral("giù")).toString(),
              QStringLiteral("BackupTargetStato(BackupTargetMotivo.rete: giù)"));
}

} // namespace

} // namespace backup_target_file_test
