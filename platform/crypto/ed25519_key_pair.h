#pragma once
// Ed25519 (RFC 8032, pure, no context) with raw 32-byte keys and 64-byte signatures.

#include "platform/crypto/secret_bytes.h"

#include <QByteArray>
#include <QByteArrayView>

namespace velplat {

inline constexpr qsizetype kEd25519SeedLength = 32;
inline constexpr qsizetype kEd25519PublicKeyLength = 32;
inline constexpr qsizetype kEd25519SignatureLength = 64;

class Ed25519KeyPair {
public:
    // A fresh pair from the secure random source.
    static Ed25519KeyPair generate();
    // The pair of a 32-byte private seed (CryptoInputError for another length).
    static Ed25519KeyPair fromSeed(QByteArrayView seed);

    const SecretBytes& seed() const { return m_seed; }
    const QByteArray& publicKey() const { return m_publicKey; }
    QByteArray sign(QByteArrayView message) const;

private:
    Ed25519KeyPair() = default;

    SecretBytes m_seed;
    QByteArray m_publicKey;
};

// Whether `signature` is a valid signature of `message` by `publicKey`. Malformed input (wrong
// lengths, a key or signature that does not decode, a non-canonical S) is simply false.
bool ed25519Verify(QByteArrayView publicKey, QByteArrayView message, QByteArrayView signature);

} // namespace velplat
