#pragma once
// The two keys of the local store, derived each run from the master key ("chiave madre") kept
// in the secure store slot it shares with the media cache.

#include "platform/crypto/secret_bytes.h"
#include "platform/securestore/secure_store.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace vl {

class CaricoCondiviso;

// Secure-store slot of the master key (base64 of 32 bytes).
inline const QString kChiaveMadreDeposito = QStringLiteral("mfy_urnbr_jnfwk_gym_b2");

struct ChiaviDeposito {
    // HMAC key that turns identifiers into opaque row ids.
    velplat::SecretBytes chiaveNomi;
    // AES-256-GCM key of the rows, and the source of the key id.
    velplat::SecretBytes chiaveValori;

    // Never prints the keys.
    QString toString() const { return QStringLiteral("ChiaviDeposito(non stampabili)"); }
};

// The store's slot in the secure store; failures become SecureKeyUnavailableException
// ("read_failed: ..." / "write_failed: ...").
class ScrignoDiSistemaDeposito {
public:
    // `scrigno` must outlive this accessor.
    explicit ScrignoDiSistemaDeposito(velplat::SecureStore& scrigno);
    // Nothing when the slot is empty.
    QCoro::Task<std::optional<QString>> leggi();
    QCoro::Task<> scrivi(QString valore);

private:
    velplat::SecureStore& m_scrigno;
};

class PortachiaviDeposito {
public:
    explicit PortachiaviDeposito(ScrignoDiSistemaDeposito scrigno);
    ~PortachiaviDeposito();

    // The keys. Concurrent first calls share one load; a failed load is forgotten so the next
    // call starts anew, and its failure (DepositoChiuso scrignoAssente / chiaveMalformata)
    // reaches every caller that waited on it. The holder must outlive the calls.
    QCoro::Task<ChiaviDeposito> chiavi();

private:
    QCoro::Task<ChiaviDeposito> carica();
    QCoro::Task<velplat::SecretBytes> madre();

    ScrignoDiSistemaDeposito m_scrigno;
    std::optional<ChiaviDeposito> m_chiavi;
    std::shared_ptr<CaricoCondiviso> m_inCorso;
};

} // namespace vl
