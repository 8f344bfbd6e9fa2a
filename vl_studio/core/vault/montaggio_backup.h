#pragma once
// Puts the backup destinations together: iCloud, Google Drive and the local folder, plus the
// two cloud places of the key file, sharing one Drive transport and one local-folder object.
// The destinations it hands out are cheap and made anew on every call.

#include "vl_studio/core/media/io_media_file_system.h"
#include "vl_studio/core/vault/backup_target.h"
#include "vl_studio/core/vault/backup_target_file.h"
#include "vl_studio/core/vault/caricamento_drive.h"
#include "vl_studio/core/vault/cartella_backup_locale.h"
#include "vl_studio/core/vault/conio_gettone_drive.h"
#include "vl_studio/core/vault/file_chiave_backup.h"
#include "vl_studio/core/vault/rete_drive_http.h"

#include <QList>
#include <QUrl>

#include <memory>

namespace vl {

class MontaggioBackup {
public:
    // `scelta` answers the user's folder choice for the local folder (nothing: the automatic
    // folder); `hostDrive` is where Drive requests go; `attesa` the wait between upload retries.
    MontaggioBackup(std::shared_ptr<const IoMediaFileSystem> fs, CartellaBackup scelta,
                    std::shared_ptr<ConioGettoneDrive> conio, QUrl hostDrive = kDriveHostPredefinito,
                    AttesaDrive attesa = attesaVera());

    // Made once, on first use.
    std::shared_ptr<const CartellaBackupLocale> cartellaLocale();
    std::shared_ptr<const ReteDriveHttp> rete();

    std::shared_ptr<BackupTarget> file();
    // Each with a port of its own, all on the one transport.
    std::shared_ptr<BackupTarget> drive();
    std::shared_ptr<BackupTarget> icloud();
    // iCloud, Drive, the local folder: the order the settings list and post in.
    QList<std::shared_ptr<BackupTarget>> tutte();
    // The key file's places: Drive, then iCloud.
    QList<std::shared_ptr<PortaChiaveCloud>> chiavi();

private:
    std::shared_ptr<const IoMediaFileSystem> m_fs;
    CartellaBackup m_scelta;
    std::shared_ptr<ConioGettoneDrive> m_conio;
    QUrl m_hostDrive;
    AttesaDrive m_attesa;
    std::shared_ptr<const ReteDriveHttp> m_rete;
    std::shared_ptr<const CartellaBackupLocale> m_cartellaLocale;
};

} // namespace vl
