#include "platform/crypto/ed25519_key_pair.h"

#include "platform/crypto/byte_pointer.h"
#include "platform/crypto/crypto_error.h"
#include "platform/crypto/openssl_pkey.h"
#include "platform/crypto/secure_random.h"

#include <openssl/evp.h>

#include <memory>

namespace velplat {

namespace {

struct MdCtxFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;

using crypto_detail::bytes;
using crypto_detail::Pkey;

Pkey privateKey(const SecretBytes& seed)
{
    Pkey key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, seed.data(), static_cast<size_t>(seed.size())));
    if (!key)
        throw CryptoError("ed25519: cannot load the private key");
    return key;
}

} // namespace

Ed25519KeyPair Ed25519KeyPair::generate()
{
    const SecretBytes seed = randomSecret(kEd25519SeedLength);
    return fromSeed(seed.view());
}

Ed25519KeyPair Ed25519KeyPair::fromSeed(QByteArrayView seed)
{
    if (seed.size() != kEd25519SeedLength)
        throw CryptoInputError("ed25519: private seed must be 32 bytes");
    Ed25519KeyPair pair;
    pair.m_seed = SecretBytes::copyOf(seed);
    const Pkey key = privateKey(pair.m_seed);
    pair.m_publicKey = QByteArray(kEd25519PublicKeyLength, Qt::Uninitialized);
    size_t length = static_cast<size_t>(kEd25519PublicKeyLength);
    if (EVP_PKEY_get_raw_public_key(key.get(), reinterpret_cast<unsigned char*>(pair.m_publicKey.data()), &length) != 1
        || length != kEd25519PublicKeyLength)
        throw CryptoError("ed25519: cannot compute the public key");
    return pair;
}

QByteArray Ed25519KeyPair::sign(QByteArrayView message) const
{
    const Pkey key = privateKey(m_seed);
    MdCtx ctx(EVP_MD_CTX_new());
    QByteArray signature(kEd25519SignatureLength, Qt::Uninitialized);
    size_t length = static_cast<size_t>(kEd25519SignatureLength);
    static const unsigned char empty = 0;
    const unsigned char* data = message.isEmpty() ? &empty : bytes(message);
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1
        || EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &length, data,
                          static_cast<size_t>(message.size()))
            != 1
        || length != kEd25519SignatureLength)
        throw CryptoError("ed25519: signing failed");
    return signature;
}

bool ed25519Verify(QByteArrayView publicKey, QByteArrayView message, QByteArrayView signature)
{
    if (publicKey.size() != kEd25519PublicKeyLength || signature.size() != kEd25519SignatureLength)
        return false;
    const Pkey key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, bytes(publicKey),
                                               static_cast<size_t>(publicKey.size())));
    if (!key)
        return false;
    MdCtx ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    static const unsigned char empty = 0;
    const unsigned char* data = message.isEmpty() ? &empty : bytes(message);
    return EVP_DigestVerify(ctx.get(), bytes(signature), static_cast<size_t>(signature.size()), data,
                            static_cast<size_t>(message.size()))
        == 1;
}

} // namespace velplat
