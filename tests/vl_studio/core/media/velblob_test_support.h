#pragma once
// Sealing and draining helpers shared by the media tests.

#include "vl_studio/core/media/media_byte_source.h"
#include "vl_studio/core/media/velblob_writer.h"

#include "tests/support/task_wait.h"

namespace veltest {

inline QByteArray sealWhole(const QByteArray& plain, const velplat::SecretBytes& cek, bool padding = false)
{
    vl::VelblobWriter writer = vl::VelblobWriter::create(plain.size(), cek, padding);
    QByteArray out = writer.headerBytes();
    for (qint64 i = 0; i < writer.chunkCount(); ++i) {
        QByteArray piece = plain.mid(i * vl::kVelblobChunkSize, writer.chunkPlainLength(i));
        piece.append(QByteArray(writer.chunkPlainLength(i) - piece.size(), '\0'));
        out += waitOrThrow(writer.chunk(piece));
    }
    return out + writer.finish();
}

// Everything a stream gives; `largest` receives the size of its biggest piece.
inline QByteArray drain(vl::MediaByteSource& source, qsizetype* largest = nullptr)
{
    QByteArray all;
    while (auto piece = waitOrThrow(source.next())) {
        if (largest)
            *largest = std::max(*largest, piece->size());
        all += *piece;
    }
    return all;
}

inline QByteArray pattern(qsizetype size, int seed = 7)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 state = quint32(seed) * 2654435761u + 1;
    for (qsizetype i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        bytes[i] = char(state >> 24);
    }
    return bytes;
}

} // namespace veltest
