#include "vl_studio/core/vault/semaforo_backup.h"

#include "vl_studio/core/vault/backup_deposito.h"

namespace vl {

namespace {

constexpr qint64 kSemaforoGiornoMs = 24LL * 3600 * 1000;
constexpr qint64 kSemaforoRossoMs = 72LL * 3600 * 1000;
constexpr qint64 kSemaforoCloudMs = 48LL * 3600 * 1000;

bool semaforoCloudUsabile(const RigaDestinazione& riga)
{
    return riga.id != QStringLiteral("file") && riga.stato.motivo != BackupTargetMotivo::nonCollegata
        && riga.stato.motivo != BackupTargetMotivo::piattaforma;
}

LetturaSemaforo semaforoRosso(QStringList motivi, QString azione, std::optional<qint64> giorni)
{
    return LetturaSemaforo{ColoreSemaforo::rosso, QStringLiteral("settings.backup_status_red"), std::move(motivi),
                           std::move(azione), giorni};
}

} // namespace

QString nomeDi(ColoreSemaforo colore)
{
    switch (colore) {
    case ColoreSemaforo::verde:
        return QStringLiteral("ColoreSemaforo.verde");
    case ColoreSemaforo::giallo:
        return QStringLiteral("ColoreSemaforo.giallo");
    case ColoreSemaforo::rosso:
        break;
    }
    return QStringLiteral("ColoreSemaforo.rosso");
}

LetturaSemaforo leggiSemaforo(const QDateTime& ora, const QList<RigaDestinazione>& righe, const StatoBackup& stato)
{
    int pronte = 0;
    QStringList problemi;
    bool cloudAccesa = false;
    bool cloudSpenta = false;
    bool driveSpenta = false;
    bool altraCloudAccesa = false;
    bool altraDaQuiPronta = false;
    for (const RigaDestinazione& riga : righe) {
        const BackupTargetMotivo motivo = riga.stato.motivo;
        if (riga.accesa) {
            if (motivo == BackupTargetMotivo::disponibile) {
                ++pronte;
                if (riga.id != QStringLiteral("file"))
                    altraDaQuiPronta = true;
            } else if (motivo != BackupTargetMotivo::nonCollegata && motivo != BackupTargetMotivo::piattaforma) {
                const QString chiave = chiaveMotivo(motivo);
                if (!problemi.contains(chiave))
                    problemi.append(chiave);
            }
        }
        if (semaforoCloudUsabile(riga)) {
            (riga.accesa ? cloudAccesa : cloudSpenta) = true;
            if (riga.id == QStringLiteral("drive") && !riga.accesa)
                driveSpenta = true;
            if (riga.id != QStringLiteral("drive") && riga.accesa)
                altraCloudAccesa = true;
        }
    }

    const std::optional<qint64> ultimo = stato.ultimoQualsiasiMs;
    const qint64 adesso = ora.toMSecsSinceEpoch();
    std::optional<qint64> giorni;
    if (ultimo)
        giorni = (adesso - *ultimo) / kSemaforoGiornoMs;

    if (pronte == 0)
        return semaforoRosso(QStringList{QStringLiteral("settings.backup_plan_no_target")} + problemi,
                             QStringLiteral("settings.backup_configure"), giorni);
    if (!ultimo)
        return semaforoRosso({QStringLiteral("settings.backup_drill_never")}, QStringLiteral("settings.backup_configure"),
                             std::nullopt);
    if (adesso - *ultimo >= kSemaforoRossoMs)
        return semaforoRosso(QStringList{QStringLiteral("settings.backup_reminder")} + problemi,
                             QStringLiteral("settings.backup_fix"), giorni);

    QStringList motivi = problemi;
    if (altraDaQuiPronta && (!stato.ultimoCloudMs || adesso - *stato.ultimoCloudMs >= kSemaforoCloudMs))
        motivi.append(QStringLiteral("settings.backup_cloud_non_arriva"));
    if (cloudSpenta && !cloudAccesa)
        motivi.append(QStringLiteral("settings.backup_cloud_spento"));
    else if (driveSpenta && altraCloudAccesa)
        motivi.append(QStringLiteral("settings.backup_drive_spento_icloud"));
    if (motivi.isEmpty())
        return LetturaSemaforo{ColoreSemaforo::verde, QStringLiteral("settings.backup_status_green"), {},
                               QStringLiteral("settings.backup_now"), std::nullopt};
    return LetturaSemaforo{ColoreSemaforo::giallo, QStringLiteral("settings.backup_status_yellow"), motivi,
                           QStringLiteral("settings.backup_fix"), std::nullopt};
}

} // namespace vl
