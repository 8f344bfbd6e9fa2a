#pragma once
// Seals one VELBLOB1 blob as a stream: create, then chunk() exactly chunkCount() times with
// the plaintexts of chunks 0, 1, ... in order (the caller supplies padding zeros), then
// finish(). The caller writes headerBytes(), each chunk's result and the trailer in that order.
// Memory: one chunk plus 16 bytes of tag per chunk.

#include "platform/crypto/secret_bytes.h"
#include "vl_studio/core/media/velblob_formato.h"

#include <QByteArray>

#include <qcoro/qcorotask.h>

#include <optional>

namespace vl {

class VelblobWriter {
public:
    // A fresh random cek when none is given. "INVALID_KEY_LENGTH" for a cek other than 32
    // bytes, "MALFORMED" for a negative (or unrepresentable) length.
    static VelblobWriter create(qint64 plaintextLength, std::optional<velplat::SecretBytes> cek = std::nullopt,
                                bool padding = false);

    qint64 chunkPlainLength(qint64 index) const;
    // The stored bytes of the next chunk (ciphertext followed by tag). The writer must stay
    // alive and unmoved until the returned task completes.
    QCoro::Task<QByteArray> chunk(QByteArray plaintext);
    // The 32-byte trailer; "MALFORMED" before the last chunk.
    QByteArray finish() const;

    const QByteArray& headerBytes() const { return m_header; }
    const velplat::SecretBytes& cek() const { return m_cek; }
    qint64 chunkCount() const { return m_chunkCount; }
    qint64 paddedLength() const { return m_paddedLength; }

private:
    VelblobWriter() = default;

    velplat::SecretBytes m_cek;
    qint64 m_chunkCount = 0;
    qint64 m_paddedLength = 0;
    VelblobKeys m_keys;
    QByteArray m_header;
    QByteArray m_headerMac;
    QByteArray m_tags;
    qint64 m_next = 0;
    bool m_busy = false;
};

} // namespace vl
