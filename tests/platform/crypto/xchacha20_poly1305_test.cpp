#include "platform/crypto/crypto_error.h"
#include "platform/crypto/xchacha20_poly1305.h"
#include "tests/platform/crypto/wycheproof_vectors.h"

#include <gtest/gtest.h>

namespace xchacha20_poly1305_test {

using namespace velplat;
using veltest::caseName;
using veltest::hex;

// Every case: 24-byte nonces give exactly the expected output; every invalid case (a changed
// tag or ciphertext, or a nonce of another length) is refused.
TEST(XChaCha20Poly1305Test, EveryWycheproofCase)
{
    const auto file = veltest::wycheproof(QStringLiteral("xchacha20_poly1305_test.json"));
    int ran = 0, valid = 0, invalid = 0;
    for (const auto& group : file["testGroups"]) {
        for (const auto& test : group["tests"]) {
            ++ran;
            SCOPED_TRACE(caseName(test));
            const QByteArray key = hex(test["key"]), iv = hex(test["iv"]), aad = hex(test["aad"]);
            const QByteArray msg = hex(test["msg"]), ct = hex(test["ct"]), tag = hex(test["tag"]);
            if (test["result"] == "valid") {
                ++valid;
                const AeadSealed sealed = xchacha20Poly1305Seal(key, iv, aad, msg);
                EXPECT_EQ(sealed.ciphertext.toHex(), ct.toHex());
                EXPECT_EQ(sealed.tag.toHex(), tag.toHex());
                EXPECT_EQ(xchacha20Poly1305Open(key, iv, aad, ct, tag).toHex(), msg.toHex());
            } else {
                ++invalid;
                EXPECT_THROW(xchacha20Poly1305Open(key, iv, aad, ct, tag), CryptoError);
                if (iv.size() != 24) {
                    EXPECT_THROW(xchacha20Poly1305Seal(key, iv, aad, msg), CryptoInputError);
                }
            }
        }
    }
    EXPECT_EQ(ran, file["numberOfTests"].get<int>());
    EXPECT_EQ(valid, 246);
    EXPECT_EQ(invalid, 69);
}

// The chunk layout (ciphertext then tag in one buffer): sealing into a separate buffer or over
// the plaintext itself, and opening where the bytes lie, give the published bytes; a refused
// case leaves nothing behind.
TEST(XChaCha20Poly1305Test, ChunkLayoutSealsAndOpensInPlace)
{
    const auto file = veltest::wycheproof(QStringLiteral("xchacha20_poly1305_test.json"));
    int valid = 0;
    for (const auto& group : file["testGroups"]) {
        for (const auto& test : group["tests"]) {
            SCOPED_TRACE(caseName(test));
            const QByteArray key = hex(test["key"]), iv = hex(test["iv"]), aad = hex(test["aad"]);
            const QByteArray msg = hex(test["msg"]), stored = hex(test["ct"]) + hex(test["tag"]);
            if (iv.size() != kXChaCha20Poly1305NonceLength)
                continue;
            QByteArray opened = stored;
            if (test["result"] != "valid") {
                EXPECT_THROW(xchacha20Poly1305OpenInPlace(key, iv, aad, opened), CryptoAuthError);
                EXPECT_TRUE(opened.isEmpty());
                continue;
            }
            ++valid;
            QByteArray separate(msg.size() + kXChaCha20Poly1305TagLength, '\0');
            xchacha20Poly1305SealInto(key, iv, aad, msg, separate.data());
            EXPECT_EQ(separate.toHex(), stored.toHex());
            QByteArray inPlace = msg + QByteArray(kXChaCha20Poly1305TagLength, '\0');
            xchacha20Poly1305SealInto(key, iv, aad, QByteArrayView(inPlace).first(msg.size()), inPlace.data());
            EXPECT_EQ(inPlace.toHex(), stored.toHex());
            xchacha20Poly1305OpenInPlace(key, iv, aad, opened);
            EXPECT_EQ(opened.toHex(), msg.toHex());
        }
    }
    EXPECT_EQ(valid, 246);
    QByteArray tooShort(15, 'x');
    EXPECT_THROW(xchacha20Poly1305OpenInPlace(QByteArray(32, 'k'), QByteArray(24, 'n'), {}, tooShort), CryptoInputError);
}

TEST(XChaCha20Poly1305Test, WrongTagIsAnAuthErrorAndWrongLengthsAreInputErrors)
{
    const QByteArray key(32, 'k'), nonce(24, 'n');
    const AeadSealed sealed = xchacha20Poly1305Seal(key, nonce, "ad", "payload");
    QByteArray badTag = sealed.tag;
    badTag[0] = char(badTag[0] ^ 0x80);
    EXPECT_THROW(xchacha20Poly1305Open(key, nonce, "ad", sealed.ciphertext, badTag), CryptoAuthError);
    EXPECT_THROW(xchacha20Poly1305Open(key, nonce, "other", sealed.ciphertext, sealed.tag), CryptoAuthError);
    EXPECT_THROW(xchacha20Poly1305Seal(QByteArray(16, 'k'), nonce, {}, "x"), CryptoInputError);
    EXPECT_THROW(xchacha20Poly1305Open(key, nonce, "ad", sealed.ciphertext, sealed.tag.left(15)), CryptoInputError);
    EXPECT_EQ(xchacha20Poly1305Open(key, nonce, "ad", sealed.ciphertext, sealed.tag), QByteArray("payload"));
}

} // namespace xchacha20_poly1305_test
