#pragma once
// Whether the user switched each cloud destination on for backups ("drive", "icloud"; any other
// destination, "file" included, is always on). One cache per process: a change is visible to
// every reader at once, before it reaches the preference store. A store that cannot be read
// counts as switched on.

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

namespace vl {

class SceltaCloud : public QObject {
    Q_OBJECT
public:
    static QCoro::Task<bool> accesa(QString id);
    static QCoro::Task<> imposta(QString id, bool valore);
    // Grows by one on every change, so watchers re-read.
    static int revisione();
    // Emits revisioneCambiata.
    static SceltaCloud& notificatore();
    // Empties the cache and sets the revision back to 0 (tests and sign-out).
    static void azzera();

Q_SIGNALS:
    void revisioneCambiata(int revisione);

private:
    SceltaCloud() = default;
};

} // namespace vl
