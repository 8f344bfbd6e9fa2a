#pragma once
// Opens one VELBLOB1 blob as a stream: header() first (authenticates the header), then
// chunk() for indexes 0, 1, ... in order, then finish() with the trailer.
// Stricter than the writer needs: only the 1 MiB chunk size is accepted, and the chunk count
// must agree with the plaintext length, so a crafted header is "MALFORMED" before anything
// is allocated from it.

#include "platform/crypto/secret_bytes.h"
#include "vl_studio/core/media/velblob_formato.h"

#include <QByteArray>

#include <qcoro/qcorotask.h>

#include <optional>

namespace vl {

class VelblobReader {
public:
    explicit VelblobReader(velplat::SecretBytes cek);

    // Uses the first 80 bytes; "TRUNCATED" with fewer.
    VelblobHeaderInfo header(QByteArrayView bytes);
    // The plaintext of chunk `index`, opened in the buffer of `stored`. Several chunks may be in
    // flight (they open on workers); the trailer binds them in call order, and the task needs
    // nothing from the reader once started. A reader that reported a failed chunk is spent.
    QCoro::Task<QByteArray> chunk(qint64 index, QByteArray stored);
    // True when the trailer binds every chunk in order; else "TRAILER_MAC_MISMATCH".
    bool finish(QByteArrayView trailer) const;

private:
    velplat::SecretBytes m_cek;
    QByteArray m_tags;
    std::optional<VelblobKeys> m_keys;
    std::optional<VelblobHeaderInfo> m_info;
    QByteArray m_headerMac;
};

} // namespace vl
