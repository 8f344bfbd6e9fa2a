#include "vl_studio/core/media/velblob_formato.h"

#include "platform/crypto/hkdf_sha256.h"
#include "platform/crypto/hmac_sha256.h"
#include "vl_studio/core/devices/etichette_crittografiche.h"
#include "vl_studio/core/media/velblob_exception.h"

#include <QtEndian>

namespace vl {

VelblobKeys velblobDeriveKeys(const velplat::SecretBytes& cek, const QByteArray& blobId)
{
    if (cek.size() != 32)
        throw VelblobException(QStringLiteral("INVALID_KEY_LENGTH"),
                               QStringLiteral("cek deve essere 32 byte, ricevuti %1").arg(cek.size()));
    if (blobId.size() != 16)
        throw VelblobException(QStringLiteral("INVALID_KEY_LENGTH"),
                               QStringLiteral("blob_id deve essere 16 byte, ricevuti %1").arg(blobId.size()));
    const velplat::SecretBytes material = velplat::hkdfSha256(cek.view(), blobId, etichette::kChiaviMedia, 80);
    return VelblobKeys{material.slice(0, 32), material.slice(32, 32), material.view().sliced(64, 12).toByteArray()};
}

qint64 velblobPaddedLength(qint64 plaintextLength, bool padded)
{
    if (!padded)
        return plaintextLength;
    return (plaintextLength + kVelblobPadding - 1) / kVelblobPadding * kVelblobPadding;
}

qint64 VelblobHeaderInfo::paddedLen() const
{
    return velblobPaddedLength(plaintextLength, padded);
}

qint64 VelblobHeaderInfo::chunkCipherLength(qint64 index) const
{
    if (index < 0 || index >= chunkCount)
        throw VelblobException(QStringLiteral("MALFORMED"),
                               QStringLiteral("chunk %1 fuori da chunk_count %2").arg(index).arg(chunkCount));
    if (index < chunkCount - 1)
        return chunkSize;
    return paddedLen() - index * chunkSize;
}

QByteArray velblobChunkNonce(const QByteArray& nonceBase, quint32 index)
{
    QByteArray nonce = nonceBase.left(12);
    for (int i = 0; i < 4; ++i)
        nonce[i] = char(quint8(nonce[i]) ^ quint8((index >> (8 * i)) & 0xFF));
    return nonce;
}

QByteArray velblobChunkAad(const QByteArray& headerMac, quint32 index, quint32 chunkCount)
{
    QByteArray aad = headerMac;
    char numeri[8];
    qToLittleEndian(index, numeri);
    qToLittleEndian(chunkCount, numeri + 4);
    aad.append(numeri, 8);
    return aad;
}

QByteArray velblobTrailerMac(const velplat::SecretBytes& macKey, const QByteArray& headerMac, const QByteArray& tags)
{
    velplat::HmacSha256 mac(macKey.view());
    mac.update(etichette::kCodaMedia);
    mac.update(headerMac);
    mac.update(tags);
    return mac.finish();
}

void velblobScriviUint64Le(QByteArray& header, qint64 value)
{
    if (value < 0)
        throw VelblobException(QStringLiteral("MALFORMED"), QStringLiteral("lunghezza negativa: %1").arg(value));
    qToLittleEndian(quint32(quint64(value) & 0xFFFFFFFFu), header.data() + 32);
    qToLittleEndian(quint32(quint64(value) >> 32), header.data() + 36);
}

} // namespace vl
