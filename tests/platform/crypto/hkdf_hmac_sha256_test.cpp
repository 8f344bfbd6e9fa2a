#include "platform/crypto/crypto_error.h"
#include "platform/crypto/hkdf_sha256.h"
#include "platform/crypto/hmac_sha256.h"
#include "tests/platform/crypto/wycheproof_vectors.h"

#include <gtest/gtest.h>

namespace hkdf_hmac_sha256_test {

using namespace velplat;
using veltest::caseName;
using veltest::hex;

// Every case, including the RFC 5869 ones the file carries; the invalid cases ask for more
// than 255 blocks of output and must be refused.
TEST(HkdfSha256Test, EveryWycheproofCase)
{
    const auto file = veltest::wycheproof(QStringLiteral("hkdf_sha256_test.json"));
    int ran = 0, valid = 0, invalid = 0, fromRfc = 0;
    for (const auto& group : file["testGroups"]) {
        for (const auto& test : group["tests"]) {
            ++ran;
            SCOPED_TRACE(caseName(test));
            const QByteArray ikm = hex(test["ikm"]), salt = hex(test["salt"]), info = hex(test["info"]);
            const qsizetype size = test["size"].get<qsizetype>();
            if (test["result"] == "valid") {
                ++valid;
                if (test["comment"].get<std::string>().find("RFC 5869") != std::string::npos)
                    ++fromRfc;
                const SecretBytes okm = hkdfSha256(ikm, salt, info, size);
                EXPECT_EQ(okm.view().toByteArray().toHex(), hex(test["okm"]).toHex());
            } else {
                ++invalid;
                EXPECT_THROW(hkdfSha256(ikm, salt, info, size), CryptoInputError);
            }
        }
    }
    EXPECT_EQ(ran, file["numberOfTests"].get<int>());
    EXPECT_EQ(invalid, 3);
    EXPECT_GE(fromRfc, 3);
}

TEST(HkdfSha256Test, ShortOutputIsThePrefixOfALongerOne)
{
    const SecretBytes long80 = hkdfSha256("input", "salt", "info", 80);
    const SecretBytes short32 = hkdfSha256("input", "salt", "info", 32);
    EXPECT_TRUE(long80.slice(0, 32) == short32);
    EXPECT_FALSE(hkdfSha256("input", "salt", "other", 32) == short32);
    EXPECT_EQ(hkdfSha256("input", "salt", "info", 0).size(), 0);
    EXPECT_THROW(hkdfSha256("input", "salt", "info", -1), CryptoInputError);
}

// Full tags must match exactly; truncated (128-bit) tags are checked through verification.
// Invalid cases carry a changed tag and must not verify.
TEST(HmacSha256Test, EveryWycheproofCase)
{
    const auto file = veltest::wycheproof(QStringLiteral("hmac_sha256_test.json"));
    int ran = 0, valid = 0, invalid = 0;
    for (const auto& group : file["testGroups"]) {
        const int tagBytes = group["tagSize"].get<int>() / 8;
        for (const auto& test : group["tests"]) {
            ++ran;
            SCOPED_TRACE(caseName(test));
            const QByteArray key = hex(test["key"]), msg = hex(test["msg"]), tag = hex(test["tag"]);
            const QByteArray computed = hmacSha256(key, msg);
            if (test["result"] == "valid") {
                ++valid;
                EXPECT_EQ(computed.left(tagBytes).toHex(), tag.toHex());
                EXPECT_TRUE(hmacSha256Verify(key, msg, tag));
            } else {
                ++invalid;
                EXPECT_NE(computed.left(tagBytes).toHex(), tag.toHex());
                EXPECT_FALSE(hmacSha256Verify(key, msg, tag));
            }
        }
    }
    EXPECT_EQ(ran, file["numberOfTests"].get<int>());
    EXPECT_EQ(invalid, 108);
}

TEST(HmacSha256Test, IncrementalEqualsOneShotAndShortTagsAreRefused)
{
    const QByteArray key("key"), data("The quick brown fox jumps over the lazy dog");
    HmacSha256 mac(key);
    mac.update(QByteArrayView(data).first(10));
    mac.update(QByteArrayView(data).sliced(10));
    const QByteArray tag = mac.finish();
    // A widely published example value.
    EXPECT_EQ(tag.toHex(), QByteArray("f7bc83f430538424b13298e6aa6fb143ef4d59a14946175997479dbc2d1a3cd8"));
    EXPECT_EQ(hmacSha256(key, data), tag);
    EXPECT_FALSE(hmacSha256Verify(key, data, tag.left(15)));
    EXPECT_TRUE(hmacSha256Verify(key, data, tag.left(16)));
    EXPECT_THROW(mac.finish(), CryptoError);
}

} // namespace hkdf_hmac_sha256_test
