#include "vl_studio/core/vault/esito_backup_vista.h"

#include "vl_studio/core/vault/backup_deposito.h"

namespace vl {

namespace {

QString vistaChiaveNome(const QString& id)
{
    if (id == QStringLiteral("icloud"))
        return QStringLiteral("settings.backup_destination_icloud");
    if (id == QStringLiteral("drive"))
        return QStringLiteral("settings.backup_destination_drive");
    return QStringLiteral("settings.backup_destination_file");
}

} // namespace

EsitoBackupVista EsitoBackupVista::da(const EsitoBackup& esito)
{
    EsitoBackupVista vista;
    if (!esito.posa || esito.posa->risultati.isEmpty()) {
        vista.chiaveMessaggio = chiaveMotivo(esito.decisione.motivo);
        return vista;
    }
    bool ricevuto = false;
    bool interessa = false;
    bool nelCloud = false;
    for (const EsitoDestinazione& r : esito.posa->risultati) {
        const bool qui = r.remoto.has_value();
        ricevuto = ricevuto || qui;
        interessa = interessa || r.cloudAtteso();
        nelCloud = nelCloud || (qui && r.id != QStringLiteral("file"));
    }
    const bool soloQui = ricevuto && interessa && !nelCloud;
    vista.chiaveMessaggio = soloQui ? QStringLiteral("settings.backup_result_solo_qui")
        : ricevuto                  ? QStringLiteral("settings.backup_result_ok")
                                    : QStringLiteral("settings.backup_result_failed");
    vista.raggiunto = ricevuto && !soloQui;
    for (const EsitoDestinazione& r : esito.posa->risultati) {
        if (r.saltata && r.stato.motivo == BackupTargetMotivo::piattaforma)
            continue;
        if (r.remoto)
            vista.destinazioni.append({r.id, std::nullopt, vistaChiaveNome(r.id),
                                       QStringLiteral("settings.backup_result_saved"), true});
        else
            vista.destinazioni.append({r.id, r.stato.dettaglio, vistaChiaveNome(r.id), chiaveMotivo(r.stato.motivo), false});
    }
    vista.byte = esito.byte;
    vista.eseguito = true;
    return vista;
}

} // namespace vl
