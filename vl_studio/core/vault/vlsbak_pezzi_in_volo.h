#pragma once
// Seals the chunks of one snapshot a few at a time on the worker pool and gives them back in the
// order they were started. Each chunk in flight owns one buffer of a fixed set (one chunk plus
// its tag), made once and reused for the whole write: memory is bounded by the number in
// flight, and a chunk is neither allocated nor copied between the entry's stream and the
// output. Its plaintext is sealed straight from the stream's piece into the buffer the output
// is written from, or, when a chunk spans several pieces, gathered in that buffer and sealed
// where it lies. Internal to the vault; used from one thread.
//
//     VlsbakPezziInVolo inVolo(chiave, serie, numeroPezzi, kVlsbakPezziInVolo);
//     while (inVolo.pieni())
//         scrivi(co_await inVolo.primo());
//     inVolo.avvia(indice, pezzo, inizio, lunghezza);

#include "platform/crypto/secret_bytes.h"

#include <QByteArray>
#include <QByteArrayView>

#include <qcoro/qcorotask.h>

#include <deque>
#include <memory>

namespace vl {

// Chunks a snapshot writer keeps sealing, or a reader opening, at once: enough to keep the
// cores busy while the caller reads and writes, and the bound on the buffers they hold.
inline constexpr int kVlsbakPezziInVolo = 8;

struct VlsbakPezzoSigillato {
    qint64 indice = 0;
    // Ciphertext and tag, in the writer's buffer: valid until the next avvia().
    QByteArrayView sigillato;
    // SHA-256 of the stored bytes.
    QByteArray impronta;
};

class VlsbakPezziInVolo {
public:
    VlsbakPezziInVolo(velplat::SecretBytes chiaveSnapshot, qint64 serie, qint64 numeroPezzi, int inVolo);
    ~VlsbakPezziInVolo();
    VlsbakPezziInVolo(const VlsbakPezziInVolo&) = delete;
    VlsbakPezziInVolo& operator=(const VlsbakPezziInVolo&) = delete;

    // Every buffer holds a chunk in flight: take the oldest before starting another.
    bool pieni() const;
    bool vuoti() const;
    // Room for gathering the next chunk's plaintext (one chunk size); only while !pieni(), and
    // it stays the same until avvia().
    char* raccolta();
    // Starts sealing chunk `indice`: `lunghezza` bytes of `pezzo` from `inizio` (kept, not
    // copied, until sealed), or with a null `pezzo` the first `lunghezza` bytes of raccolta().
    // Only while !pieni().
    void avvia(qint64 indice, QByteArray pezzo, qsizetype inizio, qsizetype lunghezza);
    // The oldest chunk in flight, once sealed; a failed seal throws here. Only while !vuoti().
    QCoro::Task<VlsbakPezzoSigillato> primo();

    struct Comune;

private:
    struct InVolo {
        qint64 indice;
        int posto;
        qsizetype lunghezza;
        QCoro::Task<QByteArray> impronta;
    };

    // Shared with the seals on workers, so their buffers outlive a write that ends early.
    std::shared_ptr<Comune> m_comune;
    std::deque<InVolo> m_inVolo;
    int m_prossimoPosto = 0;
};

} // namespace vl
