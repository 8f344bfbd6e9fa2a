#pragma once
// XChaCha20-Poly1305 (IETF construction with 24-byte nonces), from libsodium. Keys are 32
// bytes, nonces 24 bytes, tags 16 bytes; other lengths are a CryptoInputError, a wrong tag a
// CryptoAuthError.

#include "platform/crypto/aead_sealed.h"

#include <QByteArray>
#include <QByteArrayView>

namespace velplat {

inline constexpr qsizetype kXChaCha20Poly1305KeyLength = 32;
inline constexpr qsizetype kXChaCha20Poly1305NonceLength = 24;
inline constexpr qsizetype kXChaCha20Poly1305TagLength = 16;

AeadSealed xchacha20Poly1305Seal(QByteArrayView key, QByteArrayView nonce, QByteArrayView aad,
                                 QByteArrayView plaintext);
QByteArray xchacha20Poly1305Open(QByteArrayView key, QByteArrayView nonce, QByteArrayView aad,
                                 QByteArrayView ciphertext, QByteArrayView tag);

} // namespace velplat
