#include "vel_design_core/src/canvas/immagini_pronte.h"

#include <QMutexLocker>

namespace veldc::canvas {

ImmaginiPronte::ImmaginiPronte(qint64 budgetBytes, std::size_t maxEntries)
    : m_budget(std::max<qint64>(budgetBytes, 0))
    , m_maxEntries(std::max<std::size_t>(maxEntries, 1))
{
}

ImmaginiPronte& ImmaginiPronte::globale()
{
    static ImmaginiPronte cache(kDefaultBudgetBytes, kDefaultMaxEntries);
    return cache;
}

QImage ImmaginiPronte::pronta(const QImage& source)
{
    if (source.isNull() || source.format() == QImage::Format_ARGB32_Premultiplied)
        return source;
    const qint64 key = source.cacheKey();
    {
        const QMutexLocker lock(&m_mutex);
        const auto it = m_index.find(key);
        if (it != m_index.end()) {
            m_order.splice(m_order.begin(), m_order, it->second);
            return it->second->image;
        }
    }
    // Converted outside the lock: two threads may convert the same image once each.
    QImage converted = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const qint64 bytes = converted.sizeInBytes();
    if (bytes > m_budget)
        return converted;
    const QMutexLocker lock(&m_mutex);
    if (m_index.count(key))
        return converted;
    m_order.push_front(Entry{key, converted});
    m_index.emplace(key, m_order.begin());
    m_bytes += bytes;
    while (m_order.size() > m_maxEntries || m_bytes > m_budget) {
        m_bytes -= m_order.back().image.sizeInBytes();
        m_index.erase(m_order.back().key);
        m_order.pop_back();
    }
    return converted;
}

qint64 ImmaginiPronte::bytesInUse() const
{
    const QMutexLocker lock(&m_mutex);
    return m_bytes;
}

std::size_t ImmaginiPronte::size() const
{
    const QMutexLocker lock(&m_mutex);
    return m_order.size();
}

bool ImmaginiPronte::contains(const QImage& source) const
{
    const QMutexLocker lock(&m_mutex);
    return m_index.count(source.cacheKey()) > 0;
}

void ImmaginiPronte::clear()
{
    const QMutexLocker lock(&m_mutex);
    m_order.clear();
    m_index.clear();
    m_bytes = 0;
}

} // namespace veldc::canvas
