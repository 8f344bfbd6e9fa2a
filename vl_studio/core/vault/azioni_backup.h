#pragma once
// The backup actions of this installation, without any screen: a backup now with the
// destinations the user switched on, the count of those ready, the two backup identities, key
// alignment, the restore trial after a backup, and the restore that follows a reinstall. The
// application's start-up duties (the daily backup, the restore proposal) use them today; the
// settings screens will hold the same.
//
// Holds the vault's secure store, the recovery codes and their custody for its whole life;
// every call keeps them alive while it runs, so dropping the object mid-call is safe.

#include "platform/securestore/secure_store.h"
#include "vl_studio/core/media/io_media_file_system.h"
#include "vl_studio/core/utils/passo_backup.h"
#include "vl_studio/core/vault/backup_target.h"
#include "vl_studio/core/vault/esito_backup_vista.h"
#include "vl_studio/core/vault/esportazione_esito.h"
#include "vl_studio/core/vault/file_chiave_backup.h"
#include "vl_studio/core/vault/http_custodia_server.h"
#include "vl_studio/core/vault/raccoglitore_snapshot.h"
#include "vl_studio/core/vault/ripristino_dopo_reinstallazione.h"
#include "vl_studio/core/vault/stato_backup.h"
#include "vl_studio/core/vault/vlsbak_codice.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace vl {

class ConioGettoneDrive;
class DepositoLocale;
class MediaCache;
class RipristinoStudioServer;

// Secure-store keys of the two backup identities: the prefix, then "studio" or "device".
inline constexpr char kPrefissoIdentitaVault[] = "vel_vault_id_";
inline const QString kIdentitaStudio = QStringLiteral("studio");
inline const QString kIdentitaDispositivo = QStringLiteral("device");

struct DipendenzeAzioniBackup {
    // The vault's values in the device secure store.
    std::shared_ptr<velplat::SecureStore> archivio;
    std::shared_ptr<const IoMediaFileSystem> fileSystem;
    std::shared_ptr<MediaCache> cache;
    // Google Drive tokens; only needed by the destinations made here (not with `tutte`).
    std::shared_ptr<ConioGettoneDrive> conio;
    // The studio index of each snapshot.
    EsportaIndice esportazione;
    // The application's open local store, or null when none is open.
    std::function<QCoro::Task<std::shared_ptr<DepositoLocale>>()> depositoLocale;
    // The settings a snapshot carries, or nothing when they cannot be read.
    std::function<std::optional<nlohmann::ordered_json>()> impostazioni;
    // The design editor's data root; empty means none.
    RadiceProgetti radiceProgetti;
    // The back end's custody of the recovery code.
    std::shared_ptr<const HttpCustodiaServer> custodiaServer;
    // Sends a snapshot's studio index back to the back end; may be null.
    std::shared_ptr<const RipristinoStudioServer> rimessaStudio;
    // Whether a cloud destination is switched on; empty means SceltaCloud.
    std::function<QCoro::Task<bool>(QString id)> accesa;
    // Every destination, in posting order; empty means iCloud, Drive and the local folder
    // (MontaggioBackup on the chosen folder).
    std::function<QList<std::shared_ptr<BackupTarget>>()> tutte;
    // The key file's cloud places; empty means those of MontaggioBackup.
    std::function<QList<std::shared_ptr<PortaChiaveCloud>>()> postiChiave;
    VlsbakCasuale casuale = vlsbakCasualeDiSistema();
    // Empty means the system clock.
    std::function<QDateTime()> adesso;
};

class AzioniBackup {
public:
    explicit AzioniBackup(DipendenzeAzioniBackup dipendenze);
    ~AzioniBackup();
    AzioniBackup(const AzioniBackup&) = delete;
    AzioniBackup& operator=(const AzioniBackup&) = delete;

    // 16 bytes, stored as 32 lower-case hex characters under the prefix and `nome`; made from
    // the random source when none (or a malformed one) is stored. Store failures pass on.
    QCoro::Task<QByteArray> identita(QString nome);
    // The destinations in posting order, less the clouds the user switched off.
    QCoro::Task<QList<std::shared_ptr<BackupTarget>>> destinazioniAttive();
    // How many of those answer available now.
    QCoro::Task<int> destinazioniPronte();
    // Never fails: an unreadable state reads as the default.
    QCoro::Task<StatoBackup> leggiStato();
    // One backup run with the active destinations; answers its result view, taken now.
    // Failures of the run reach the caller. A run that reached a destination other than "file"
    // then starts a restore trial without waiting for it, unless one is running or the last one
    // succeeded less than 30 days ago.
    QCoro::Task<EsitoBackupVista> backupAdesso(std::function<void(PassoBackup)> avanzamento);
    // Completes once no restore trial is running (at once when none is): for callers that must
    // not pull the stores from under one, such as sign-out.
    QCoro::Task<> provaFinita();
    // Brings the recovery code in line across the device, the back end and the key files.
    QCoro::Task<bool> allinea();
    // What this installation lacks and the backups hold, read with the current and previous
    // recovery codes; nothing when nothing is missing or no backup opens.
    QCoro::Task<std::optional<PropostaRipristino>> valutaRipristino(bool aMano);
    // Whether the media cache holds anything a backup already keeps (not a fresh install).
    QCoro::Task<bool> haMediaAlSicuro();
    // Puts back what the proposal found missing, never overwriting anything.
    QCoro::Task<EsitoRipristinoAggiuntivo> eseguiRipristino(PropostaRipristino proposta);

    struct Interno;

private:
    std::shared_ptr<Interno> m_d;
};

} // namespace vl
