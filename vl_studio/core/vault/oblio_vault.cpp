#include "vl_studio/core/vault/oblio_vault.h"

#include "vl_studio/core/local_store/oblio_cliente.h"
#include "vl_studio/core/vault/stato_backup.h"

#include <QDebug>

namespace vl {

OblioVault::OblioVault(velplat::SecureStore& archivio)
    : m_archivio(archivio)
{
}

QCoro::Task<> OblioVault::dimenticaCartellaFile()
{
    co_await m_archivio.remove(QString::fromLatin1(kChiaveCartellaFile));
    qInfo() << "[backup] cartella del file dimenticata";
}

QCoro::Task<> OblioVault::dimenticaTutto()
{
    co_await m_archivio.remove(QString::fromLatin1(kChiaveStatoBackup));
    qInfo() << "[backup] stato dimenticato";
}

QCoro::Task<> OblioVault::dimenticaCancellati()
{
    co_await m_archivio.remove(kRegistroCancellati);
    qInfo() << "[backup] registro dei cancellati dimenticato";
}

} // namespace vl
