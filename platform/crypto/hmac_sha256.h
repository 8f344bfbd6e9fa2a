#pragma once
// HMAC-SHA256 (RFC 2104): keys of any length, full 32-byte tags; verification also takes a
// tag truncated to its first 16..32 bytes.

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

struct evp_mac_ctx_st;

namespace velplat {

QByteArray hmacSha256(QByteArrayView key, QByteArrayView data);

// Whether `tag` (16 to 32 bytes) equals the leading bytes of the MAC; constant time. A tag of
// another length is refused (false).
bool hmacSha256Verify(QByteArrayView key, QByteArrayView data, QByteArrayView tag);

class HmacSha256 {
public:
    explicit HmacSha256(QByteArrayView key);
    ~HmacSha256();
    HmacSha256(const HmacSha256&) = delete;
    HmacSha256& operator=(const HmacSha256&) = delete;

    void update(QByteArrayView data);
    // The 32-byte tag; the object is then spent.
    QByteArray finish();

private:
    struct Free {
        void operator()(evp_mac_ctx_st* ctx) const;
    };
    std::unique_ptr<evp_mac_ctx_st, Free> m_ctx;
};

} // namespace velplat
