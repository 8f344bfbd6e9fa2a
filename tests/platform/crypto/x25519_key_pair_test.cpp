#include "platform/crypto/crypto_error.h"
#include "platform/crypto/x25519_key_pair.h"
#include "tests/platform/crypto/wycheproof_vectors.h"

#include <gtest/gtest.h>

namespace x25519_key_pair_test {

using namespace velplat;
using veltest::caseName;
using veltest::hex;

// Every case gives exactly the expected shared secret, except those whose secret is all
// zeros (low-order peer keys), which the layer refuses on purpose.
TEST(X25519Test, EveryWycheproofCase)
{
    const auto file = veltest::wycheproof(QStringLiteral("x25519_test.json"));
    int ran = 0, computed = 0, refused = 0;
    const QByteArray zeros(32, '\0');
    for (const auto& group : file["testGroups"]) {
        for (const auto& test : group["tests"]) {
            ++ran;
            SCOPED_TRACE(caseName(test));
            const X25519KeyPair pair = X25519KeyPair::fromPrivateKey(hex(test["private"]));
            const QByteArray shared = hex(test["shared"]);
            if (shared == zeros) {
                ++refused;
                EXPECT_THROW(pair.sharedSecret(hex(test["public"])), CryptoInputError);
            } else {
                ++computed;
                EXPECT_EQ(pair.sharedSecret(hex(test["public"])).view().toByteArray().toHex(), shared.toHex());
            }
        }
    }
    EXPECT_EQ(ran, file["numberOfTests"].get<int>());
    EXPECT_EQ(refused, 31);
    EXPECT_EQ(computed + refused, ran);
}

// RFC 7748 section 6.1: Alice's and Bob's keys and their shared secret.
TEST(X25519Test, Rfc7748DiffieHellman)
{
    const X25519KeyPair alice =
        X25519KeyPair::fromPrivateKey(hex("77076d0a7318a57d3c16c17251b26645df4c2f87ebc0992ab177fba51db92c2a"));
    const X25519KeyPair bob =
        X25519KeyPair::fromPrivateKey(hex("5dab087e624a8a4b79e17f8b83800ee66f3bb1292618b6fd1c2f8b27ff88e0eb"));
    EXPECT_EQ(alice.publicKey().toHex(), QByteArray("8520f0098930a754748b7ddcb43ef75a0dbf3a0d26381af4eba4a98eaa9b4e6a"));
    EXPECT_EQ(bob.publicKey().toHex(), QByteArray("de9edb7d7b7dc1b4d35b61c2ece435373f8343c85b78674dadfc7e146f882b4f"));
    const QByteArray expected("4a5d9d5ba4ce2de1728e3bf480350f25e07e21c947d19e3376f09b3c1e161742");
    EXPECT_EQ(alice.sharedSecret(bob.publicKey()).view().toByteArray().toHex(), expected);
    EXPECT_EQ(bob.sharedSecret(alice.publicKey()).view().toByteArray().toHex(), expected);
}

TEST(X25519Test, GeneratedPairsAgreeAndBadLengthsAreRefused)
{
    const X25519KeyPair a = X25519KeyPair::generate();
    const X25519KeyPair b = X25519KeyPair::generate();
    EXPECT_TRUE(a.sharedSecret(b.publicKey()) == b.sharedSecret(a.publicKey()));
    EXPECT_NE(a.publicKey(), b.publicKey());
    EXPECT_THROW(a.sharedSecret(b.publicKey().left(31)), CryptoInputError);
    EXPECT_THROW(X25519KeyPair::fromPrivateKey(QByteArray(33, 'p')), CryptoInputError);
}

} // namespace x25519_key_pair_test
