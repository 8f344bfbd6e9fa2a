#include "vl_studio/core/media/velblob_stream.h"

#include "vl_studio/core/media/media_client_exception.h"
#include "vl_studio/core/media/velblob_exception.h"
#include "vl_studio/core/media/velblob_reader.h"

#include <deque>
#include <exception>

namespace vl {

namespace {

class PlaintextStream final : public MediaByteSource {
public:
    PlaintextStream(std::unique_ptr<MediaByteSource> stored, velplat::SecretBytes cek)
        : m_stored(std::move(stored))
        , m_bytes(*m_stored)
        , m_reader(std::move(cek))
    {
    }

    QCoro::Task<std::optional<QByteArray>> next() override
    {
        if (m_finished)
            co_return std::nullopt;
        try {
            std::optional<QByteArray> piece = co_await step();
            co_return piece;
        } catch (const VelblobException& error) {
            stop();
            throw MediaClientException::daVelblob(error);
        } catch (...) {
            stop();
            throw;
        }
    }

    void cancel() override { stop(); }

private:
    void stop()
    {
        if (!m_finished) {
            m_finished = true;
            m_bytes.cancel();
        }
    }

    QCoro::Task<std::optional<QByteArray>> step()
    {
        if (!m_info) {
            const QByteArray header = co_await m_bytes.exact(kVelblobHeaderLength);
            m_info = m_reader.header(header);
        }
        while (m_index < m_info->chunkCount || !m_inFlight.empty()) {
            // Keep reading ahead while earlier chunks open on workers. A read that fails waits
            // until the chunks before it have been handed out, as if read one at a time.
            while (!m_readError && m_index < m_info->chunkCount
                   && qsizetype(m_inFlight.size()) < kVelblobChunksInFlight) {
                const qint64 index = m_index;
                try {
                    QByteArray stored = co_await m_bytes.exact(m_info->chunkCipherLength(index) + kVelblobTagLength);
                    m_inFlight.push_back(m_reader.chunk(index, std::move(stored)));
                } catch (...) {
                    m_readError = std::current_exception();
                }
                ++m_index;
            }
            if (m_inFlight.empty())
                std::rethrow_exception(m_readError);
            QCoro::Task<QByteArray> oldest = std::move(m_inFlight.front());
            m_inFlight.pop_front();
            QByteArray plain = co_await oldest;
            const qint64 remaining = m_info->plaintextLength - m_produced;
            if (remaining <= 0)
                continue; // pure padding
            if (remaining < plain.size())
                plain.truncate(remaining);
            m_produced += plain.size();
            if (!plain.isEmpty())
                co_return std::optional<QByteArray>(std::move(plain));
        }
        if (m_readError)
            std::rethrow_exception(m_readError);
        const QByteArray trailer = co_await m_bytes.exact(kVelblobTrailerLength);
        m_reader.finish(trailer);
        if (m_produced != m_info->plaintextLength)
            throw VelblobException(QStringLiteral("PLAINTEXT_LEN_MISMATCH"),
                                   QStringLiteral("prodotti %1 byte su %2").arg(m_produced).arg(m_info->plaintextLength));
        const bool atEnd = co_await m_bytes.atEnd();
        if (!atEnd)
            throw VelblobException(QStringLiteral("MALFORMED"), QStringLiteral("byte in eccesso dopo il trailer"));
        stop();
        co_return std::nullopt;
    }

    std::unique_ptr<MediaByteSource> m_stored;
    ByteReader m_bytes;
    VelblobReader m_reader;
    std::optional<VelblobHeaderInfo> m_info;
    // Chunks being opened, oldest first; m_index is the next one to read.
    std::deque<QCoro::Task<QByteArray>> m_inFlight;
    std::exception_ptr m_readError;
    qint64 m_index = 0;
    qint64 m_produced = 0;
    bool m_finished = false;
};

} // namespace

std::unique_ptr<MediaByteSource> velblobPlaintextStream(std::unique_ptr<MediaByteSource> stored,
                                                        velplat::SecretBytes cek)
{
    return std::make_unique<PlaintextStream>(std::move(stored), std::move(cek));
}

QCoro::Task<VelblobHeaderInfo> velblobHeaderOf(std::unique_ptr<MediaByteSource> stored, velplat::SecretBytes cek)
{
    ByteReader bytes(*stored);
    VelblobReader reader(std::move(cek));
    try {
        const QByteArray header = co_await bytes.exact(kVelblobHeaderLength);
        const VelblobHeaderInfo info = reader.header(header);
        bytes.cancel();
        co_return info;
    } catch (const VelblobException& error) {
        bytes.cancel();
        throw MediaClientException::daVelblob(error);
    } catch (...) {
        bytes.cancel();
        throw;
    }
}

} // namespace vl
