#include "vl_studio/core/vault/montaggio_backup.h"

#include "vl_studio/core/vault/backup_target_icloud.h"
#include "vl_studio/core/vault/chiave_su_drive.h"
#include "vl_studio/core/vault/porta_drive_rest.h"

namespace vl {

MontaggioBackup::MontaggioBackup(std::shared_ptr<const IoMediaFileSystem> fs, CartellaBackup scelta,
                                 std::shared_ptr<ConioGettoneDrive> conio, QUrl hostDrive, AttesaDrive attesa)
    : m_fs(std::move(fs))
    , m_scelta(std::move(scelta))
    , m_conio(std::move(conio))
    , m_hostDrive(std::move(hostDrive))
    , m_attesa(std::move(attesa))
{
}

std::shared_ptr<const CartellaBackupLocale> MontaggioBackup::cartellaLocale()
{
    if (!m_cartellaLocale)
        m_cartellaLocale = std::make_shared<const CartellaBackupLocale>(m_fs, m_scelta);
    return m_cartellaLocale;
}

std::shared_ptr<const ReteDriveHttp> MontaggioBackup::rete()
{
    if (!m_rete)
        m_rete = std::make_shared<const ReteDriveHttp>(m_hostDrive);
    return m_rete;
}

std::shared_ptr<BackupTarget> MontaggioBackup::file()
{
    return std::make_shared<BackupTargetLocale>(m_fs, cartellaLocale());
}

std::shared_ptr<BackupTarget> MontaggioBackup::drive()
{
    return std::make_shared<BackupTargetDrive>(std::make_shared<PortaDriveRest>(m_conio, rete(), m_attesa));
}

std::shared_ptr<BackupTarget> MontaggioBackup::icloud()
{
    return std::make_shared<BackupTargetICloud>();
}

QList<std::shared_ptr<BackupTarget>> MontaggioBackup::tutte()
{
    return {icloud(), drive(), file()};
}

QList<std::shared_ptr<PortaChiaveCloud>> MontaggioBackup::chiavi()
{
    return {std::make_shared<ChiaveSuDrive>(std::make_shared<PortaDriveRest>(m_conio, rete(), m_attesa)),
            std::make_shared<ChiaveSuICloud>()};
}

} // namespace vl
