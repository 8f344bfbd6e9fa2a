#include "vl_studio/core/vault/controllore_backup.h"

#include "vl_studio/core/vault/corsa_backup.h"

#include "platform/async/delay.h"

#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace controllore_backup_test {

using M = vl::BackupTargetMotivo;
using namespace std::chrono_literals;

vl::EsitoDestinazione destinazioneRicevuta(const char* id)
{
    vl::SnapshotRemoto s;
    s.nome = "snapshot_3.vlsbak";
    return vl::EsitoDestinazione{QString::fromLatin1(id), {M::disponibile, std::nullopt}, s, false};
}

vl::EsitoDestinazione destinazioneMancata(const char* id, M motivo, std::optional<QString> dettaglio)
{
    return vl::EsitoDestinazione{QString::fromLatin1(id), {motivo, dettaglio}, std::nullopt, false};
}

vl::EsitoBackupVista vistaDi(QList<vl::EsitoDestinazione> risultati)
{
    vl::EsitoBackup esito;
    esito.decisione = {vl::TipoSnapshot::completo, vl::MotivoPiano::richiestaDallUtente};
    esito.posa = vl::EsitoPosa{std::move(risultati)};
    esito.byte = 2048;
    return vl::EsitoBackupVista::da(esito);
}

// A backup action that reports its steps, then waits until released.
struct AzioneFinta {
    int chiamate = 0;
    bool rilascia = false;
    std::optional<QString> guasto;
    vl::EsitoBackupVista vista;

    vl::DipendenzeControlloreBackup dipendenze(int* arrivi)
    {
        vl::DipendenzeControlloreBackup dip;
        dip.backupAdesso = [this](std::function<void(vl::PassoBackup)> avanzamento) -> QCoro::Task<vl::EsitoBackupVista> {
            ++chiamate;
            avanzamento(vl::PassoBackup::cifro);
            avanzamento(vl::PassoBackup::carico);
            while (!rilascia)
                co_await velplat::delay(5ms);
            if (guasto)
                throw std::runtime_error(guasto->toStdString());
            co_return vl::EsitoBackupVista(vista);
        };
        dip.arrivoNelCloud = [arrivi]() { ++*arrivi; };
        return dip;
    }
};

TEST(ControlloreBackup, OneRunShowsItsStepsThenEachDestinationAndARequestMeanwhileIsRefused)
{
    AzioneFinta azione;
    azione.vista = vistaDi({destinazioneRicevuta("file"), destinazioneRicevuta("drive")});
    int arrivi = 0;
    vl::ControlloreBackup controllore(azione.dipendenze(&arrivi));
    QList<std::optional<vl::PassoBackup>> passi;
    QObject::connect(&controllore, &vl::ControlloreBackup::statoCambiato,
                     [&]() { passi.append(controllore.stato().passo); });

    auto corsa = veltest::outcomeOf(controllore.backupAdesso());
    EXPECT_TRUE(controllore.stato().inCorso);
    EXPECT_FALSE(controllore.stato().esitoBackup);
    EXPECT_TRUE(vl::CorsaBackup::inCorso());

    // A second request while the first runs, from this controller or another one.
    AzioneFinta altra;
    vl::ControlloreBackup secondo(altra.dipendenze(&arrivi));
    EXPECT_THROW(veltest::waitOrThrow(controllore.backupAdesso()), vl::BackupGiaInCorso);
    EXPECT_THROW(veltest::waitOrThrow(secondo.backupAdesso()), vl::BackupGiaInCorso);
    EXPECT_EQ(altra.chiamate, 0);
    EXPECT_TRUE(controllore.stato().inCorso);

    azione.rilascia = true;
    ASSERT_TRUE(veltest::waitUntil([&] { return !controllore.stato().inCorso; }));
    EXPECT_EQ(azione.chiamate, 1);
    EXPECT_FALSE(vl::CorsaBackup::inCorso());
    EXPECT_EQ(passi, (QList<std::optional<vl::PassoBackup>>{vl::PassoBackup::raccolgo, vl::PassoBackup::cifro,
                                                           vl::PassoBackup::carico, std::nullopt}));
    const vl::StatoBackupAdesso fine = controllore.stato();
    ASSERT_TRUE(fine.esitoBackup);
    EXPECT_EQ(fine.esitoBackup->chiaveMessaggio, "settings.backup_result_ok");
    ASSERT_EQ(fine.esitoBackup->destinazioni.size(), 2);
    EXPECT_EQ(fine.esitoBackup->destinazioni[0].id, "file");
    EXPECT_EQ(fine.esitoBackup->destinazioni[1].id, "drive");
    EXPECT_TRUE(fine.esitoBackup->destinazioni[1].ricevuto);
    EXPECT_EQ(arrivi, 1);
}

