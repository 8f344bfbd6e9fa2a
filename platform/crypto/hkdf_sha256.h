#pragma once
// HKDF-SHA256 (RFC 5869), extract and expand in one call.

#include "platform/crypto/secret_bytes.h"

#include <QByteArrayView>

namespace velplat {

// The largest output HKDF-SHA256 can give: 255 blocks of 32 bytes.
inline constexpr qsizetype kHkdfSha256MaxLength = 255 * 32;

// `length` bytes (0 to kHkdfSha256MaxLength, else CryptoInputError) derived from the input
// keying material, salt (empty means the RFC's zero salt) and info.
SecretBytes hkdfSha256(QByteArrayView ikm, QByteArrayView salt, QByteArrayView info, qsizetype length);

} // namespace velplat
