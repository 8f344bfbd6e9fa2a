#include "vl_studio/core/media/media_client_exception.h"
#include "vl_studio/core/media/velblob_exception.h"
#include "vl_studio/core/media/velblob_reader.h"
#include "vl_studio/core/media/velblob_stream.h"
#include "vl_studio/core/media/velblob_writer.h"

#include "platform/crypto/aes256_gcm.h"
#include "platform/crypto/hmac_sha256.h"
#include "tests/vl_studio/core/media/velblob_test_support.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace velblob_test {

using namespace vl;
using velplat::SecretBytes;
using veltest::drain;
using veltest::sealWhole;

namespace {

const SecretBytes kCek = SecretBytes::copyOf(QByteArray(32, '\x2c'));

QByteArray openWhole(const QByteArray& stored, const SecretBytes& cek = kCek)
{
    auto stream = velblobPlaintextStream(makeMemoryByteSource({stored}), cek);
    return drain(*stream);
}

// "<code>: <message>" of the media failure `action` throws, or "<ok>".
QString failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const MediaClientException& error) {
        EXPECT_EQ(error.kind(), MediaFailureKind::integrity);
        return error.code() + QStringLiteral(": ") + error.message().value_or(QString());
    } catch (const VelblobException& error) {
        return error.code() + QStringLiteral(": ") + error.message();
    }
    return QStringLiteral("<ok>");
}

QString codeOf(const std::function<void()>& action)
{
    return failureOf(action).section(QLatin1Char(':'), 0, 0);
}

// A header with a valid MAC for `cek`, as only a holder of the cek could make.
QByteArray craftedHeader(quint32 chunkSize, quint64 plaintextLength, quint32 chunkCount, quint16 flags = 0)
{
    QByteArray header(80, '\0');
    header.replace(0, 8, "VELBLOB1");
    header[8] = 1;
    header[9] = 1;
    qToLittleEndian(flags, header.data() + 10);
    qToLittleEndian(chunkSize, header.data() + 12);
    header.replace(16, 16, QByteArray(16, '\x01'));
    qToLittleEndian(plaintextLength, header.data() + 32);
    qToLittleEndian(chunkCount, header.data() + 40);
    const VelblobKeys keys = velblobDeriveKeys(kCek, header.mid(16, 16));
    header.replace(48, 32, velplat::hmacSha256(keys.macKey.view(), QByteArrayView(header).first(48)));
    return header;
}

} // namespace

TEST(VelblobTest, SizesAndChunkCountsFollowTheLayout)
{
    struct Case {
        qint64 length;
        bool padding;
        qint64 chunks, padded, total;
    };
    const Case cases[] = {
        {0, false, 0, 0, 112},
        {0, true, 0, 0, 112},
        {1, true, 1, 65536, 65664},
        {100, false, 1, 100, 228},
        {1048576, false, 1, 1048576, 1048576 + 128},
        {1048577, false, 2, 1048577, 1048577 + 144},
        {1048577, true, 2, 1114112, 1114112 + 144},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const QByteArray plain = veltest::pattern(c.length);
        VelblobWriter writer = VelblobWriter::create(c.length, kCek, c.padding);
        EXPECT_EQ(writer.chunkCount(), c.chunks);
        EXPECT_EQ(writer.paddedLength(), c.padded);
        const QByteArray stored = sealWhole(plain, kCek, c.padding);
        EXPECT_EQ(stored.size(), c.total);
        EXPECT_EQ(openWhole(stored), plain);
    }
    VelblobWriter two = VelblobWriter::create(1048577, kCek, true);
    EXPECT_EQ(two.chunkPlainLength(0), 1048576);
    EXPECT_EQ(two.chunkPlainLength(1), 65536);
}