TEST(ControlloreBackup, OnlyHereNoCloudArrivalAndAFailureBecomesAnErrorView)
{
    AzioneFinta azione;
    azione.rilascia = true;
    azione.vista = vistaDi({destinazioneRicevuta("file"), destinazioneMancata("drive", M::rete, QStringLiteral("timeout"))});
    int arrivi = 0;
    vl::ControlloreBackup controllore(azione.dipendenze(&arrivi));
    veltest::waitOrThrow(controllore.backupAdesso());
    ASSERT_TRUE(controllore.stato().esitoBackup);
    EXPECT_EQ(controllore.stato().esitoBackup->chiaveMessaggio, "settings.backup_result_solo_qui");
    EXPECT_EQ(controllore.stato().esitoBackup->destinazioni[1].chiaveMotivo, "settings.backup_reason_network");
    EXPECT_EQ(controllore.stato().esitoBackup->destinazioni[1].dettaglio, "timeout");
    EXPECT_EQ(arrivi, 0);

    azione.guasto = QStringLiteral("disco pieno");
    veltest::waitOrThrow(controllore.backupAdesso());
    const vl::StatoBackupAdesso stato = controllore.stato();
    EXPECT_FALSE(stato.inCorso);
    EXPECT_FALSE(stato.passo);
    ASSERT_TRUE(stato.esitoBackup);
    EXPECT_TRUE(stato.esitoBackup->eseguito);
    EXPECT_FALSE(stato.esitoBackup->raggiunto);
    EXPECT_EQ(stato.esitoBackup->chiaveMessaggio, "settings.backup_reason_error");
    EXPECT_EQ(stato.esitoBackup->byte, 0);
    EXPECT_TRUE(stato.esitoBackup->destinazioni.isEmpty());
    ASSERT_TRUE(stato.esitoBackup->dettaglio);
    EXPECT_TRUE(stato.esitoBackup->dettaglio->contains(QStringLiteral("disco pieno")));
    EXPECT_EQ(arrivi, 0);
    EXPECT_FALSE(vl::CorsaBackup::inCorso());
}

TEST(ArrivatoNelCloud, OnlyACloudThatReceivedCounts)
{
    EXPECT_FALSE(vl::arrivatoNelCloud(std::nullopt));
    EXPECT_FALSE(vl::arrivatoNelCloud(vistaDi({destinazioneRicevuta("file")})));
    EXPECT_FALSE(vl::arrivatoNelCloud(vistaDi({destinazioneMancata("drive", M::rete, std::nullopt)})));
    EXPECT_TRUE(vl::arrivatoNelCloud(vistaDi({destinazioneMancata("file", M::rete, std::nullopt),
                                              destinazioneRicevuta("icloud")})));
    const QDateTime momento = QDateTime::fromMSecsSinceEpoch(1700000000000LL, Qt::UTC);
    const vl::EsitoBackupVista presa = vl::alle(vistaDi({destinazioneRicevuta("drive")}), momento);
    EXPECT_EQ(presa.alle, momento);
    EXPECT_EQ(presa.chiaveMessaggio, "settings.backup_result_ok");
}

} // namespace controllore_backup_test
