#pragma once
// An OpenSSL key owned by a smart pointer, freed however the function that made it returns.

#include <openssl/evp.h>

#include <memory>

namespace velplat::crypto_detail {

struct PkeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;

} // namespace velplat::crypto_detail
