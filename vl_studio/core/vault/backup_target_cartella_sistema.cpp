#include "vl_studio/core/vault/backup_target_cartella_sistema.h"

namespace vl {

namespace {

BackupTargetStato statoQui()
{
    return {BackupTargetMotivo::piattaforma, QStringLiteral("CARTELLA_SISTEMA")};
}

[[noreturn]] void nonDisponibile()
{
    throw BackupTargetException(statoQui(), QStringLiteral("la cartella di sistema non esiste su questa piattaforma"));
}

} // namespace

bool eCartellaDiSistema(const QString& scelta)
{
    return scelta.startsWith(QStringLiteral("saf:"));
}

BackupTargetCartellaSistema::BackupTargetCartellaSistema(QString albero)
    : m_albero(std::move(albero))
{
}

QCoro::Task<BackupTargetStato> BackupTargetCartellaSistema::disponibilita()
{
    co_return statoQui();
}

QCoro::Task<QuotaBackup> BackupTargetCartellaSistema::quota()
{
    nonDisponibile();
    co_return QuotaBackup{};
}

QCoro::Task<QList<SnapshotRemoto>> BackupTargetCartellaSistema::elenca()
{
    nonDisponibile();
    co_return QList<SnapshotRemoto>{};
}

QCoro::Task<std::shared_ptr<VlsbakFonte>> BackupTargetCartellaSistema::prendi(QString)
{
    nonDisponibile();
    co_return std::shared_ptr<VlsbakFonte>();
}

QCoro::Task<SnapshotRemoto> BackupTargetCartellaSistema::posa(qint64, QString, qint64, ApriSnapshot)
{
    nonDisponibile();
    co_return SnapshotRemoto{};
}

QCoro::Task<> BackupTargetCartellaSistema::cancella(QString)
{
    nonDisponibile();
    co_return;
}

} // namespace vl
