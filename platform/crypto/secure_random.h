#pragma once
// The system's secure random source, and comparison that takes the same time whatever the
// position of the first difference (for tags and MACs).

#include "platform/crypto/secret_bytes.h"

#include <QByteArray>
#include <QByteArrayView>

namespace velplat {

// `count` bytes from the operating system's CSPRNG; throws CryptoError if it fails.
QByteArray randomBytes(qsizetype count);
// The same, for key material.
SecretBytes randomSecret(qsizetype count);

// False when the sizes differ; otherwise compares every byte without stopping early.
bool constantTimeEquals(QByteArrayView a, QByteArrayView b);

} // namespace velplat
