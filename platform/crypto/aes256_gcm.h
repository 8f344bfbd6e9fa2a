#pragma once
// AES-256-GCM. Keys are 32 bytes; nonces 1 to 128 bytes (12 is the standard and the only
// length our formats use); tags are always 16 bytes. Anything else is a CryptoInputError.
// Opening with a wrong tag is a CryptoAuthError and gives no plaintext.

#include "platform/crypto/aead_sealed.h"

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

struct evp_cipher_ctx_st;

namespace velplat {

inline constexpr qsizetype kAes256GcmKeyLength = 32;
inline constexpr qsizetype kAes256GcmNonceLength = 12;
inline constexpr qsizetype kAes256GcmTagLength = 16;

AeadSealed aes256GcmSeal(QByteArrayView key, QByteArrayView nonce, QByteArrayView aad, QByteArrayView plaintext);
QByteArray aes256GcmOpen(QByteArrayView key, QByteArrayView nonce, QByteArrayView aad, QByteArrayView ciphertext,
                         QByteArrayView tag);
// Chunked formats store ciphertext and tag back to back: these work on that layout directly,
// so a chunk is never copied just to join or split the two. The seal answers ciphertext + tag;
// the open turns `sealed` (ciphertext + tag) into the plaintext in its own buffer, and on a
// CryptoAuthError leaves it empty.
QByteArray aes256GcmSealWithTag(QByteArrayView key, QByteArrayView nonce, QByteArrayView aad, QByteArrayView plaintext);
void aes256GcmOpenInPlace(QByteArrayView key, QByteArrayView nonce, QByteArrayView aad, QByteArray& sealed);

// Streaming use: the associated data is given whole at the start, the text in pieces.
class Aes256GcmEncryptor {
public:
    Aes256GcmEncryptor(QByteArrayView key, QByteArrayView nonce, QByteArrayView aad);
    ~Aes256GcmEncryptor();
    Aes256GcmEncryptor(const Aes256GcmEncryptor&) = delete;
    Aes256GcmEncryptor& operator=(const Aes256GcmEncryptor&) = delete;

    // The ciphertext of `plaintext` (same length).
    QByteArray update(QByteArrayView plaintext);
    // The tag; the object is then spent.
    QByteArray finish();

private:
    friend QByteArray aes256GcmSealWithTag(QByteArrayView, QByteArrayView, QByteArrayView, QByteArrayView);
    struct Free {
        void operator()(evp_cipher_ctx_st* ctx) const;
    };
    std::unique_ptr<evp_cipher_ctx_st, Free> m_ctx;
};

// Streaming decryption. The plaintext handed out by update() is unauthenticated until
// finish() has accepted the tag: callers keep it provisional until then.
class Aes256GcmDecryptor {
public:
    Aes256GcmDecryptor(QByteArrayView key, QByteArrayView nonce, QByteArrayView aad);
    ~Aes256GcmDecryptor();
    Aes256GcmDecryptor(const Aes256GcmDecryptor&) = delete;
    Aes256GcmDecryptor& operator=(const Aes256GcmDecryptor&) = delete;

    QByteArray update(QByteArrayView ciphertext);
    // Throws CryptoAuthError when the tag does not verify; the object is then spent.
    void finish(QByteArrayView tag);

private:
    friend void aes256GcmOpenInPlace(QByteArrayView, QByteArrayView, QByteArrayView, QByteArray&);
    struct Free {
        void operator()(evp_cipher_ctx_st* ctx) const;
    };
    std::unique_ptr<evp_cipher_ctx_st, Free> m_ctx;
};

} // namespace velplat
