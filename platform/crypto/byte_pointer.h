#pragma once
// The unsigned byte pointer that OpenSSL and libsodium take, for a view of our bytes.

#include <QByteArrayView>

namespace velplat::crypto_detail {

inline const unsigned char* bytes(QByteArrayView view)
{
    return reinterpret_cast<const unsigned char*>(view.data());
}

} // namespace velplat::crypto_detail
