#pragma once
// The "file" destination on a folder granted through the system's folder picker (a folder id,
// not a path). This platform has no such picker and no native side for its channel, so the
// destination only reports itself unavailable; callers skip it after disponibilita.

#include "vl_studio/core/vault/backup_target.h"

namespace vl {

// Whether a stored folder choice names a system folder ("saf:" followed by its id).
bool eCartellaDiSistema(const QString& scelta);

class BackupTargetCartellaSistema final : public BackupTarget {
public:
    explicit BackupTargetCartellaSistema(QString albero);

    const QString& albero() const { return m_albero; }

    QString id() const override { return QStringLiteral("file"); }
    // Always (piattaforma, "CARTELLA_SISTEMA") here.
    QCoro::Task<BackupTargetStato> disponibilita() override;
    // The other operations fail with the same state: there is nothing to reach.
    QCoro::Task<QuotaBackup> quota() override;
    QCoro::Task<QList<SnapshotRemoto>> elenca() override;
    QCoro::Task<std::shared_ptr<VlsbakFonte>> prendi(QString nome) override;
    QCoro::Task<SnapshotRemoto> posa(qint64 lunghezza, QString etichetta, qint64 serie, ApriSnapshot apri) override;
    QCoro::Task<> cancella(QString nome) override;

private:
    QString m_albero;
};

} // namespace vl
