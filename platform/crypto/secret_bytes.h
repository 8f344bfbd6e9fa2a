#pragma once
// Key material that wipes its memory when it dies. The buffer never grows, so no stale copy
// is left behind by a reallocation; copies are explicit and wiped in turn.

#include <QByteArrayView>

#include <cstddef>
#include <memory>

namespace velplat {

class SecretBytes {
public:
    SecretBytes() = default;
    // `size` zero bytes.
    explicit SecretBytes(qsizetype size);
    static SecretBytes copyOf(QByteArrayView bytes);

    SecretBytes(const SecretBytes& other);
    SecretBytes& operator=(const SecretBytes& other);
    SecretBytes(SecretBytes&& other) noexcept;
    SecretBytes& operator=(SecretBytes&& other) noexcept;
    ~SecretBytes();

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    unsigned char* data() { return m_data.get(); }
    const unsigned char* data() const { return m_data.get(); }
    QByteArrayView view() const { return QByteArrayView(m_data.get(), m_size); }

    // A copy of `length` bytes from `position`; the range must lie inside.
    SecretBytes slice(qsizetype position, qsizetype length) const;

    // Compares in constant time for equal sizes.
    friend bool operator==(const SecretBytes& a, const SecretBytes& b);

private:
    void wipe();

    std::unique_ptr<unsigned char[]> m_data;
    qsizetype m_size = 0;
};

} // namespace velplat
