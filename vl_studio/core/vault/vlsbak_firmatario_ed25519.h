#pragma once
// The signer of snapshot headers: one Ed25519 seed per device install. Readers never need the
// seed; they verify with the public key carried in the header.

#include "platform/crypto/secret_bytes.h"
#include "vl_studio/core/vault/vlsbak_codice.h"

#include <QByteArray>

#include <qcoro/qcorotask.h>

#include <memory>

namespace velplat {
class Ed25519KeyPair;
}

namespace vl {

class VlsbakFirmatarioEd25519 {
public:
    // A signer over 32 fresh random bytes.
    static VlsbakFirmatarioEd25519 nuova(const VlsbakCasuale& casuale = vlsbakCasualeDiSistema());
    // A signer over a stored seed; "CAMPO" for a seed of any length but 32.
    static VlsbakFirmatarioEd25519 daSeme(velplat::SecretBytes seme);

    const velplat::SecretBytes& seme() const { return m_seme; }
    // The 64-byte signature of `byte`.
    QCoro::Task<QByteArray> firma(QByteArray byte) const;
    // The 32-byte public key.
    QCoro::Task<QByteArray> chiavePubblica() const;

private:
    explicit VlsbakFirmatarioEd25519(velplat::SecretBytes seme);
    const velplat::Ed25519KeyPair& coppia() const;

    velplat::SecretBytes m_seme;
    // Made on first use and kept; shared by copies of this signer.
    std::shared_ptr<std::shared_ptr<const velplat::Ed25519KeyPair>> m_coppia;
};

} // namespace vl
