#pragma once
// The "icloud" destination and the iCloud place of the key file. iCloud's container exists
// only on Apple platforms; here there is none and no native side for its channel, so the
// destination reports itself unavailable without asking anything, its other operations fail as
// a file destination without a folder does, and the key place is never readable or writable.

#include "vl_studio/core/vault/backup_target.h"
#include "vl_studio/core/vault/file_chiave_backup.h"

namespace vl {

class BackupTargetICloud final : public BackupTarget {
public:
    QString id() const override { return QStringLiteral("icloud"); }
    // Always (piattaforma), without a detail.
    QCoro::Task<BackupTargetStato> disponibilita() override;
    // (nonConfigurata): there is no container to hold a backup folder.
    QCoro::Task<QuotaBackup> quota() override;
    QCoro::Task<QList<SnapshotRemoto>> elenca() override;
    QCoro::Task<std::shared_ptr<VlsbakFonte>> prendi(QString nome) override;
    QCoro::Task<SnapshotRemoto> posa(qint64 lunghezza, QString etichetta, qint64 serie, ApriSnapshot apri) override;
    QCoro::Task<> cancella(QString nome) override;
};

class ChiaveSuICloud final : public PortaFileCloud {
public:
    QString id() const override { return QStringLiteral("icloud"); }
    // Fail with (piattaforma) "iCloud non è disponibile".
    QCoro::Task<> scriviFile(QString nome, QByteArray byte) override;
    QCoro::Task<> cancellaFile(QString nome) override;
    // Always unreadable.
    QCoro::Task<LetturaFileCloud> leggiFile(QString nome) override;
};

} // namespace vl
