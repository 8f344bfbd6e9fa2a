#pragma once
// The vault's recovery codes on this device, in the secure store: the current code and the
// codes it replaced (kept for good, so snapshots written under them stay readable). An absent
// or empty value means none. Secure-store failures reach the caller.

#include "platform/securestore/secure_store.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace vl {

inline constexpr char kChiaveCodiceVault[] = "vel_vault_codice_v1";
inline constexpr char kChiaveCodiciDiPrima[] = "vel_vault_codici_di_prima_v1";

class DepositoStatoBackup {
public:
    // The store must outlive this object.
    explicit DepositoStatoBackup(velplat::SecureStore& store);

    QCoro::Task<std::optional<QString>> codiceDiRecupero();
    // Stores `codice` as current; a different current code moves to the end of the previous
    // codes, once.
    QCoro::Task<> scriviCodiceDiRecupero(QString codice);
    // The previous codes in the order they were added; empty when absent or unreadable.
    QCoro::Task<QStringList> codiciDiPrima();
    // Merges the non-empty codes other than the current one; writes only when that adds any.
    QCoro::Task<> aggiungiCodiciDiPrima(QStringList codici);

private:
    QCoro::Task<> scriviCodiciDiPrima(QStringList codici);

    velplat::SecureStore& m_store;
};

} // namespace vl
