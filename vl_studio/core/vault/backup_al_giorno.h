#pragma once
// The daily backup: when the application asks (start-up signed in, sign-in, return to the
// foreground), decides whether today's automatic backup is due and on this device, and runs it.
// At most one check or run at a time, and at most one attempt an hour.

#include "vl_studio/core/vault/stato_backup.h"

#include <QDateTime>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace vl {

// What the back end says about the studio's principal backup device.
struct RispostaPrincipale {
    bool risposto = false;
    bool sonoIo = false;
    std::optional<qint64> vistoMs;
    std::optional<qint64> cloudUltimoMs;
};

// Due when never backed up, or 24 hours after the last snapshot (at once when a cloud copy
// must be retried); never while the clock stands before the last snapshot.
bool toccaIlBackupAlGiorno(const QDateTime& ora, bool cloudDaRitentare, std::optional<qint64> ultimoMs);
// Whether a cloud destination's last run ended on a network or other error.
bool cloudDaRiprovare(const StatoBackup& stato);
// Whether this device should back up rather than leave it to the principal.
bool toccaAQuestoDispositivo(const RispostaPrincipale& risposta, const QDateTime& ora);

struct DipendenzeBackupAlGiorno {
    std::function<QCoro::Task<StatoBackup>()> leggiStato;
    // The settings backup action: the run and its follow-ups.
    std::function<QCoro::Task<>()> esegui;
    // Destinations switched on and available now.
    std::function<QCoro::Task<int>()> destinazioniPronte;
    // Whether this device should make the backup; empty means always.
    std::function<QCoro::Task<bool>()> toccaAMe;
    // The clock; empty means the system clock.
    std::function<QDateTime()> adesso;
};

class BackupAlGiorno {
public:
    explicit BackupAlGiorno(DipendenzeBackupAlGiorno dipendenze);

    // Never fails; a failure is logged. Safe to drop this object while a check runs.
    QCoro::Task<> seTocca();
    // A starter for the start-up duties: starts seTocca and returns at once.
    std::function<void()> avviatore();

    bool inCorso() const;
    std::optional<QDateTime> ultimoTentativo() const;

    struct Interno;

private:
    std::shared_ptr<Interno> m_d;
};

} // namespace vl
