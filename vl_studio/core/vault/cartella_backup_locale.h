#pragma once
// Which folder the "file" destination uses, and the destination the settings and the backup
// service hold. A chosen folder is an absolute path, "app:" and a path relative to the support
// folder, or "saf:" and a system folder id; while none is chosen the automatic folder "backup"
// inside the application's support folder is used.

#include "vl_studio/core/media/io_media_file_system.h"
#include "vl_studio/core/vault/backup_target.h"
#include "vl_studio/core/vault/backup_target_file.h"

#include <memory>

namespace vl {

class CartellaBackupLocale {
public:
    // `scelta` answers the user's chosen folder (the settings' stored choice), or nothing.
    CartellaBackupLocale(std::shared_ptr<const IoMediaFileSystem> fs, CartellaBackup scelta);

    // The resolved chosen folder, else the support folder joined with "backup".
    QCoro::Task<QString> percorso() const;
    // "app:<relative>" under the support folder (empty segments skipped); other text unchanged.
    QCoro::Task<QString> risolvi(QString scelta) const;
    // Whether no folder is chosen, so the automatic one is in use.
    QCoro::Task<bool> automatica() const;

private:
    // The support folder; a failure becomes a BackupTargetException.
    QCoro::Task<QString> radice() const;
    // The chosen folder trimmed; nothing for none or only white space.
    QCoro::Task<std::optional<QString>> segnapostoScritto() const;

    std::shared_ptr<const IoMediaFileSystem> m_fs;
    CartellaBackup m_scelta;
};

// The "file" destination: each call looks at the current choice again and goes to a file
// destination on that folder, or to the system-folder destination for a "saf:" choice. When the
// folder cannot be resolved, the fallback (a file destination on the same folder function)
// reports or throws why.
class BackupTargetLocale final : public BackupTarget {
public:
    BackupTargetLocale(std::shared_ptr<const IoMediaFileSystem> fs, std::shared_ptr<const CartellaBackupLocale> locale);

    QString id() const override { return QStringLiteral("file"); }
    QCoro::Task<BackupTargetStato> disponibilita() override;
    QCoro::Task<QuotaBackup> quota() override;
    QCoro::Task<QList<SnapshotRemoto>> elenca() override;
    QCoro::Task<std::shared_ptr<VlsbakFonte>> prendi(QString nome) override;
    QCoro::Task<SnapshotRemoto> posa(qint64 lunghezza, QString etichetta, qint64 serie, ApriSnapshot apri) override;
    QCoro::Task<> cancella(QString nome) override;

private:
    QCoro::Task<std::shared_ptr<BackupTarget>> scelta();

    std::shared_ptr<const IoMediaFileSystem> m_fs;
    std::shared_ptr<const CartellaBackupLocale> m_locale;
    std::shared_ptr<BackupTarget> m_riserva;
};

// A folder function answering CartellaBackupLocale::percorso of `locale`.
CartellaBackup cartellaDi(std::shared_ptr<const CartellaBackupLocale> locale);

} // namespace vl
