#include "platform/crypto/aes256_gcm.h"

#include "platform/crypto/byte_pointer.h"
#include "platform/crypto/crypto_error.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <climits>
#include <cstring>

namespace velplat {

namespace {

// The longest IV OpenSSL's GCM takes.
constexpr qsizetype kMaxNonceLength = 128;

using crypto_detail::bytes;

void checkGcmSizes(QByteArrayView key, QByteArrayView nonce)
{
    if (key.size() != kAes256GcmKeyLength)
        throw CryptoInputError("aes-256-gcm: key must be 32 bytes");
    if (nonce.size() < 1 || nonce.size() > kMaxNonceLength)
        throw CryptoInputError("aes-256-gcm: nonce must be 1 to 128 bytes");
}

void checkLength(QByteArrayView data)
{
    if (data.size() > INT_MAX)
        throw CryptoInputError("aes-256-gcm: piece too large");
}

EVP_CIPHER_CTX* start(QByteArrayView key, QByteArrayView nonce, QByteArrayView aad, bool encrypt)
{
    checkGcmSizes(key, nonce);
    checkLength(aad);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    if (!ctx)
        throw CryptoError("aes-256-gcm: out of memory");
    const int enc = encrypt ? 1 : 0;
    int unused = 0;
    const bool ok = EVP_CipherInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr, enc) == 1
        && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(nonce.size()), nullptr) == 1
        && EVP_CipherInit_ex(ctx, nullptr, nullptr, bytes(key), bytes(nonce), enc) == 1
        && (aad.isEmpty() || EVP_CipherUpdate(ctx, nullptr, &unused, bytes(aad), static_cast<int>(aad.size())) == 1);
    if (!ok) {
        EVP_CIPHER_CTX_free(ctx);
        throw CryptoError("aes-256-gcm: init failed");
    }
    return ctx;
}

// `out` has room for input.size() bytes; it may be the input itself.
void processInto(EVP_CIPHER_CTX* ctx, QByteArrayView input, char* out)
{
    if (!ctx)
        throw CryptoError("aes-256-gcm: already finished");
    checkLength(input);
    if (input.isEmpty())
        return;
    int written = 0;
    if (EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(out), &written, bytes(input),
                         static_cast<int>(input.size()))
            != 1
        || written != input.size())
        throw CryptoError("aes-256-gcm: update failed");
}

QByteArray process(EVP_CIPHER_CTX* ctx, QByteArrayView input)
{
    QByteArray out(input.size(), Qt::Uninitialized);
    processInto(ctx, input, out.data());
    return out;
}

} // namespace

void Aes256GcmEncryptor::Free::operator()(evp_cipher_ctx_st* ctx) const
{
    EVP_CIPHER_CTX_free(ctx);
}

void Aes256GcmDecryptor::Free::operator()(evp_cipher_ctx_st* ctx) const
{
    EVP_CIPHER_CTX_free(ctx);
}

Aes256GcmEncryptor::Aes256GcmEncryptor(QByteArrayView key, QByteArrayView nonce, QByteArrayView aad)
    : m_ctx(start(key, nonce, aad, true))
{
}

Aes256GcmEncryptor::~Aes256GcmEncryptor() = default;

QByteArray Aes256GcmEncryptor::update(QByteArrayView plaintext)
{
    return process(m_ctx.get(), plaintext);
}

QByteArray Aes256GcmEncryptor::finish()
{
    if (!m_ctx)
        throw CryptoError("aes-256-gcm: already finished");
    unsigned char last[16];
    int written = 0;
    QByteArray tag(kAes256GcmTagLength, Qt::Uninitialized);
    const bool ok = EVP_EncryptFinal_ex(m_ctx.get(), last, &written) == 1
        && EVP_CIPHER_CTX_ctrl(m_ctx.get(), EVP_CTRL_GCM_GET_TAG, kAes256GcmTagLength, tag.data()) == 1;
    m_ctx.reset();
    if (!ok)
        throw CryptoError("aes-256-gcm: final failed");
    return tag;
}

