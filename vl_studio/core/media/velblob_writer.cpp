#include "vl_studio/core/media/velblob_writer.h"

#include "platform/crypto/hmac_sha256.h"
#include "platform/crypto/secure_random.h"
#include "vl_studio/core/media/velblob_exception.h"

#include <QtEndian>

namespace vl {

namespace {

// The chunk count field is 32 bits wide.
constexpr qint64 kMaxPlaintextLength = qint64(0xFFFFFFFFu) * kVelblobChunkSize;

[[noreturn]] void malformed(const QString& message)
{
    throw VelblobException(QStringLiteral("MALFORMED"), message);
}

} // namespace

VelblobWriter VelblobWriter::create(qint64 plaintextLength, std::optional<velplat::SecretBytes> cek, bool padding)
{
    VelblobWriter writer;
    writer.m_cek = cek ? std::move(*cek) : velplat::randomSecret(32);
    const QByteArray blobId = velplat::randomBytes(16);
    if (writer.m_cek.size() != 32)
        throw VelblobException(QStringLiteral("INVALID_KEY_LENGTH"), QStringLiteral("cek deve essere 32 byte"));
    if (plaintextLength < 0)
        malformed(QStringLiteral("plaintext_len negativo"));
    if (plaintextLength > kMaxPlaintextLength)
        malformed(QStringLiteral("plaintext_len troppo grande"));
    writer.m_keys = velblobDeriveKeys(writer.m_cek, blobId);
    writer.m_paddedLength = velblobPaddedLength(plaintextLength, padding);
    writer.m_chunkCount = (writer.m_paddedLength + kVelblobChunkSize - 1) / kVelblobChunkSize;

    QByteArray header(kVelblobHeaderLength, '\0');
    header.replace(0, 8, "VELBLOB1");
    header[8] = char(1);
    header[9] = char(1);
    qToLittleEndian(quint16(padding ? 1 : 0), header.data() + 10);
    qToLittleEndian(quint32(kVelblobChunkSize), header.data() + 12);
    header.replace(16, 16, blobId);
    velblobScriviUint64Le(header, plaintextLength);
    qToLittleEndian(quint32(writer.m_chunkCount), header.data() + 40);
    writer.m_headerMac = velplat::hmacSha256(writer.m_keys.macKey.view(), QByteArrayView(header).first(48));
    header.replace(48, 32, writer.m_headerMac);
    writer.m_header = header;
    return writer;
}

qint64 VelblobWriter::chunkPlainLength(qint64 index) const
{
    if (index < 0 || index >= m_chunkCount)
        malformed(QStringLiteral("chunk %1 fuori da chunk_count %2").arg(index).arg(m_chunkCount));
    if (index < m_chunkCount - 1)
        return kVelblobChunkSize;
    return m_paddedLength - index * kVelblobChunkSize;
}

void VelblobWriter::Tags::add(quint32 index, QByteArray tag)
{
    avanti.emplace(index, std::move(tag));
    ++sigillati;
    for (auto prossimo = avanti.find(quint32(inOrdine.size() / kVelblobTagLength)); prossimo != avanti.end();
         prossimo = avanti.find(quint32(inOrdine.size() / kVelblobTagLength))) {
        inOrdine += prossimo->second;
        avanti.erase(prossimo);
    }
}

QCoro::Task<QByteArray> VelblobWriter::chunk(QByteArray plaintext)
{
    // Everything that reads the writer happens before the first suspension: the task runs
    // eagerly up to it, so chunks take their indexes in call order.
    if (m_next >= m_chunkCount)
        malformed(QStringLiteral("chunk in eccesso rispetto a chunk_count %1").arg(m_chunkCount));
    const qint64 expected = chunkPlainLength(m_next);
    if (plaintext.size() != expected)
        malformed(QStringLiteral("chunk %1 di %2 byte, attesi %3").arg(m_next).arg(plaintext.size()).arg(expected));
    const quint32 index = quint32(m_next);
    LavoroAes job{m_keys.encryptionKey, velblobChunkNonce(m_keys.nonceBase, index),
                  velblobChunkAad(m_headerMac, index, quint32(m_chunkCount)), std::move(plaintext), std::nullopt};
    ++m_next;
    const std::shared_ptr<Tags> tags = m_tags;
    QByteArray stored = co_await sigillaConTag(std::move(job));
    tags->add(index, stored.right(kVelblobTagLength));
    co_return stored;
}

QByteArray VelblobWriter::finish() const
{
    if (m_tags->sigillati != m_chunkCount || !m_tags->avanti.empty())
        malformed(QStringLiteral("scritti %1 chunk su %2").arg(m_tags->sigillati).arg(m_chunkCount));
    return velblobTrailerMac(m_keys.macKey, m_headerMac, m_tags->inOrdine);
}

} // namespace vl
