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
// Chunked formats store each ciphertext followed by its tag: these work on that layout without
// joining or splitting a chunk. The seal writes plaintext.size() + 16 bytes (ciphertext, then
// tag) at `out`, which may be plaintext.data() itself. The open turns `sealed` (ciphertext +
// tag) into the plaintext in its own buffer; on a CryptoAuthError it leaves it empty.
void xchacha20Poly1305SealInto(QByteArrayView key, QByteArrayView nonce, QByteArrayView aad, QByteArrayView plaintext,
                               char* out);
void xchacha20Poly1305OpenInPlace(QByteArrayView key, QByteArrayView nonce, QByteArrayView aad, QByteArray& sealed);

} // namespace velplat
