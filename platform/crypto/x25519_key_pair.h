#pragma once
// X25519 (RFC 7748) with raw 32-byte keys. A peer key that yields the all-zero shared secret
// (a low-order point) is refused with CryptoInputError, so no caller can derive keys from it.

#include "platform/crypto/secret_bytes.h"

#include <QByteArray>
#include <QByteArrayView>

namespace velplat {

inline constexpr qsizetype kX25519KeyLength = 32;

class X25519KeyPair {
public:
    static X25519KeyPair generate();
    // The pair of a 32-byte private key (clamped as RFC 7748 says when used).
    static X25519KeyPair fromPrivateKey(QByteArrayView privateKey);

    const SecretBytes& privateKey() const { return m_privateKey; }
    const QByteArray& publicKey() const { return m_publicKey; }
    // The 32-byte shared secret with a peer's raw public key.
    SecretBytes sharedSecret(QByteArrayView peerPublicKey) const;

private:
    X25519KeyPair() = default;

    SecretBytes m_privateKey;
    QByteArray m_publicKey;
};

} // namespace velplat
