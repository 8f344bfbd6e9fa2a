#include "platform/crypto/hmac_sha256.h"

#include "platform/crypto/crypto_error.h"
#include "platform/crypto/secure_random.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

namespace velplat {

namespace {

EVP_MAC* hmacAlgorithm()
{
    // Fetched once; the provider keeps it for the process' lifetime.
    static EVP_MAC* mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    if (!mac)
        throw CryptoError("hmac-sha256: HMAC not available");
    return mac;
}

} // namespace

void HmacSha256::Free::operator()(evp_mac_ctx_st* ctx) const
{
    EVP_MAC_CTX_free(ctx);
}

HmacSha256::HmacSha256(QByteArrayView key)
    : m_ctx(EVP_MAC_CTX_new(hmacAlgorithm()))
{
    if (!m_ctx)
        throw CryptoError("hmac-sha256: init failed");
    char digest[] = "SHA256";
    const OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_end(),
    };
    // An empty key is legal for HMAC; OpenSSL wants a non-null pointer for it.
    static const unsigned char empty = 0;
    const auto* keyData = key.isEmpty() ? &empty : reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_MAC_init(m_ctx.get(), keyData, static_cast<size_t>(key.size()), params) != 1)
        throw CryptoError("hmac-sha256: init failed");
}

HmacSha256::~HmacSha256() = default;

void HmacSha256::update(QByteArrayView data)
{
    if (!m_ctx)
        throw CryptoError("hmac-sha256: already finished");
    if (!data.isEmpty()
        && EVP_MAC_update(m_ctx.get(), reinterpret_cast<const unsigned char*>(data.data()), static_cast<size_t>(data.size())) != 1)
        throw CryptoError("hmac-sha256: update failed");
}

QByteArray HmacSha256::finish()
{
    if (!m_ctx)
        throw CryptoError("hmac-sha256: already finished");
    QByteArray out(32, Qt::Uninitialized);
    size_t length = 0;
    const int ok = EVP_MAC_final(m_ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &length, 32);
    m_ctx.reset();
    if (ok != 1 || length != 32)
        throw CryptoError("hmac-sha256: final failed");
    return out;
}

QByteArray hmacSha256(QByteArrayView key, QByteArrayView data)
{
    HmacSha256 mac(key);
    mac.update(data);
    return mac.finish();
}

bool hmacSha256Verify(QByteArrayView key, QByteArrayView data, QByteArrayView tag)
{
    if (tag.size() < 16 || tag.size() > 32)
        return false;
    const QByteArray full = hmacSha256(key, data);
    return constantTimeEquals(QByteArrayView(full).first(tag.size()), tag);
}

} // namespace velplat
