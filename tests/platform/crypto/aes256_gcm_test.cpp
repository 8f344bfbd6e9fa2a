#include "platform/crypto/aes256_gcm.h"
#include "platform/crypto/crypto_error.h"
#include "tests/platform/crypto/wycheproof_vectors.h"

#include <gtest/gtest.h>

namespace aes256_gcm_test {

using namespace velplat;
using veltest::caseName;
using veltest::hex;

namespace {

// Opens piecewise through the streaming decryptor, in pieces of `step` bytes.
QByteArray openInPieces(const QByteArray& key, const QByteArray& iv, const QByteArray& aad, const QByteArray& ct,
                        const QByteArray& tag, qsizetype step)
{
    Aes256GcmDecryptor decryptor(key, iv, aad);
    QByteArray out;
    for (qsizetype at = 0; at < ct.size(); at += step)
        out += decryptor.update(QByteArrayView(ct).sliced(at, std::min(step, ct.size() - at)));
    decryptor.finish(tag);
    return out;
}

} // namespace

// Every case of the file: 256-bit keys with an IV of 1 to 128 bytes must give exactly the
// expected ciphertext and tag and open again, invalid ones must be refused; longer IVs and
// 128- and 192-bit keys are not taken at all.
TEST(Aes256GcmTest, EveryWycheproofCase)
{
    const auto file = veltest::wycheproof(QStringLiteral("aes_gcm_test.json"));
    int ran = 0, valid256 = 0, invalid256 = 0, otherKeys = 0, longIv = 0;
    for (const auto& group : file["testGroups"]) {
        for (const auto& test : group["tests"]) {
            ++ran;
            SCOPED_TRACE(caseName(test));
            const QByteArray key = hex(test["key"]), iv = hex(test["iv"]), aad = hex(test["aad"]);
            const QByteArray msg = hex(test["msg"]), ct = hex(test["ct"]), tag = hex(test["tag"]);
            if (key.size() != 32) {
                ++otherKeys;
                EXPECT_THROW(aes256GcmSeal(key, iv, aad, msg), CryptoInputError);
                EXPECT_THROW(aes256GcmOpen(key, iv, aad, ct, tag), CryptoInputError);
                continue;
            }
            if (iv.size() > 128) {
                ++longIv;
                EXPECT_THROW(aes256GcmSeal(key, iv, aad, msg), CryptoInputError);
                EXPECT_THROW(aes256GcmOpen(key, iv, aad, ct, tag), CryptoInputError);
            } else if (test["result"] == "valid") {
                ++valid256;
                const AeadSealed sealed = aes256GcmSeal(key, iv, aad, msg);
                EXPECT_EQ(sealed.ciphertext.toHex(), ct.toHex());
                EXPECT_EQ(sealed.tag.toHex(), tag.toHex());
                EXPECT_EQ(aes256GcmOpen(key, iv, aad, ct, tag).toHex(), msg.toHex());
                EXPECT_EQ(openInPieces(key, iv, aad, ct, tag, 7).toHex(), msg.toHex());
            } else {
                ++invalid256;
                EXPECT_THROW(aes256GcmOpen(key, iv, aad, ct, tag), CryptoError);
                if (iv.isEmpty()) {
                    EXPECT_THROW(aes256GcmSeal(key, iv, aad, msg), CryptoInputError);
                }
            }
        }
    }
    EXPECT_EQ(ran, file["numberOfTests"].get<int>());
    EXPECT_EQ(valid256, 75);
    EXPECT_EQ(invalid256, 29);
    EXPECT_EQ(longIv, 1);
    EXPECT_EQ(ran, valid256 + invalid256 + longIv + otherKeys);
}

TEST(Aes256GcmTest, StreamingSealMatchesOneShotForEveryPieceSize)
{
    const QByteArray key = hex("92ace3e348cd821092cd921aa3546374299ab46209691bc28b8752d17f123c20");
    const QByteArray nonce = hex("00112233445566778899aabb");
    QByteArray plaintext(5000, Qt::Uninitialized);
    for (int i = 0; i < plaintext.size(); ++i)
        plaintext[i] = char(i * 31);
    const AeadSealed whole = aes256GcmSeal(key, nonce, "context", plaintext);
    for (const qsizetype step : {qsizetype(1), qsizetype(15), qsizetype(16), qsizetype(17), qsizetype(4096)}) {
        SCOPED_TRACE(step);
        Aes256GcmEncryptor encryptor(key, nonce, "context");
        QByteArray ct;
        for (qsizetype at = 0; at < plaintext.size(); at += step)
            ct += encryptor.update(QByteArrayView(plaintext).sliced(at, std::min(step, plaintext.size() - at)));
        EXPECT_EQ(ct, whole.ciphertext);
        EXPECT_EQ(encryptor.finish(), whole.tag);
    }
}

TEST(Aes256GcmTest, AnyChangedByteIsRefused)
{
    const QByteArray key(32, 'k'), nonce(12, 'n'), aad("header");
    const AeadSealed sealed = aes256GcmSeal(key, nonce, aad, "a short secret");
    struct Case {
        const char* what;
        QByteArray key, nonce, aad, ct, tag;
    };
    auto flipped = [](QByteArray b, int at) {
        b[at] = char(b[at] ^ 0x01);
        return b;
    };
    const Case cases[] = {
        {"key", flipped(key, 31), nonce, aad, sealed.ciphertext, sealed.tag},
        {"nonce", key, flipped(nonce, 0), aad, sealed.ciphertext, sealed.tag},
        {"aad", key, nonce, flipped(aad, 2), sealed.ciphertext, sealed.tag},
        {"ciphertext", key, nonce, aad, flipped(sealed.ciphertext, 5), sealed.tag},
        {"tag", key, nonce, aad, sealed.ciphertext, flipped(sealed.tag, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(aes256GcmOpen(c.key, c.nonce, c.aad, c.ct, c.tag), CryptoAuthError);
    }
    EXPECT_EQ(aes256GcmOpen(key, nonce, aad, sealed.ciphertext, sealed.tag), QByteArray("a short secret"));
}

TEST(Aes256GcmTest, UnsupportedLengthsAreInputErrors)
{
    const QByteArray key(32, 'k'), nonce(12, 'n');
    EXPECT_THROW(aes256GcmSeal(QByteArray(31, 'k'), nonce, {}, "x"), CryptoInputError);
    EXPECT_THROW(aes256GcmSeal(key, QByteArray(), {}, "x"), CryptoInputError);
    EXPECT_THROW(aes256GcmSeal(key, QByteArray(129, 'n'), {}, "x"), CryptoInputError);
    const AeadSealed sealed = aes256GcmSeal(key, nonce, {}, "x");
    EXPECT_THROW(aes256GcmOpen(key, nonce, {}, sealed.ciphertext, sealed.tag.left(12)), CryptoInputError);
}

} // namespace aes256_gcm_test
