#pragma once
// SHA-256, in one call or fed piece by piece.

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

struct evp_md_ctx_st;

namespace velplat {

// The 32-byte digest of `data`.
QByteArray sha256(QByteArrayView data);

class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void update(QByteArrayView data);
    // The digest of everything fed so far; the object is then spent (further use throws).
    QByteArray finish();

private:
    struct Free {
        void operator()(evp_md_ctx_st* ctx) const;
    };
    std::unique_ptr<evp_md_ctx_st, Free> m_ctx;
};

} // namespace velplat
