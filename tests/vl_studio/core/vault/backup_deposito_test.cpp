#include "vl_studio/core/vault/backup_deposito.h"

#include "tests/vl_studio/core/vault/destinazione_in_memoria.h"
#include "tests/vl_studio/core/vault/destinazioni_test_support.h"

#include <gtest/gtest.h>

namespace backup_deposito_test {

using vl::BackupTargetMotivo;
using Dest = veltest::DestinazioneInMemoria;

QList<std::shared_ptr<vl::BackupTarget>> gruppo(const QList<std::shared_ptr<Dest>>& d)
{
    return QList<std::shared_ptr<vl::BackupTarget>>(d.begin(), d.end());
}

vl::EsitoPosa posa(const QList<std::shared_ptr<Dest>>& d)
{
    const QByteArray byte = veltest::snapshotCatena(3, 0, {"a.vb"});
    vl::BackupDeposito deposito(gruppo(d));
    return veltest::waitOrThrow(deposito.posa(byte.size(), QStringLiteral("11111111"), 3, veltest::apriDa(byte)));
}

TEST(BackupDeposito, EveryDestinationIsTriedAndEachOutcomeKeepsItsReason)
{
    auto icloud = std::make_shared<Dest>("icloud");
    icloud->motivo = BackupTargetMotivo::piattaforma;
    auto drive = std::make_shared<Dest>("drive");
    drive->rifiutaPosa = true;
    auto file = std::make_shared<Dest>("file");
    const vl::EsitoPosa esito = posa({icloud, drive, file});

    ASSERT_EQ(esito.risultati.size(), 3);
    EXPECT_TRUE(esito.risultati[0].saltata);
    EXPECT_EQ(esito.risultati[0].stato.motivo, BackupTargetMotivo::piattaforma);
    EXPECT_EQ(icloud->pose, 0);
    EXPECT_FALSE(esito.risultati[1].saltata);
    EXPECT_FALSE(esito.risultati[1].remoto.has_value());
    EXPECT_EQ(vl::chiaveMotivo(esito.risultati[1].stato.motivo), QStringLiteral("settings.backup_reason_network"));
    ASSERT_TRUE(esito.risultati[2].remoto.has_value());
    EXPECT_EQ(esito.risultati[2].remoto->serie, 3);
    EXPECT_EQ(esito.riuscite().size(), 1);
    EXPECT_TRUE(esito.almenoUna());
    EXPECT_EQ(file->file.size(), 1);
    // iCloud does not exist here; Drive should have received it.
    EXPECT_FALSE(esito.risultati[0].cloudAtteso());
    EXPECT_TRUE(esito.risultati[1].cloudAtteso());
    EXPECT_FALSE(esito.risultati[2].cloudAtteso());
}

TEST(BackupDeposito, AThrownTextBecomesTheErrorDetailAndNoSuccessIsClaimed)
{
    auto drive = std::make_shared<Dest>("drive");
    drive->testoPosa = QStringLiteral("quota superata dal server");
    auto file = std::make_shared<Dest>("file");
    file->motivo = BackupTargetMotivo::nonConfigurata;
    const vl::EsitoPosa esito = posa({drive, file});
    ASSERT_EQ(esito.risultati.size(), 2);
    EXPECT_EQ(esito.risultati[0].stato, (vl::BackupTargetStato{BackupTargetMotivo::errore, QStringLiteral("quota superata dal server")}));
    EXPECT_TRUE(esito.risultati[1].saltata);
    EXPECT_FALSE(esito.almenoUna());
    EXPECT_TRUE(esito.riuscite().isEmpty());
}

TEST(BackupDeposito, AFailingAvailabilityCheckEndsTheFanOut)
{
    auto drive = std::make_shared<Dest>("drive");
    drive->rompiDisponibilita = true;
    auto file = std::make_shared<Dest>("file");
    const QByteArray byte = veltest::snapshotCatena(1, 0, {});
    vl::BackupDeposito deposito(gruppo({drive, file}));
    EXPECT_THROW(veltest::waitOrThrow(deposito.posa(byte.size(), "x", 1, veltest::apriDa(byte))), std::runtime_error);
    EXPECT_EQ(file->pose, 0);
}

TEST(BackupDeposito, ListingGivesEmptyListsForUnavailableOrFailingDestinations)
{
    auto drive = std::make_shared<Dest>("drive");
    drive->file.insert(veltest::nomeCatena(2), veltest::snapshotCatena(2, 0, {}));
    drive->rifiutaElenco = true;
    auto icloud = std::make_shared<Dest>("icloud");
    icloud->motivo = BackupTargetMotivo::piattaforma;
    auto file = std::make_shared<Dest>("file");
    file->file.insert(veltest::nomeCatena(4), veltest::snapshotCatena(4, 0, {}));
    vl::BackupDeposito deposito(gruppo({drive, icloud, file}));
    const QList<vl::ElencoDestinazione> elenchi = veltest::waitOrThrow(deposito.elencaTutte());
    ASSERT_EQ(elenchi.size(), 3);
    EXPECT_TRUE(elenchi[0].snapshot.isEmpty());
    EXPECT_TRUE(elenchi[1].snapshot.isEmpty());
    ASSERT_EQ(elenchi[2].snapshot.size(), 1);
    EXPECT_EQ(elenchi[2].snapshot[0].serie, 4);
}

TEST(BackupDeposito, DeletingAllEmptiesEveryDeviceAndReportsWhatCouldNotBeEmptied)
{
    auto icloud = std::make_shared<Dest>("icloud");
    icloud->motivo = BackupTargetMotivo::piattaforma;
    auto drive = std::make_shared<Dest>("drive");
    drive->motivo = BackupTargetMotivo::tokenScaduto;
    auto file = std::make_shared<Dest>("file");
    file->file.insert(veltest::nomeCatena(2), veltest::snapshotCatena(2, 0, {}));
    file->file.insert(veltest::nomeCatena(3, '\x44'), veltest::snapshotCatena(3, 0, {}, '\x44'));
    const vl::EsitoCancellazioneBackup esito = veltest::waitOrThrow(vl::cancellaTuttiIBackup(gruppo({icloud, drive, file})));
    EXPECT_EQ(esito.falliti, QStringList{"drive"});
    EXPECT_TRUE(file->file.isEmpty());

    auto ostinato = std::make_shared<Dest>("file");
    ostinato->file.insert(veltest::nomeCatena(2), veltest::snapshotCatena(2, 0, {}));
    ostinato->file.insert(veltest::nomeCatena(5), veltest::snapshotCatena(5, 0, {}));
    ostinato->rifiutaCancella = {veltest::nomeCatena(5)};
    const vl::EsitoCancellazioneBackup secondo = veltest::waitOrThrow(vl::cancellaTuttiIBackup(gruppo({ostinato})));
    EXPECT_EQ(secondo.falliti, QStringList{"file"});
    EXPECT_EQ(ostinato->file.keys(), QStringList{veltest::nomeCatena(5)});
}

} // namespace backup_deposito_test
