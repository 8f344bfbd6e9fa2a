#include "platform/crypto/crypto_error.h"
#include "platform/crypto/ed25519_key_pair.h"
#include "tests/platform/crypto/wycheproof_vectors.h"

#include <gtest/gtest.h>

namespace ed25519_key_pair_test {

using namespace velplat;
using veltest::caseName;
using veltest::hex;

// Every case: valid signatures verify; invalid ones (malleable S, bad encodings, truncated or
// padded signatures) do not.
TEST(Ed25519Test, EveryWycheproofCase)
{
    const auto file = veltest::wycheproof(QStringLiteral("ed25519_test.json"));
    int ran = 0, valid = 0, invalid = 0;
    for (const auto& group : file["testGroups"]) {
        const QByteArray publicKey = hex(group["publicKey"]["pk"]);
        for (const auto& test : group["tests"]) {
            ++ran;
            SCOPED_TRACE(caseName(test));
            const bool expected = test["result"] == "valid";
            (expected ? valid : invalid)++;
            EXPECT_EQ(ed25519Verify(publicKey, hex(test["msg"]), hex(test["sig"])), expected);
        }
    }
    EXPECT_EQ(ran, file["numberOfTests"].get<int>());
    EXPECT_EQ(valid + invalid, ran);
    EXPECT_GT(invalid, 60);
}

// RFC 8032 section 7.1, tests 1 to 3: the seed gives the public key and the signature.
TEST(Ed25519Test, Rfc8032Vectors)
{
    struct Case {
        const char *seed, *publicKey, *message, *signature;
    };
    const Case cases[] = {
        {"9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60",
         "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a", "",
         "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b46bd25bf5f0595bbe24655141438e7a100b"},
        {"4ccd089b28ff96da9db6c346ec114e0f5b8a319f35aba624da8cf6ed4fb8a6fb",
         "3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c", "72",
         "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da085ac1e43e15996e458f3613d0f11d8c387b2eaeb4302aeeb00d291612bb0c00"},
        {"c5aa8df43f9f837bedb7442f31dcb7b166d38535076f094b85ce3a2e0b4458f7",
         "fc51cd8e6218a1a38da47ed00230f0580816ed13ba3303ac5deb911548908025", "af82",
         "6291d657deec24024827e69c3abe01a30ce548a284743a445e3680d7db5ac3ac18ff9b538d16f290ae67f760984dc6594a7c15e9716ed28dc027beceea1ec40a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.publicKey);
        const Ed25519KeyPair pair = Ed25519KeyPair::fromSeed(hex(c.seed));
        EXPECT_EQ(pair.publicKey().toHex(), QByteArray(c.publicKey));
        EXPECT_EQ(pair.sign(hex(c.message)).toHex(), QByteArray(c.signature));
        EXPECT_TRUE(ed25519Verify(pair.publicKey(), hex(c.message), hex(c.signature)));
    }
}

TEST(Ed25519Test, GeneratedPairsSignAndOthersDoNotVerify)
{
    const Ed25519KeyPair a = Ed25519KeyPair::generate();
    const Ed25519KeyPair b = Ed25519KeyPair::generate();
    EXPECT_NE(a.publicKey(), b.publicKey());
    EXPECT_EQ(a.seed().size(), 32);
    const QByteArray signature = a.sign("message");
    EXPECT_TRUE(ed25519Verify(a.publicKey(), "message", signature));
    EXPECT_FALSE(ed25519Verify(b.publicKey(), "message", signature));
    EXPECT_FALSE(ed25519Verify(a.publicKey(), "messagf", signature));
    EXPECT_FALSE(ed25519Verify(a.publicKey().left(31), "message", signature));
    EXPECT_FALSE(ed25519Verify(a.publicKey(), "message", signature.left(63)));
    EXPECT_EQ(Ed25519KeyPair::fromSeed(a.seed().view()).publicKey(), a.publicKey());
    EXPECT_THROW(Ed25519KeyPair::fromSeed(QByteArray(31, 's')), CryptoInputError);
}

} // namespace ed25519_key_pair_test
