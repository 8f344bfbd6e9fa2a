#pragma once
// Where this device remembers how far the relay has confirmed its envelopes: one integer per
// device id in the plain device preferences (not scoped to the account). The device id differs
// from studio to studio, so each studio keeps its own cursor. The stored value never goes down.

#include <QDateTime>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace vl {

struct RigaDaBusta;

// "relay_cursore_" followed by the trimmed device id.
QString chiaveCursoreBuste(const QString& deviceId);

class CursoreBuste {
public:
    // -1 for an empty id, a missing value or a failing store.
    QCoro::Task<qint64> leggi(QString deviceId) const;
    // Stores `valore` unless the stored one is already at least as high; gives the value now
    // stored. -1 (and no write) for an empty id, a negative value or a failing store.
    QCoro::Task<qint64> scrivi(QString deviceId, qint64 valore) const;
};

// How long the newest rows took to arrive: the largest delay, `adesso` minus each row's
// parsable "creata_il" (zero when in the future), ignoring delays above 600 s. None when no row
// qualifies.
std::optional<std::chrono::microseconds> ritardoDelleNovita(const QList<RigaDaBusta>& righe,
                                                            const QDateTime& adesso);

} // namespace vl
