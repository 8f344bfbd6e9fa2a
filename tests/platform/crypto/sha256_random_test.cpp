#include "platform/crypto/crypto_error.h"
#include "platform/crypto/secret_bytes.h"
#include "platform/crypto/secure_random.h"
#include "platform/crypto/sha256.h"

#include <gtest/gtest.h>

#include <set>

namespace sha256_random_test {

using namespace velplat;

// FIPS 180-2 examples, each also fed in uneven pieces.
TEST(Sha256Test, KnownDigestsOneShotAndIncremental)
{
    struct Case {
        QByteArray input;
        const char* digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {QByteArray(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digest);
        EXPECT_EQ(sha256(c.input).toHex(), QByteArray(c.digest));
        Sha256 hash;
        for (qsizetype at = 0, step = 1; at < c.input.size(); at += step, step = step * 3 + 1)
            hash.update(QByteArrayView(c.input).sliced(at, std::min(step, c.input.size() - at)));
        EXPECT_EQ(hash.finish().toHex(), QByteArray(c.digest));
        EXPECT_THROW(hash.finish(), CryptoError);
    }
}

TEST(SecureRandomTest, GivesTheRequestedLengthAndDifferentDraws)
{
    std::set<QByteArray> seen;
    for (int i = 0; i < 20; ++i)
        seen.insert(randomBytes(16));
    EXPECT_EQ(seen.size(), 20u);
    EXPECT_EQ(randomBytes(0).size(), 0);
    EXPECT_EQ(randomSecret(32).size(), 32);
    EXPECT_FALSE(randomSecret(32) == randomSecret(32));
    EXPECT_THROW(randomBytes(-1), CryptoInputError);
}

TEST(ConstantTimeEqualsTest, ComparesLengthAndEveryByte)
{
    struct Case {
        QByteArray a, b;
        bool equal;
    };
    const Case cases[] = {
        {"", "", true},        {"abc", "abc", true},  {"abc", "abd", false},
        {"abc", "bbc", false}, {"abc", "abcd", false}, {"", "a", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(constantTimeEquals(c.a, c.b), c.equal) << c.a.constData() << " vs " << c.b.constData();
}

TEST(SecretBytesTest, CopiesAreIndependentAndMovesEmptyTheSource)
{
    SecretBytes original = SecretBytes::copyOf("0123456789");
    SecretBytes copy = original;
    copy.data()[0] = 'X';
    EXPECT_EQ(original.view(), QByteArrayView("0123456789"));
    EXPECT_FALSE(copy == original);
    SecretBytes moved = std::move(original);
    EXPECT_EQ(moved.view(), QByteArrayView("0123456789"));
    EXPECT_TRUE(original.isEmpty());
    EXPECT_EQ(moved.slice(2, 3).view(), QByteArrayView("234"));
    EXPECT_THROW(moved.slice(8, 3), std::out_of_range);
    EXPECT_EQ(SecretBytes(4).view(), QByteArrayView(QByteArray(4, '\0')));
}

} // namespace sha256_random_test
