#include "platform/crypto/x25519_key_pair.h"

#include "platform/crypto/crypto_error.h"
#include "platform/crypto/openssl_pkey.h"
#include "platform/crypto/secure_random.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <memory>

namespace velplat {

namespace {

struct PkeyCtxFree {
    void operator()(EVP_PKEY_CTX* ctx) const { EVP_PKEY_CTX_free(ctx); }
};
using crypto_detail::Pkey;
using PkeyCtx = std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree>;

Pkey loadPrivateKey(const SecretBytes& raw)
{
    Pkey key(EVP_PKEY_new_raw_private_key(EVP_PKEY_X25519, nullptr, raw.data(), static_cast<size_t>(raw.size())));
    if (!key)
        throw CryptoError("x25519: cannot load the private key");
    return key;
}

} // namespace

X25519KeyPair X25519KeyPair::generate()
{
    const SecretBytes raw = randomSecret(kX25519KeyLength);
    return fromPrivateKey(raw.view());
}

X25519KeyPair X25519KeyPair::fromPrivateKey(QByteArrayView raw)
{
    if (raw.size() != kX25519KeyLength)
        throw CryptoInputError("x25519: private key must be 32 bytes");
    X25519KeyPair pair;
    pair.m_privateKey = SecretBytes::copyOf(raw);
    const Pkey key = loadPrivateKey(pair.m_privateKey);
    pair.m_publicKey = QByteArray(kX25519KeyLength, Qt::Uninitialized);
    size_t length = static_cast<size_t>(kX25519KeyLength);
    if (EVP_PKEY_get_raw_public_key(key.get(), reinterpret_cast<unsigned char*>(pair.m_publicKey.data()), &length) != 1
        || length != kX25519KeyLength)
        throw CryptoError("x25519: cannot compute the public key");
    return pair;
}

SecretBytes X25519KeyPair::sharedSecret(QByteArrayView peerPublicKey) const
{
    if (peerPublicKey.size() != kX25519KeyLength)
        throw CryptoInputError("x25519: public key must be 32 bytes");
    const Pkey own = loadPrivateKey(m_privateKey);
    const Pkey peer(EVP_PKEY_new_raw_public_key(EVP_PKEY_X25519, nullptr,
                                                reinterpret_cast<const unsigned char*>(peerPublicKey.data()),
                                                static_cast<size_t>(peerPublicKey.size())));
    if (!peer)
        throw CryptoInputError("x25519: public key does not load");
    PkeyCtx ctx(EVP_PKEY_CTX_new(own.get(), nullptr));
    if (!ctx || EVP_PKEY_derive_init(ctx.get()) != 1 || EVP_PKEY_derive_set_peer(ctx.get(), peer.get()) != 1)
        throw CryptoError("x25519: agreement setup failed");
    SecretBytes secret(kX25519KeyLength);
    size_t length = static_cast<size_t>(kX25519KeyLength);
    // OpenSSL refuses an all-zero result itself; the explicit check keeps that promise
    // whatever the library version does.
    if (EVP_PKEY_derive(ctx.get(), secret.data(), &length) != 1 || length != kX25519KeyLength)
        throw CryptoInputError("x25519: the peer key gives no usable shared secret");
    unsigned char any = 0;
    for (qsizetype i = 0; i < secret.size(); ++i)
        any |= secret.data()[i];
    if (any == 0)
        throw CryptoInputError("x25519: the peer key gives no usable shared secret");
    return secret;
}

} // namespace velplat
