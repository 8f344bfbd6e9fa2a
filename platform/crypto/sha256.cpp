#include "platform/crypto/sha256.h"

#include "platform/crypto/crypto_error.h"

#include <openssl/evp.h>

namespace velplat {

void Sha256::Free::operator()(evp_md_ctx_st* ctx) const
{
    EVP_MD_CTX_free(ctx);
}

Sha256::Sha256()
    : m_ctx(EVP_MD_CTX_new())
{
    if (!m_ctx || EVP_DigestInit_ex(m_ctx.get(), EVP_sha256(), nullptr) != 1)
        throw CryptoError("sha256: init failed");
}

Sha256::~Sha256() = default;

void Sha256::update(QByteArrayView data)
{
    if (!m_ctx)
        throw CryptoError("sha256: already finished");
    if (!data.isEmpty() && EVP_DigestUpdate(m_ctx.get(), data.data(), static_cast<size_t>(data.size())) != 1)
        throw CryptoError("sha256: update failed");
}

QByteArray Sha256::finish()
{
    if (!m_ctx)
        throw CryptoError("sha256: already finished");
    QByteArray out(32, Qt::Uninitialized);
    unsigned int length = 0;
    const int ok = EVP_DigestFinal_ex(m_ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &length);
    m_ctx.reset();
    if (ok != 1 || length != 32)
        throw CryptoError("sha256: final failed");
    return out;
}

QByteArray sha256(QByteArrayView data)
{
    Sha256 hash;
    hash.update(data);
    return hash.finish();
}

} // namespace velplat
