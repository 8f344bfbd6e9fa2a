#pragma once
// The "file" destination on an ordinary folder: snapshot files directly in the folder, written
// under a ".part" name and renamed only once complete, read back by byte ranges. Names handed
// in by callers (prendi, cancella) must be plain file names inside the folder; anything that
// would leave it is refused with velplat::UnsafePathError before the disk is touched.

#include "vl_studio/core/media/io_media_file_system.h"
#include "vl_studio/core/vault/backup_target.h"

#include <functional>
#include <memory>
#include <optional>

namespace vl {

// The folder to use; nothing or empty text means none is chosen. May throw.
using CartellaBackup = std::function<QCoro::Task<std::optional<QString>>()>;

// A stored snapshot file read by ranges.
class VlsbakFonteFile final : public VlsbakFonte {
public:
    // Reads the file's length once.
    static QCoro::Task<std::shared_ptr<VlsbakFonteFile>> apri(std::shared_ptr<const IoMediaFileSystem> fs,
                                                              QString percorso);

    qint64 lunghezza() const override { return m_lunghezza; }
    // (errore, "TRONCATO") unless exactly `fine` - `inizio` bytes arrived.
    QCoro::Task<QByteArray> leggi(qint64 inizio, qint64 fine) override;

    VlsbakFonteFile(std::shared_ptr<const IoMediaFileSystem> fs, QString percorso, qint64 lunghezza);

private:
    std::shared_ptr<const IoMediaFileSystem> m_fs;
    QString m_percorso;
    qint64 m_lunghezza;
};

class BackupTargetFile final : public BackupTarget {
public:
    BackupTargetFile(std::shared_ptr<const IoMediaFileSystem> fs, CartellaBackup cartella);

    QString id() const override { return QStringLiteral("file"); }
    QCoro::Task<BackupTargetStato> disponibilita() override;
    QCoro::Task<QuotaBackup> quota() override;
    QCoro::Task<QList<SnapshotRemoto>> elenca() override;
    QCoro::Task<std::shared_ptr<VlsbakFonte>> prendi(QString nome) override;
    QCoro::Task<SnapshotRemoto> posa(qint64 lunghezza, QString etichetta, qint64 serie, ApriSnapshot apri) override;
    QCoro::Task<> cancella(QString nome) override;

private:
    // The folder, made with its parents; (nonConfigurata) when none is chosen.
    QCoro::Task<QString> dirPronta();

    std::shared_ptr<const IoMediaFileSystem> m_fs;
    CartellaBackup m_cartella;
};

// The path of the plain file `nome` directly inside `cartella`; UnsafePathError otherwise.
QString fileNellaCartella(const QString& cartella, const QString& nome);

} // namespace vl
