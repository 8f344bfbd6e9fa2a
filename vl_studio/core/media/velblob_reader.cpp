#include "vl_studio/core/media/velblob_reader.h"

#include "platform/crypto/hmac_sha256.h"
#include "platform/crypto/secure_random.h"
#include "vl_studio/core/media/velblob_exception.h"

#include <QtEndian>

namespace vl {

namespace {

[[noreturn]] void fail(const char* code, const QString& message)
{
    throw VelblobException(QString::fromLatin1(code), message);
}

} // namespace

VelblobReader::VelblobReader(velplat::SecretBytes cek)
    : m_cek(std::move(cek))
{
}

VelblobHeaderInfo VelblobReader::header(QByteArrayView bytes)
{
    if (bytes.size() < kVelblobHeaderLength)
        fail("TRUNCATED", QStringLiteral("header incompleto"));
    const QByteArray header = bytes.first(kVelblobHeaderLength).toByteArray();
    VelblobKeys keys = velblobDeriveKeys(m_cek, header.mid(16, 16));
    if (header.left(8) != "VELBLOB1")
        fail("BAD_MAGIC", QStringLiteral("magic non riconosciuto"));
    if (quint8(header[8]) != 1)
        fail("UNSUPPORTED_VERSION", QStringLiteral("version %1 non supportata").arg(quint8(header[8])));
    if (quint8(header[9]) != 1)
        fail("UNSUPPORTED_SUITE", QStringLiteral("suite %1 non supportata").arg(quint8(header[9])));
    const QByteArray mac = velplat::hmacSha256(keys.macKey.view(), QByteArrayView(header).first(48));
    if (!velplat::constantTimeEquals(mac, QByteArrayView(header).sliced(48, 32)))
        fail("HEADER_MAC_MISMATCH", QStringLiteral("header manomesso"));

    const quint16 flags = qFromLittleEndian<quint16>(header.constData() + 10);
    const quint32 chunkSize = qFromLittleEndian<quint32>(header.constData() + 12);
    const quint64 plaintextLength = qFromLittleEndian<quint64>(header.constData() + 32);
    const quint32 chunkCount = qFromLittleEndian<quint32>(header.constData() + 40);
    if (chunkSize == 0 && chunkCount != 0)
        fail("MALFORMED", QStringLiteral("chunk_size nullo con chunk presenti"));
    // Only a holder of the cek can make such a header, but nothing sized by it is trusted.
    if (chunkSize != kVelblobChunkSize)
        fail("MALFORMED", QStringLiteral("chunk_size %1 non supportato").arg(chunkSize));
    if (plaintextLength > quint64(0xFFFFFFFFu) * quint64(kVelblobChunkSize))
        fail("MALFORMED", QStringLiteral("plaintext_len %1 fuori scala").arg(plaintextLength));
    VelblobHeaderInfo info;
    info.chunkSize = chunkSize;
    info.chunkCount = chunkCount;
    info.plaintextLength = qint64(plaintextLength);
    info.padded = (flags & 1) != 0;
    const qint64 expectedCount = (info.paddedLen() + kVelblobChunkSize - 1) / kVelblobChunkSize;
    if (expectedCount != info.chunkCount)
        fail("MALFORMED", QStringLiteral("chunk_count %1 non coerente con plaintext_len %2")
                              .arg(info.chunkCount)
                              .arg(info.plaintextLength));

    m_keys = std::move(keys);
    m_headerMac = mac;
    m_info = info;
    m_tags.clear();
    return info;
}

QCoro::Task<QByteArray> VelblobReader::chunk(qint64 index, QByteArray stored)
{
    if (!m_info)
        fail("MALFORMED", QStringLiteral("header non ancora letto"));
    if (index < 0 || index >= m_info->chunkCount)
        fail("MALFORMED", QStringLiteral("chunk %1 fuori da chunk_count %2").arg(index).arg(m_info->chunkCount));
    if (stored.size() < kVelblobTagLength)
        fail("TRUNCATED", QStringLiteral("chunk più corto del tag"));
    // Everything that reads the reader happens before the first suspension: the task runs
    // eagerly up to it.
    m_tags += QByteArrayView(stored).last(kVelblobTagLength);
    LavoroAes job{m_keys->encryptionKey, velblobChunkNonce(m_keys->nonceBase, quint32(index)),
                  velblobChunkAad(m_headerMac, quint32(index), quint32(m_info->chunkCount)), std::move(stored),
                  std::nullopt};
    std::optional<QByteArray> plain = co_await apriConTag(std::move(job));
    if (!plain)
        fail("CHUNK_AUTH_FAILED", QStringLiteral("chunk %1 non autentico").arg(index));
    co_return std::move(*plain);
}

bool VelblobReader::finish(QByteArrayView trailer) const
{
    if (!m_info)
        fail("MALFORMED", QStringLiteral("header non ancora letto"));
    const QByteArray expected = velblobTrailerMac(m_keys->macKey, m_headerMac, m_tags);
    if (!velplat::constantTimeEquals(expected, trailer))
        fail("TRAILER_MAC_MISMATCH", QStringLiteral("coda troncata o riordinata"));
    return true;
}

} // namespace vl
