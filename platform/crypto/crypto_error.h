#pragma once
// Failures of the crypto layer. Messages name the operation and the problem, never key bytes.

#include <stdexcept>

namespace velplat {

// Any failure of a primitive; also what an unexpected library failure throws.
class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The caller passed something the primitive does not take: a key, nonce, tag or output of an
// unsupported length, or a peer key that gives no usable shared secret.
class CryptoInputError : public CryptoError {
public:
    using CryptoError::CryptoError;
};

// Authenticated decryption refused the data: the tag does not match key, nonce, associated
// data and ciphertext.
class CryptoAuthError : public CryptoError {
public:
    using CryptoError::CryptoError;
};

} // namespace velplat
