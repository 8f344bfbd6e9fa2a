#include "vl_studio/core/vault/esito_backup_vista.h"

#include <gtest/gtest.h>

namespace esito_backup_vista_test {

using M = vl::BackupTargetMotivo;

vl::EsitoDestinazione ricevuto(const char* id)
{
    vl::SnapshotRemoto s;
    s.nome = "snapshot_1.vlsbak";
    return vl::EsitoDestinazione{QString::fromLatin1(id), {M::disponibile, std::nullopt}, s, false};
}

vl::EsitoDestinazione mancato(const char* id, M motivo, bool saltata, std::optional<QString> dettaglio = std::nullopt)
{
    return vl::EsitoDestinazione{QString::fromLatin1(id), {motivo, dettaglio}, std::nullopt, saltata};
}

vl::EsitoBackup esitoCon(QList<vl::EsitoDestinazione> risultati)
{
    vl::EsitoBackup e;
    e.decisione = {vl::TipoSnapshot::completo, vl::MotivoPiano::richiestaDallUtente};
    e.posa = vl::EsitoPosa{std::move(risultati)};
    e.byte = 4096;
    return e;
}

TEST(EsitoBackupVista, HeadlineReachAndDestinationLines)
{
    const vl::EsitoBackupVista soloQui =
        vl::EsitoBackupVista::da(esitoCon({ricevuto("file"), mancato("drive", M::rete, false, "timeout")}));
    EXPECT_TRUE(soloQui.eseguito);
    EXPECT_FALSE(soloQui.raggiunto);
    EXPECT_EQ(soloQui.chiaveMessaggio, "settings.backup_result_solo_qui");
    EXPECT_EQ(soloQui.byte, 4096);
    EXPECT_EQ(soloQui.destinazioni,
              (QList<vl::EsitoDestinazioneVista>{
                  {"file", std::nullopt, "settings.backup_destination_file", "settings.backup_result_saved", true},
                  {"drive", QString("timeout"), "settings.backup_destination_drive", "settings.backup_reason_network",
                   false}}));

    const vl::EsitoBackupVista nelCloud = vl::EsitoBackupVista::da(esitoCon({ricevuto("file"), ricevuto("drive")}));
    EXPECT_TRUE(nelCloud.raggiunto);
    EXPECT_EQ(nelCloud.chiaveMessaggio, "settings.backup_result_ok");

    // A cloud that does not exist here is no concern and is not shown.
    const vl::EsitoBackupVista soloFile =
        vl::EsitoBackupVista::da(esitoCon({ricevuto("file"), mancato("icloud", M::piattaforma, true)}));
    EXPECT_TRUE(soloFile.raggiunto);
    EXPECT_EQ(soloFile.chiaveMessaggio, "settings.backup_result_ok");
    EXPECT_EQ(soloFile.destinazioni.size(), 1);

    const vl::EsitoBackupVista nessuna =
        vl::EsitoBackupVista::da(esitoCon({mancato("icloud", M::piattaforma, true), mancato("drive", M::piattaforma, true)}));
    EXPECT_EQ(nessuna.chiaveMessaggio, "settings.backup_result_failed");
    EXPECT_FALSE(nessuna.raggiunto);
    EXPECT_TRUE(nessuna.destinazioni.isEmpty());
}

TEST(EsitoBackupVista, NoSnapshotShowsThePlanReason)
{
    vl::EsitoBackup e;
    e.decisione = {vl::TipoSnapshot::nessuno, vl::MotivoPiano::nessunaDestinazione};
    const vl::EsitoBackupVista vista = vl::EsitoBackupVista::da(e);
    EXPECT_FALSE(vista.eseguito);
    EXPECT_EQ(vista.chiaveMessaggio, vl::chiaveMotivo(vl::MotivoPiano::nessunaDestinazione));
    EXPECT_EQ(vista.byte, 0);
    EXPECT_TRUE(vista.destinazioni.isEmpty());
}

} // namespace esito_backup_vista_test
