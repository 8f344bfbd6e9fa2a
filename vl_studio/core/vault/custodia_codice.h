#pragma once
// Gives the vault's recovery code, making and storing one on first need. Callers are served
// one at a time, so two first uses never make two different codes.

#include "vl_studio/core/devices/turno_asincrono.h"
#include "vl_studio/core/vault/deposito_stato_backup.h"
#include "vl_studio/core/vault/vlsbak_codice.h"

#include <qcoro/qcorotask.h>

namespace vl {

class CustodiaCodice {
public:
    // The store must outlive this object, and this object every call it started.
    explicit CustodiaCodice(DepositoStatoBackup& deposito, VlsbakCasuale casuale = vlsbakCasualeDiSistema());

    QCoro::Task<VlsbakCodiceRecupero> codice();

private:
    DepositoStatoBackup& m_deposito;
    VlsbakCasuale m_casuale;
    TurnoAsincrono m_turno;
};

} // namespace vl
