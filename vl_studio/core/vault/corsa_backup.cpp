#include "vl_studio/core/vault/corsa_backup.h"

namespace vl {

namespace {

bool g_backupInCorso = false;

} // namespace

BackupGiaInCorso::BackupGiaInCorso()
    : std::runtime_error("BackupGiaInCorso: un backup è già in corso")
{
}

CorsaBackup::Permesso::Permesso(Permesso&& altro) noexcept
    : m_tenuto(altro.m_tenuto)
{
    altro.m_tenuto = false;
}

CorsaBackup::Permesso::~Permesso()
{
    if (m_tenuto)
        g_backupInCorso = false;
}

CorsaBackup::Permesso CorsaBackup::prendi()
{
    if (g_backupInCorso)
        throw BackupGiaInCorso();
    g_backupInCorso = true;
    return Permesso();
}

bool CorsaBackup::inCorso()
{
    return g_backupInCorso;
}

} // namespace vl
