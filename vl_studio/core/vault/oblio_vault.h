#pragma once
// Forgetting single vault values of this device on the settings' request: the chosen folder of
// the file destination, the backup state, the register of deleted media. Each removes its one
// key of the vault's secure store and nothing else; the recovery codes are never touched here.
// Secure-store failures reach the caller.

#include "platform/securestore/secure_store.h"

#include <qcoro/qcorotask.h>

namespace vl {

class OblioVault {
public:
    // The store must outlive this object.
    explicit OblioVault(velplat::SecureStore& archivio);

    // "vel_vault_cartella_file_v1": the file destination goes back to the automatic folder.
    QCoro::Task<> dimenticaCartellaFile();
    // "vel_vault_stato_v1": the whole backup state.
    QCoro::Task<> dimenticaTutto();
    // "backup_cancellati_v1": the register of deleted media.
    QCoro::Task<> dimenticaCancellati();

private:
    velplat::SecureStore& m_archivio;
};

} // namespace vl
