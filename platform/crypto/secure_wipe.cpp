#include "platform/crypto/secure_wipe.h"

#include <openssl/crypto.h>

namespace velplat {

void secureWipe(QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    if (!bytes.isDetached()) {
        bytes.fill('\0');
        return;
    }
    OPENSSL_cleanse(bytes.data(), static_cast<size_t>(bytes.size()));
}

} // namespace velplat
