#pragma once
// The resumable upload of one snapshot to Drive: the bytes go up in 8 MiB pieces to an upload
// session, each confirmed by Drive; after a transport failure or a server error the upload asks
// Drive how far it got and goes on from there, up to six failures in a row without progress,
// waiting 4, 8, 16, 32, 60 and 60 s. The source is read front to back once and reopened only
// when Drive confirms less than was already read.

#include "vl_studio/core/vault/backup_target.h"
#include "vl_studio/core/vault/rete_drive_http.h"

#include <chrono>
#include <functional>
#include <memory>

namespace vl {

inline constexpr qint64 kPezzoCaricamento = 8388608;
inline constexpr int kTentativiSenzaProgresso = 6;

// Waits before a retry; tests pass one that does not sleep.
using AttesaDrive = std::function<QCoro::Task<>(std::chrono::milliseconds)>;
AttesaDrive attesaVera();
// The wait before retry n (from 1): the smaller of 2^(n+1) s and 60 s.
std::chrono::milliseconds attesaPerTentativo(int tentativo);

// Byte ranges over a stream that can only be opened again from the first byte.
class LettoreSorgente {
public:
    explicit LettoreSorgente(ApriSnapshot apri);
    ~LettoreSorgente();

    // The bytes [inizio, fine), fewer when the stream ends first. Reopens the stream only for a
    // range that starts before what was already consumed.
    QCoro::Task<QByteArray> leggi(qint64 inizio, qint64 fine);
    void chiudi();

private:
    ApriSnapshot m_apri;
    std::unique_ptr<MediaByteSource> m_flusso;
    qint64 m_posizione = 0;
    QByteArray m_pezzo;
    qint64 m_offset = 0;
};

// Sends `lunghezza` bytes to the session and returns the answer that decided the outcome; HTTP
// statuses never throw (the caller reads the status). A source shorter than announced ends with
// a 400 answer without body; a failing source stream passes its failure on.
QCoro::Task<RispostaDrive> caricaAPezzi(qint64 lunghezza, std::shared_ptr<const ReteDriveHttp> rete, QUrl sessione,
                                        ApriSnapshot apri, AttesaDrive attesa);

} // namespace vl
