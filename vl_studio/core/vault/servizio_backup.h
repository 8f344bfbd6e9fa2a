#pragma once
// One backup run: plan, keys from the recovery code, the base of an incremental snapshot,
// collection, one VLSBAK1 container written to a temporary file, posting to every switched-on
// destination, pruning, marking media safe in the cache and recording the outcome. Built anew
// for each run; it must outlive the run it started.
//
// Series numbers: the writer reserves its series through this service, which stores the
// number as used (above the stored highest and above any own snapshot the destinations list)
// before the container is sealed. A series is therefore never sealed twice under one key, also
// when an earlier run failed half-way or the stored state was lost.

#include "platform/securestore/secure_store.h"
#include "vl_studio/core/media/io_media_file_system.h"
#include "vl_studio/core/utils/passo_backup.h"
#include "vl_studio/core/vault/backup_deposito.h"
#include "vl_studio/core/vault/deposito_stato_backup.h"
#include "vl_studio/core/vault/piano_snapshot.h"
#include "vl_studio/core/vault/raccoglitore_snapshot.h"
#include "vl_studio/core/vault/stato_backup.h"
#include "vl_studio/core/vault/vlsbak_codice.h"
#include "vl_studio/core/vault/vlsbak_firmatario_ed25519.h"
#include "vl_studio/core/vault/vlsbak_scrittore.h"

#include <QDateTime>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace vl {

inline constexpr char kChiaveSaltVault[] = "vel_vault_salt_v1";
inline constexpr char kChiaveSemeFirma[] = "vel_vault_seme_firma_v1";

struct EsitoBackup {
    DecisionePiano decisione;
    // Absent when no snapshot was made.
    std::optional<EsitoPosa> posa;
    // Header part plus chunk file; 0 when no snapshot was made.
    qint64 byte = 0;
    std::optional<ContenutoSnapshot> contenuto;
};

// The run's temporary container file "snapshot.parziale" in a new "vel-backup-" folder of the
// system's temporary folder. Writes are synchronous; the folder goes with butta() or, at the
// latest, with this object.
class UscitaSnapshotSuFile final : public VlsbakUscita {
public:
    // Throws velplat::FileError when the folder or file cannot be made.
    UscitaSnapshotSuFile();
    ~UscitaSnapshotSuFile() override;
    UscitaSnapshotSuFile(const UscitaSnapshotSuFile&) = delete;
    UscitaSnapshotSuFile& operator=(const UscitaSnapshotSuFile&) = delete;

    const QString& cartella() const { return m_cartella; }
    const QString& file() const { return m_file; }
    qint64 byteScritti() const { return m_byteScritti; }

    // Throws velplat::FileError on a short write.
    void aggiungi(QByteArrayView byte) override;
    // Flushes and closes; a second call does nothing.
    void chiudi();
    // A new stream of the whole file from its first byte; std::logic_error while still open.
    std::unique_ptr<MediaByteSource> leggi() const;
    // Closes if needed and deletes the folder; file-system failures are only logged.
    void butta();

private:
    QString m_cartella;
    QString m_file;
    std::unique_ptr<QFile> m_scrittura;
    qint64 m_byteScritti = 0;
    std::shared_ptr<const IoMediaFileSystem> m_fs;
};

using NuovaUscita = std::function<std::unique_ptr<UscitaSnapshotSuFile>()>;
std::unique_ptr<UscitaSnapshotSuFile> nuovaUscitaSnapshot();

// What a full snapshot already holds: media names and project path -> fingerprint.
struct BaseSnapshot {
    QSet<QString> media;
    QMap<QString, QString> progetti;
};

class ServizioBackup {
public:
    // `codici` and `archivio` (the vault's secure store) must outlive the service; the two
    // identities are 16 bytes each.
    ServizioBackup(std::shared_ptr<const RaccoglitoreSnapshot> raccoglitore, BackupDeposito deposito,
                   DepositoStatoBackup& codici, velplat::SecureStore& archivio, QByteArray idStudio,
                   QByteArray idDispositivo, VlsbakCasuale casuale = vlsbakCasualeDiSistema(),
                   NuovaUscita nuovaUscita = nuovaUscitaSnapshot);

    QCoro::Task<EsitoBackup> esegui(QDateTime ora, std::function<void(PassoBackup)> progresso, QString codice,
                                    CondizioniDispositivo condizioni);

    // Made and stored on first need; a stored seed of the wrong length fails with "CAMPO".
    QCoro::Task<VlsbakFirmatarioEd25519> firmatario();
    // The studio's 16-byte salt, made and stored on first need.
    QCoro::Task<QByteArray> saltDelloStudio();
    // The series of this device's newest full snapshot on the first destination listing one, or 0.
    QCoro::Task<qint64> ultimoCompletoSeq();
    QCoro::Task<std::optional<BaseSnapshot>> giaNellaBase(qint64 serie, velplat::SecretBytes chiave);
    bool mio(const SnapshotRemoto& snapshot) const;
    QCoro::Task<QStringList> pota(velplat::SecretBytes chiave, QList<velplat::SecretBytes> precedenti);

private:
    std::shared_ptr<const RaccoglitoreSnapshot> m_raccoglitore;
    BackupDeposito m_deposito;
    DepositoStatoBackup& m_codici;
    velplat::SecureStore& m_archivio;
    ArchivioStatoBackup m_stato;
    QByteArray m_idStudio;
    QByteArray m_idDispositivo;
    VlsbakCasuale m_casuale;
    NuovaUscita m_nuovaUscita;
};

} // namespace vl
