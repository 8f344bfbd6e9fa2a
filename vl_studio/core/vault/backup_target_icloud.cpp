#include "vl_studio/core/vault/backup_target_icloud.h"

namespace vl {

namespace {

[[noreturn]] void senzaCartella()
{
    throw BackupTargetException({BackupTargetMotivo::nonConfigurata, std::nullopt},
                                QStringLiteral("nessuna cartella scelta per i backup su file"));
}

[[noreturn]] void senzaICloud()
{
    throw BackupTargetException({BackupTargetMotivo::piattaforma, std::nullopt}, QStringLiteral("iCloud non è disponibile"));
}

} // namespace

QCoro::Task<BackupTargetStato> BackupTargetICloud::disponibilita()
{
    co_return BackupTargetStato{BackupTargetMotivo::piattaforma, std::nullopt};
}

QCoro::Task<QuotaBackup> BackupTargetICloud::quota()
{
    senzaCartella();
    co_return QuotaBackup{};
}

QCoro::Task<QList<SnapshotRemoto>> BackupTargetICloud::elenca()
{
    senzaCartella();
    co_return QList<SnapshotRemoto>{};
}

QCoro::Task<std::shared_ptr<VlsbakFonte>> BackupTargetICloud::prendi(QString)
{
    senzaCartella();
    co_return std::shared_ptr<VlsbakFonte>();
}

QCoro::Task<SnapshotRemoto> BackupTargetICloud::posa(qint64, QString, qint64, ApriSnapshot)
{
    senzaCartella();
    co_return SnapshotRemoto{};
}

QCoro::Task<> BackupTargetICloud::cancella(QString)
{
    senzaCartella();
    co_return;
}

QCoro::Task<> ChiaveSuICloud::scriviFile(QString, QByteArray)
{
    senzaICloud();
    co_return;
}

QCoro::Task<> ChiaveSuICloud::cancellaFile(QString)
{
    senzaICloud();
    co_return;
}

QCoro::Task<LetturaFileCloud> ChiaveSuICloud::leggiFile(QString)
{
    co_return LetturaFileCloud::illeggibile();
}

} // namespace vl
