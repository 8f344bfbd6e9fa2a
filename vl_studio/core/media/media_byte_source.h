#pragma once
// Byte streams of the media layer, pulled one piece at a time so that no whole media item is
// ever held in memory.

#include <QByteArray>
#include <QList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace vl {

class MediaByteSource {
public:
    virtual ~MediaByteSource() = default;
    // The next piece, or nothing once the stream has ended. One caller at a time; the source
    // must stay alive until the returned task completes.
    virtual QCoro::Task<std::optional<QByteArray>> next() = 0;
    // Stops the stream early; later next() calls give nothing.
    virtual void cancel() = 0;
};

// A stream of pieces already in memory.
std::unique_ptr<MediaByteSource> makeMemoryByteSource(QList<QByteArray> pieces);

// Re-cuts `input` into pieces of exactly 1 MiB, the last holding the remainder; empty input
// gives no piece. Empty input pieces are skipped.
std::unique_ptr<MediaByteSource> fixedSizeChunks(std::unique_ptr<MediaByteSource> input);

// Reads exact byte counts from a stream.
class ByteReader {
public:
    explicit ByteReader(MediaByteSource& source);
    // Exactly the next `count` bytes; VelblobException "TRUNCATED" when the stream ends first.
    QCoro::Task<QByteArray> exact(qint64 count);
    // Whether no byte is left.
    QCoro::Task<bool> atEnd();
    void cancel();

private:
    MediaByteSource& m_source;
    QByteArray m_buffer;
    bool m_done = false;
};

} // namespace vl