Aes256GcmDecryptor::Aes256GcmDecryptor(QByteArrayView key, QByteArrayView nonce, QByteArrayView aad)
    : m_ctx(start(key, nonce, aad, false))
{
}

Aes256GcmDecryptor::~Aes256GcmDecryptor() = default;

QByteArray Aes256GcmDecryptor::update(QByteArrayView ciphertext)
{
    return process(m_ctx.get(), ciphertext);
}

void Aes256GcmDecryptor::finish(QByteArrayView tag)
{
    if (!m_ctx)
        throw CryptoError("aes-256-gcm: already finished");
    if (tag.size() != kAes256GcmTagLength) {
        m_ctx.reset();
        throw CryptoInputError("aes-256-gcm: tag must be 16 bytes");
    }
    QByteArray copy = tag.toByteArray();
    unsigned char last[16];
    int written = 0;
    const bool tagSet = EVP_CIPHER_CTX_ctrl(m_ctx.get(), EVP_CTRL_GCM_SET_TAG, kAes256GcmTagLength, copy.data()) == 1;
    const bool verified = tagSet && EVP_DecryptFinal_ex(m_ctx.get(), last, &written) == 1;
    m_ctx.reset();
    if (!tagSet)
        throw CryptoError("aes-256-gcm: final failed");
    if (!verified)
        throw CryptoAuthError("aes-256-gcm: authentication failed");
}

AeadSealed aes256GcmSeal(QByteArrayView key, QByteArrayView nonce, QByteArrayView aad, QByteArrayView plaintext)
{
    Aes256GcmEncryptor encryptor(key, nonce, aad);
    AeadSealed sealed;
    sealed.ciphertext = encryptor.update(plaintext);
    sealed.tag = encryptor.finish();
    return sealed;
}

QByteArray aes256GcmSealWithTag(QByteArrayView key, QByteArrayView nonce, QByteArrayView aad, QByteArrayView plaintext)
{
    Aes256GcmEncryptor encryptor(key, nonce, aad);
    QByteArray sealed(plaintext.size() + kAes256GcmTagLength, Qt::Uninitialized);
    processInto(encryptor.m_ctx.get(), plaintext, sealed.data());
    const QByteArray tag = encryptor.finish();
    std::memcpy(sealed.data() + plaintext.size(), tag.constData(), size_t(kAes256GcmTagLength));
    return sealed;
}

void aes256GcmOpenInPlace(QByteArrayView key, QByteArrayView nonce, QByteArrayView aad, QByteArray& sealed)
{
    if (sealed.size() < kAes256GcmTagLength)
        throw CryptoInputError("aes-256-gcm: sealed text shorter than its tag");
    const qsizetype length = sealed.size() - kAes256GcmTagLength;
    char* data = sealed.data();
    const QByteArray tag(data + length, kAes256GcmTagLength);
    Aes256GcmDecryptor decryptor(key, nonce, aad);
    try {
        processInto(decryptor.m_ctx.get(), QByteArrayView(data, length), data);
        decryptor.finish(tag);
    } catch (...) {
        // Unauthenticated plaintext never leaves this function.
        OPENSSL_cleanse(data, static_cast<size_t>(sealed.size()));
        sealed.clear();
        throw;
    }
    sealed.truncate(length);
}

QByteArray aes256GcmOpen(QByteArrayView key, QByteArrayView nonce, QByteArrayView aad, QByteArrayView ciphertext,
                         QByteArrayView tag)
{
    if (tag.size() != kAes256GcmTagLength)
        throw CryptoInputError("aes-256-gcm: tag must be 16 bytes");
    Aes256GcmDecryptor decryptor(key, nonce, aad);
    QByteArray plaintext = decryptor.update(ciphertext);
    try {
        decryptor.finish(tag);
    } catch (...) {
        // Unauthenticated plaintext never leaves this function.
        if (!plaintext.isEmpty())
            OPENSSL_cleanse(plaintext.data(), static_cast<size_t>(plaintext.size()));
        throw;
    }
    return plaintext;
}

} // namespace velplat