TEST(VelblobTest, HeaderFieldsAreLittleEndianAndMacCovered)
{
    VelblobWriter writer = VelblobWriter::create(1048577, kCek, true);
    const QByteArray h = writer.headerBytes();
    ASSERT_EQ(h.size(), 80);
    EXPECT_EQ(h.left(8), QByteArray("VELBLOB1"));
    EXPECT_EQ(h.mid(8, 8).toHex(), QByteArray("0101010000001000"));
    EXPECT_EQ(h.mid(32, 16).toHex(), QByteArray("01001000000000000200000000000000"));
    const VelblobKeys keys = velblobDeriveKeys(kCek, h.mid(16, 16));
    EXPECT_EQ(h.mid(48, 32), velplat::hmacSha256(keys.macKey.view(), h.left(48)));
    EXPECT_NE(VelblobWriter::create(1048577, kCek, true).headerBytes().mid(16, 16), h.mid(16, 16));
}

TEST(VelblobTest, EveryChangedByteIsRefusedWithItsCode)
{
    const QByteArray stored = sealWhole(veltest::pattern(100), kCek);
    for (int i = 0; i < stored.size(); ++i) {
        QByteArray touched = stored;
        touched[i] = char(touched[i] ^ 0x04);
        const QString expected = i < 8 ? QStringLiteral("BAD_MAGIC")
            : i == 8                   ? QStringLiteral("UNSUPPORTED_VERSION")
            : i == 9                   ? QStringLiteral("UNSUPPORTED_SUITE")
            : i < 80                   ? QStringLiteral("HEADER_MAC_MISMATCH")
            : i < 80 + 116             ? QStringLiteral("CHUNK_AUTH_FAILED")
                                       : QStringLiteral("TRAILER_MAC_MISMATCH");
        EXPECT_EQ(codeOf([&] { openWhole(touched); }), expected) << "byte " << i;
    }
}

