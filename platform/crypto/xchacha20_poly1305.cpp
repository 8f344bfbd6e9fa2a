#include "platform/crypto/xchacha20_poly1305.h"

#include "platform/crypto/byte_pointer.h"
#include "platform/crypto/crypto_error.h"

#include <sodium.h>

namespace velplat {

namespace {

using crypto_detail::bytes;

void ensureSodium()
{
    static const int status = sodium_init();
    if (status < 0)
        throw CryptoError("xchacha20-poly1305: libsodium failed to start");
}

void checkXChaChaSizes(QByteArrayView key, QByteArrayView nonce)
{
    if (key.size() != kXChaCha20Poly1305KeyLength)
        throw CryptoInputError("xchacha20-poly1305: key must be 32 bytes");
    if (nonce.size() != kXChaCha20Poly1305NonceLength)
        throw CryptoInputError("xchacha20-poly1305: nonce must be 24 bytes");
}

} // namespace

AeadSealed xchacha20Poly1305Seal(QByteArrayView key, QByteArrayView nonce, QByteArrayView aad,
                                 QByteArrayView plaintext)
{
    ensureSodium();
    checkXChaChaSizes(key, nonce);
    AeadSealed sealed;
    sealed.ciphertext = QByteArray(plaintext.size(), Qt::Uninitialized);
    sealed.tag = QByteArray(kXChaCha20Poly1305TagLength, Qt::Uninitialized);
    unsigned long long tagLength = 0;
    if (crypto_aead_xchacha20poly1305_ietf_encrypt_detached(
            reinterpret_cast<unsigned char*>(sealed.ciphertext.data()),
            reinterpret_cast<unsigned char*>(sealed.tag.data()), &tagLength, bytes(plaintext),
            static_cast<unsigned long long>(plaintext.size()), bytes(aad), static_cast<unsigned long long>(aad.size()),
            nullptr, bytes(nonce), bytes(key))
            != 0
        || tagLength != kXChaCha20Poly1305TagLength)
        throw CryptoError("xchacha20-poly1305: encryption failed");
    return sealed;
}

QByteArray xchacha20Poly1305Open(QByteArrayView key, QByteArrayView nonce, QByteArrayView aad,
                                 QByteArrayView ciphertext, QByteArrayView tag)
{
    ensureSodium();
    checkXChaChaSizes(key, nonce);
    if (tag.size() != kXChaCha20Poly1305TagLength)
        throw CryptoInputError("xchacha20-poly1305: tag must be 16 bytes");
    QByteArray plaintext(ciphertext.size(), Qt::Uninitialized);
    // libsodium checks the tag before it writes any plaintext.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt_detached(
            reinterpret_cast<unsigned char*>(plaintext.data()), nullptr, bytes(ciphertext),
            static_cast<unsigned long long>(ciphertext.size()), bytes(tag), bytes(aad),
            static_cast<unsigned long long>(aad.size()), bytes(nonce), bytes(key))
        != 0)
        throw CryptoAuthError("xchacha20-poly1305: authentication failed");
    return plaintext;
}

void xchacha20Poly1305SealInto(QByteArrayView key, QByteArrayView nonce, QByteArrayView aad, QByteArrayView plaintext,
                               char* out)
{
    ensureSodium();
    checkXChaChaSizes(key, nonce);
    auto* cipher = reinterpret_cast<unsigned char*>(out);
    unsigned long long tagLength = 0;
    // libsodium allows the ciphertext to overwrite the plaintext it comes from.
    if (crypto_aead_xchacha20poly1305_ietf_encrypt_detached(
            cipher, cipher + plaintext.size(), &tagLength, bytes(plaintext),
            static_cast<unsigned long long>(plaintext.size()), bytes(aad), static_cast<unsigned long long>(aad.size()),
            nullptr, bytes(nonce), bytes(key))
            != 0
        || tagLength != kXChaCha20Poly1305TagLength)
        throw CryptoError("xchacha20-poly1305: encryption failed");
}

void xchacha20Poly1305OpenInPlace(QByteArrayView key, QByteArrayView nonce, QByteArrayView aad, QByteArray& sealed)
{
    ensureSodium();
    checkXChaChaSizes(key, nonce);
    if (sealed.size() < kXChaCha20Poly1305TagLength)
        throw CryptoInputError("xchacha20-poly1305: sealed text shorter than its tag");
    const qsizetype length = sealed.size() - kXChaCha20Poly1305TagLength;
    auto* data = reinterpret_cast<unsigned char*>(sealed.data());
    // The tag is checked before any byte is decrypted, and the text is decrypted where it lies.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt_detached(data, nullptr, data, static_cast<unsigned long long>(length),
                                                            data + length, bytes(aad),
                                                            static_cast<unsigned long long>(aad.size()), bytes(nonce),
                                                            bytes(key))
        != 0) {
        sealed.clear();
        throw CryptoAuthError("xchacha20-poly1305: authentication failed");
    }
    sealed.truncate(length);
}

} // namespace velplat
