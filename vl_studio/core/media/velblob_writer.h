#pragma once
// Seals one VELBLOB1 blob as a stream: create, then chunk() exactly chunkCount() times with
// the plaintexts of chunks 0, 1, ... in order (the caller supplies padding zeros), then
// finish(). The caller writes headerBytes(), each chunk's result and the trailer in that order.
// Several chunks may be in flight at once (they seal on workers): the caller awaits them in the
// order it started them. Memory: the chunks in flight plus 16 bytes of tag per chunk.

#include "platform/crypto/secret_bytes.h"
#include "vl_studio/core/media/velblob_formato.h"

#include <QByteArray>

#include <qcoro/qcorotask.h>

#include <map>
#include <memory>
#include <optional>

namespace vl {

class VelblobWriter {
public:
    // A fresh random cek when none is given. "INVALID_KEY_LENGTH" for a cek other than 32
    // bytes, "MALFORMED" for a negative (or unrepresentable) length.
    static VelblobWriter create(qint64 plaintextLength, std::optional<velplat::SecretBytes> cek = std::nullopt,
                                bool padding = false);

    qint64 chunkPlainLength(qint64 index) const;
    // The stored bytes of the next chunk (ciphertext followed by tag). The chunk takes its
    // index when called; the task needs nothing from the writer afterwards.
    QCoro::Task<QByteArray> chunk(QByteArray plaintext);
    // The 32-byte trailer; "MALFORMED" before the last chunk.
    QByteArray finish() const;

    const QByteArray& headerBytes() const { return m_header; }
    const velplat::SecretBytes& cek() const { return m_cek; }
    qint64 chunkCount() const { return m_chunkCount; }
    qint64 paddedLength() const { return m_paddedLength; }

private:
    VelblobWriter() = default;

    // The chunk tags in index order; a tag that comes back before those of earlier chunks
    // waits in `avanti`. Shared with the chunks in flight.
    struct Tags {
        QByteArray inOrdine;
        std::map<quint32, QByteArray> avanti;
        qint64 sigillati = 0;

        void add(quint32 index, QByteArray tag);
    };

    velplat::SecretBytes m_cek;
    qint64 m_chunkCount = 0;
    qint64 m_paddedLength = 0;
    VelblobKeys m_keys;
    QByteArray m_header;
    QByteArray m_headerMac;
    std::shared_ptr<Tags> m_tags = std::make_shared<Tags>();
    qint64 m_next = 0;
};

} // namespace vl
