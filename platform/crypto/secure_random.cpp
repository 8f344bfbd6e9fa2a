#include "platform/crypto/secure_random.h"

#include "platform/crypto/crypto_error.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <climits>

namespace velplat {

namespace {

void fill(unsigned char* out, qsizetype count)
{
    if (count < 0 || count > INT_MAX)
        throw CryptoInputError("random: byte count out of range");
    if (count > 0 && RAND_bytes(out, static_cast<int>(count)) != 1)
        throw CryptoError("random: the system source failed");
}

} // namespace

QByteArray randomBytes(qsizetype count)
{
    if (count < 0)
        throw CryptoInputError("random: byte count out of range");
    QByteArray out(count, Qt::Uninitialized);
    fill(reinterpret_cast<unsigned char*>(out.data()), count);
    return out;
}

SecretBytes randomSecret(qsizetype count)
{
    if (count < 0)
        throw CryptoInputError("random: byte count out of range");
    SecretBytes out(count);
    fill(out.data(), count);
    return out;
}

bool constantTimeEquals(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    if (a.isEmpty())
        return true;
    return CRYPTO_memcmp(a.data(), b.data(), static_cast<size_t>(a.size())) == 0;
}

} // namespace velplat
