#pragma once
// A small least-recently-used cache for the painter's process-wide caches (paper grain
// pictures, blur masks). Bounded by entry count, so a long session that visits many sheet
// sizes keeps only the most recent few. Thread-safe: lookups and inserts take a lock, and
// values are handed out by copy (use implicitly shared or shared_ptr values).

#include <QMutex>
#include <QMutexLocker>

#include <cstddef>
#include <functional>
#include <list>
#include <optional>
#include <unordered_map>
#include <utility>

namespace veldc::canvas {

template <typename Key, typename Value, typename Hash = std::hash<Key>>
class LruCache {
public:
    explicit LruCache(std::size_t capacity)
        : m_capacity(capacity > 0 ? capacity : 1)
    {
    }

    // The value under `key`, which becomes the most recently used.
    std::optional<Value> find(const Key& key)
    {
        const QMutexLocker lock(&m_mutex);
        const auto it = m_index.find(key);
        if (it == m_index.end())
            return std::nullopt;
        m_order.splice(m_order.begin(), m_order, it->second);
        return it->second->second;
    }

    // Stores `value` under `key` as the most recently used, dropping the least recently used
    // entry when the cache is full.
    void insert(const Key& key, Value value)
    {
        const QMutexLocker lock(&m_mutex);
        const auto it = m_index.find(key);
        if (it != m_index.end()) {
            it->second->second = std::move(value);
            m_order.splice(m_order.begin(), m_order, it->second);
            return;
        }
        m_order.emplace_front(key, std::move(value));
        m_index.emplace(key, m_order.begin());
        while (m_order.size() > m_capacity) {
            m_index.erase(m_order.back().first);
            m_order.pop_back();
        }
    }

    // The cached value, or one made by `make` and stored.
    Value findOrInsert(const Key& key, const std::function<Value()>& make)
    {
        if (std::optional<Value> hit = find(key))
            return *std::move(hit);
        Value value = make();
        insert(key, value);
        return value;
    }

    bool contains(const Key& key) const
    {
        const QMutexLocker lock(&m_mutex);
        return m_index.count(key) > 0;
    }

    std::size_t size() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_order.size();
    }

    std::size_t capacity() const { return m_capacity; }

    void clear()
    {
        const QMutexLocker lock(&m_mutex);
        m_index.clear();
        m_order.clear();
    }

private:
    using Entry = std::pair<Key, Value>;

    const std::size_t m_capacity;
    mutable QMutex m_mutex;
    std::list<Entry> m_order; // most recent first
    std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> m_index;
};

} // namespace veldc::canvas
