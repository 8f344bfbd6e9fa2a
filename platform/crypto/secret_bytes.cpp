#include "platform/crypto/secret_bytes.h"

#include "platform/crypto/secure_random.h"

#include <openssl/crypto.h>

#include <cstring>
#include <stdexcept>

namespace velplat {

SecretBytes::SecretBytes(qsizetype size)
{
    if (size < 0)
        throw std::invalid_argument("SecretBytes: negative size");
    if (size > 0) {
        m_data = std::make_unique<unsigned char[]>(static_cast<size_t>(size));
        m_size = size;
    }
}

SecretBytes SecretBytes::copyOf(QByteArrayView bytes)
{
    SecretBytes result(bytes.size());
    if (!bytes.isEmpty())
        std::memcpy(result.data(), bytes.data(), static_cast<size_t>(bytes.size()));
    return result;
}

SecretBytes::SecretBytes(const SecretBytes& other)
    : SecretBytes(copyOf(other.view()))
{
}

SecretBytes& SecretBytes::operator=(const SecretBytes& other)
{
    if (this != &other)
        *this = copyOf(other.view());
    return *this;
}

SecretBytes::SecretBytes(SecretBytes&& other) noexcept
    : m_data(std::move(other.m_data))
    , m_size(other.m_size)
{
    other.m_size = 0;
}

SecretBytes& SecretBytes::operator=(SecretBytes&& other) noexcept
{
    if (this != &other) {
        wipe();
        m_data = std::move(other.m_data);
        m_size = other.m_size;
        other.m_size = 0;
    }
    return *this;
}

SecretBytes::~SecretBytes()
{
    wipe();
}

void SecretBytes::wipe()
{
    if (m_data && m_size > 0)
        OPENSSL_cleanse(m_data.get(), static_cast<size_t>(m_size));
    m_data.reset();
    m_size = 0;
}

SecretBytes SecretBytes::slice(qsizetype position, qsizetype length) const
{
    if (position < 0 || length < 0 || position > m_size || length > m_size - position)
        throw std::out_of_range("SecretBytes: slice outside the buffer");
    return copyOf(view().sliced(position, length));
}

bool operator==(const SecretBytes& a, const SecretBytes& b)
{
    return constantTimeEquals(a.view(), b.view());
}

} // namespace velplat
