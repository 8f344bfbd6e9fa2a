#pragma once
// A stored snapshot seen as a readable range of bytes: the reader asks for ranges and never
// needs the whole file. Each backup destination supplies one for the snapshots it holds.

#include <QByteArray>

#include <qcoro/qcorotask.h>

namespace vl {

class VlsbakFonte {
public:
    virtual ~VlsbakFonte() = default;
    // Total length of the stored file in bytes.
    virtual qint64 lunghezza() const = 0;
    // Exactly the bytes from `inizio` up to, not including, `fine`; fails when it cannot
    // deliver that many ("TRONCATO", "intervallo fuori dal file", or the source's own failure).
    virtual QCoro::Task<QByteArray> leggi(qint64 inizio, qint64 fine) = 0;
};

// A snapshot already in memory (received whole, or built by a tool).
class VlsbakFonteInMemoria final : public VlsbakFonte {
public:
    explicit VlsbakFonteInMemoria(QByteArray byte)
        : m_byte(std::move(byte))
    {
    }
    qint64 lunghezza() const override { return m_byte.size(); }
    QCoro::Task<QByteArray> leggi(qint64 inizio, qint64 fine) override;

private:
    QByteArray m_byte;
};

} // namespace vl
