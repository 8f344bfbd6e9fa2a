#pragma once
// The bitmaps of image elements in the pixel format the canvas composites, so that an image
// decoded in another format is converted once rather than on every paint. A process-wide
// cache keyed by the source image's cache key, bounded by bytes and by entries, least
// recently used first out. Thread-safe.

#include <QImage>
#include <QMutex>

#include <cstddef>
#include <list>
#include <unordered_map>

namespace veldc::canvas {

class ImmaginiPronte {
public:
    static constexpr qint64 kDefaultBudgetBytes = qint64(256) << 20;
    static constexpr std::size_t kDefaultMaxEntries = 64;

    ImmaginiPronte(qint64 budgetBytes, std::size_t maxEntries);

    // The process-wide cache the image drawing uses.
    static ImmaginiPronte& globale();

    // `source` as Format_ARGB32_Premultiplied: the image itself when it already is, else a
    // converted copy, cached. An image larger than the whole budget is converted uncached.
    QImage pronta(const QImage& source);

    qint64 bytesInUse() const;
    std::size_t size() const;
    qint64 budgetBytes() const { return m_budget; }
    std::size_t maxEntries() const { return m_maxEntries; }
    bool contains(const QImage& source) const;
    void clear();

private:
    struct Entry {
        qint64 key;
        QImage image;
    };

    const qint64 m_budget;
    const std::size_t m_maxEntries;
    mutable QMutex m_mutex;
    std::list<Entry> m_order; // most recent first
    std::unordered_map<qint64, std::list<Entry>::iterator> m_index;
    qint64 m_bytes = 0;
};

} // namespace veldc::canvas
