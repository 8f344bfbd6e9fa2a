#include "vl_studio/core/media/media_byte_source.h"

#include "vl_studio/core/media/velblob_exception.h"
#include "vl_studio/core/media/velblob_formato.h"

namespace vl {

namespace {

class MemoryByteSource final : public MediaByteSource {
public:
    explicit MemoryByteSource(QList<QByteArray> pieces)
        : m_pieces(std::move(pieces))
    {
    }

    QCoro::Task<std::optional<QByteArray>> next() override
    {
        if (m_next >= m_pieces.size())
            co_return std::nullopt;
        co_return std::optional<QByteArray>(m_pieces.at(m_next++));
    }

    void cancel() override { m_next = m_pieces.size(); }

private:
    QList<QByteArray> m_pieces;
    qsizetype m_next = 0;
};

class FixedSizeChunks final : public MediaByteSource {
public:
    explicit FixedSizeChunks(std::unique_ptr<MediaByteSource> input)
        : m_input(std::move(input))
    {
    }

    QCoro::Task<std::optional<QByteArray>> next() override
    {
        while (!m_ended && m_buffer.size() < kVelblobChunkSize) {
            std::optional<QByteArray> piece = co_await m_input->next();
            if (!piece) {
                m_ended = true;
                break;
            }
            m_buffer += *piece;
        }
        if (m_buffer.isEmpty())
            co_return std::nullopt;
        const qsizetype take = std::min<qsizetype>(m_buffer.size(), kVelblobChunkSize);
        QByteArray out = m_buffer.left(take);
        m_buffer.remove(0, take);
        co_return std::optional<QByteArray>(std::move(out));
    }

    void cancel() override
    {
        m_ended = true;
        m_buffer.clear();
        m_input->cancel();
    }

private:
    std::unique_ptr<MediaByteSource> m_input;
    QByteArray m_buffer;
    bool m_ended = false;
};

} // namespace

std::unique_ptr<MediaByteSource> makeMemoryByteSource(QList<QByteArray> pieces)
{
    return std::make_unique<MemoryByteSource>(std::move(pieces));
}

std::unique_ptr<MediaByteSource> fixedSizeChunks(std::unique_ptr<MediaByteSource> input)
{
    return std::make_unique<FixedSizeChunks>(std::move(input));
}

ByteReader::ByteReader(MediaByteSource& source)
    : m_source(source)
{
}

QCoro::Task<QByteArray> ByteReader::exact(qint64 count)
{
    while (m_buffer.size() < count) {
        std::optional<QByteArray> piece;
        if (!m_done)
            piece = co_await m_source.next();
        if (!piece) {
            m_done = true;
            throw VelblobException(QStringLiteral("TRUNCATED"),
                                   QStringLiteral("attesi %1 byte, il flusso è finito prima").arg(count));
        }
        m_buffer += *piece;
    }
    QByteArray out = m_buffer.left(count);
    m_buffer.remove(0, count);
    co_return out;
}

QCoro::Task<bool> ByteReader::atEnd()
{
    // An empty piece says nothing about the end: look again, in a loop so that a source
    // sending many empty pieces in a row cannot nest one coroutine frame per piece.
    while (m_buffer.isEmpty()) {
        if (m_done)
            co_return true;
        std::optional<QByteArray> piece = co_await m_source.next();
        if (!piece) {
            m_done = true;
            co_return true;
        }
        m_buffer = std::move(*piece);
    }
    co_return false;
}

void ByteReader::cancel()
{
    m_done = true;
    m_buffer.clear();
    m_source.cancel();
}

} // namespace vl