TEST(VelblobTest, DamagedStreamsGiveTheirFailures)
{
    const QByteArray one = sealWhole(veltest::pattern(10), kCek);
    const QByteArray two = sealWhole(veltest::pattern(1048577), kCek);
    const qsizetype first = 80 + 1048576 + 16;
    QByteArray swapped = two.left(80) + two.mid(first, 17) + two.mid(80, first - 80) + two.right(32);
    struct Case {
        const char* name;
        QByteArray stored;
        SecretBytes cek;
        const char* failure;
    };
    const Case cases[] = {
        {"wrong cek", one, SecretBytes::copyOf(QByteArray(32, 'x')), "HEADER_MAC_MISMATCH: header manomesso"},
        {"short header", one.left(79), kCek, "TRUNCATED: attesi 80 byte, il flusso è finito prima"},
        {"cut inside a chunk", one.left(100), kCek, "TRUNCATED: attesi 26 byte, il flusso è finito prima"},
        {"trailer cut", one.left(one.size() - 1), kCek, "TRUNCATED: attesi 32 byte, il flusso è finito prima"},
        {"byte after trailer", one + "x", kCek, "MALFORMED: byte in eccesso dopo il trailer"},
        {"chunks exchanged", swapped, kCek, "CHUNK_AUTH_FAILED: chunk 0 non autentico"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(failureOf([&] { openWhole(c.stored, c.cek); }), QString::fromUtf8(c.failure)) << c.name;
}

TEST(VelblobTest, ReaderGivenAllButTheLastChunkFailsAtTheTrailer)
{
    const QByteArray stored = sealWhole(veltest::pattern(1048577), kCek);
    VelblobReader reader(kCek);
    const VelblobHeaderInfo info = reader.header(stored);
    EXPECT_EQ(info.chunkCount, 2);
    EXPECT_EQ(info.chunkCipherLength(1), 1);
    const QByteArray plain = veltest::waitOrThrow(reader.chunk(0, stored.mid(80, 1048576 + 16)));
    EXPECT_EQ(plain, veltest::pattern(1048577).left(1048576));
    EXPECT_EQ(failureOf([&] { reader.finish(stored.right(32)); }),
              QStringLiteral("TRAILER_MAC_MISMATCH: coda troncata o riordinata"));
    EXPECT_EQ(codeOf([&] { veltest::waitOrThrow(reader.chunk(2, stored.mid(80, 20))); }), QStringLiteral("MALFORMED"));
    EXPECT_EQ(failureOf([&] { veltest::waitOrThrow(reader.chunk(1, QByteArray(15, 'x'))); }),
              QStringLiteral("TRUNCATED: chunk più corto del tag"));
    VelblobReader fresh(kCek);
    EXPECT_EQ(failureOf([&] { fresh.finish(stored.right(32)); }), QStringLiteral("MALFORMED: header non ancora letto"));
}

TEST(VelblobTest, CraftedHeadersAreMalformedBeforeAnyAllocation)
{
    struct Case {
        const char* name;
        QByteArray header;
        const char* failure;
    };
    const Case cases[] = {
        {"zero chunk size", craftedHeader(0, 10, 1), "MALFORMED: chunk_size nullo con chunk presenti"},
        {"huge chunk size", craftedHeader(0x80000000u, 10, 1), "MALFORMED: chunk_size 2147483648 non supportato"},
        {"small chunk size", craftedHeader(16, 10, 1), "MALFORMED: chunk_size 16 non supportato"},
        {"too many chunks", craftedHeader(1048576, 10, 0xFFFFFFFFu), "MALFORMED: chunk_count 4294967295 non coerente con plaintext_len 10"},
        {"too few chunks", craftedHeader(1048576, 3000000, 1), "MALFORMED: chunk_count 1 non coerente con plaintext_len 3000000"},
        {"huge length", craftedHeader(1048576, quint64(1) << 62, 1), "MALFORMED: plaintext_len 4611686018427387904 fuori scala"},
        {"consistent", craftedHeader(1048576, 10, 1), "<ok>"},
    };
    for (const Case& c : cases) {
        VelblobReader reader(kCek);
        EXPECT_EQ(failureOf([&] { reader.header(c.header); }), QString::fromUtf8(c.failure)) << c.name;
    }
}

TEST(VelblobTest, WriterRefusesMisuse)
{
    VelblobWriter writer = VelblobWriter::create(10, kCek);
    struct Case {
        const char* name;
        std::function<void()> action;
        const char* failure;
    };
    const Case cases[] = {
        {"short cek", [] { VelblobWriter::create(1, SecretBytes(31)); }, "INVALID_KEY_LENGTH: cek deve essere 32 byte"},
        {"negative length", [] { VelblobWriter::create(-1, kCek); }, "MALFORMED: plaintext_len negativo"},
        {"index out of range", [&] { writer.chunkPlainLength(1); }, "MALFORMED: chunk 1 fuori da chunk_count 1"},
        {"finish early", [&] { writer.finish(); }, "MALFORMED: scritti 0 chunk su 1"},
        {"wrong chunk length", [&] { veltest::waitOrThrow(writer.chunk(QByteArray(9, 'x'))); }, "MALFORMED: chunk 0 di 9 byte, attesi 10"},
        {"right chunk", [&] { veltest::waitOrThrow(writer.chunk(QByteArray(10, 'x'))); }, "<ok>"},
        {"extra chunk", [&] { veltest::waitOrThrow(writer.chunk(QByteArray(10, 'x'))); }, "MALFORMED: chunk in eccesso rispetto a chunk_count 1"},
        {"bad blob id", [] { velblobDeriveKeys(kCek, QByteArray(15, 'b')); }, "INVALID_KEY_LENGTH: blob_id deve essere 16 byte, ricevuti 15"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(failureOf(c.action), QString::fromUtf8(c.failure)) << c.name;
    EXPECT_EQ(writer.finish().size(), 32);
}

TEST(VelblobTest, EmptyContentTrailerCoversOnlyTheHeaderMac)
{
    const QByteArray stored = sealWhole(QByteArray(), kCek);
    ASSERT_EQ(stored.size(), 112);
    const VelblobKeys keys = velblobDeriveKeys(kCek, stored.mid(16, 16));
    EXPECT_EQ(stored.right(32), velblobTrailerMac(keys.macKey, stored.mid(48, 32), QByteArray()));
    EXPECT_EQ(openWhole(stored), QByteArray());
}

TEST(VelblobTest, PaddedOneByteBlobYieldsOneByteAndHeaderOfReportsIt)
{
    const QByteArray stored = sealWhole("Z", kCek, true);
    EXPECT_EQ(openWhole(stored), QByteArray("Z"));
    const VelblobHeaderInfo info =
        veltest::waitOrThrow(velblobHeaderOf(makeMemoryByteSource({stored.left(40), stored.mid(40, 60)}), kCek));
    EXPECT_TRUE(info.padded);
    EXPECT_EQ(info.plaintextLength, 1);
    EXPECT_EQ(info.paddedLen(), 65536);
    EXPECT_EQ(info.chunkCipherLength(0), 65536);
    EXPECT_EQ(codeOf([&] { veltest::waitOrThrow(velblobHeaderOf(makeMemoryByteSource({stored.left(79)}), kCek)); }),
              QStringLiteral("TRUNCATED"));
}

TEST(MediaClientExceptionTest, TextFormsNameKindAndCode)
{
    EXPECT_EQ(MediaClientException(MediaFailureKind::expired, QStringLiteral("gone")).toString(),
              QStringLiteral("MediaClientException(expired/gone): gone"));
    EXPECT_EQ(MediaClientException::daVelblob(VelblobException(QStringLiteral("BAD_MAGIC"), QStringLiteral("m"))).toString(),
              QStringLiteral("MediaClientException(integrity/BAD_MAGIC): m"));
    EXPECT_EQ(nomeDi(MediaFailureKind::keyUnavailable), QStringLiteral("MediaFailureKind.keyUnavailable"));
    EXPECT_EQ(VelblobException(QStringLiteral("C"), QStringLiteral("m")).toString(), QStringLiteral("VelblobException(C): m"));
}

namespace {

// The blob as sealed one chunk at a time straight with the cipher, for the writer's header.
QByteArray sealedByHand(const QByteArray& header, const QByteArray& plain, qint64 paddedLength)
{
    const VelblobKeys keys = velblobDeriveKeys(kCek, header.mid(16, 16));
    const QByteArray headerMac = header.mid(48, 32);
    const quint32 count = qFromLittleEndian<quint32>(header.constData() + 40);
    QByteArray padded = plain;
    padded.append(QByteArray(paddedLength - plain.size(), '\0'));
    QByteArray stored = header;
    QByteArray tags;
    for (quint32 i = 0; i < count; ++i) {
        const QByteArray piece = padded.mid(i * kVelblobChunkSize, kVelblobChunkSize);
        const velplat::AeadSealed sealed = velplat::aes256GcmSeal(
            keys.encryptionKey.view(), velblobChunkNonce(keys.nonceBase, i), velblobChunkAad(headerMac, i, count), piece);
        stored += sealed.ciphertext + sealed.tag;
        tags += sealed.tag;
    }
    return stored + velblobTrailerMac(keys.macKey, headerMac, tags);
}

} // namespace

TEST(VelblobTest, ChunksSealedTogetherMatchTheCipherChunkByChunk)
{
    // Every chunk is started before any is awaited; then they are collected in either order.
    const QByteArray plain = veltest::pattern(5 * 1048576 + 1234, 3);
    for (const bool lastFirst : {false, true}) {
        VelblobWriter writer = VelblobWriter::create(plain.size(), kCek, true);
        std::vector<QCoro::Task<QByteArray>> inFlight;
        for (qint64 i = 0; i < writer.chunkCount(); ++i) {
            QByteArray piece = plain.mid(i * kVelblobChunkSize, writer.chunkPlainLength(i));
            piece.append(QByteArray(writer.chunkPlainLength(i) - piece.size(), '\0'));
            inFlight.push_back(writer.chunk(std::move(piece)));
        }
        std::vector<QByteArray> chunks(inFlight.size());
        for (size_t k = 0; k < inFlight.size(); ++k) {
            const size_t i = lastFirst ? inFlight.size() - 1 - k : k;
            chunks[i] = veltest::waitOrThrow(std::move(inFlight[i]));
        }
        QByteArray stored = writer.headerBytes();
        for (const QByteArray& chunk : chunks)
            stored += chunk;
        stored += writer.finish();
        EXPECT_EQ(stored, sealedByHand(writer.headerBytes(), plain, writer.paddedLength())) << lastFirst;
        EXPECT_EQ(openWhole(stored), plain) << lastFirst;
    }
}

} // namespace velblob_test
