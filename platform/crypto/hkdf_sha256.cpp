#include "platform/crypto/hkdf_sha256.h"

#include "platform/crypto/crypto_error.h"
#include "platform/crypto/hmac_sha256.h"

#include <openssl/crypto.h>

#include <cstring>

namespace velplat {

// Written over HMAC rather than OpenSSL's KDF so that empty inputs and a zero-length output
// behave exactly as RFC 5869 says on every OpenSSL 3 release.
SecretBytes hkdfSha256(QByteArrayView ikm, QByteArrayView salt, QByteArrayView info, qsizetype length)
{
    if (length < 0 || length > kHkdfSha256MaxLength)
        throw CryptoInputError("hkdf-sha256: output length must be 0 to 8160 bytes");
    static const char zeroSalt[32] = {};
    const QByteArrayView extractKey = salt.isEmpty() ? QByteArrayView(zeroSalt, 32) : salt;
    QByteArray prk = hmacSha256(extractKey, ikm);

    SecretBytes out(length);
    QByteArray block;
    qsizetype written = 0;
    for (int counter = 1; written < length; ++counter) {
        HmacSha256 mac(prk);
        mac.update(block);
        mac.update(info);
        const char c = static_cast<char>(counter);
        mac.update(QByteArrayView(&c, 1));
        if (!block.isEmpty())
            OPENSSL_cleanse(block.data(), static_cast<size_t>(block.size()));
        block = mac.finish();
        const qsizetype take = std::min<qsizetype>(32, length - written);
        std::memcpy(out.data() + written, block.constData(), static_cast<size_t>(take));
        written += take;
    }
    if (!block.isEmpty())
        OPENSSL_cleanse(block.data(), static_cast<size_t>(block.size()));
    OPENSSL_cleanse(prk.data(), static_cast<size_t>(prk.size()));
    return out;
}

} // namespace velplat
