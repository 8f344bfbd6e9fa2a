#pragma once
// The duties after a sign-in or a return to the foreground: bring the backup keys in line,
// offer a restore when one is due, then ask for the daily backup check. At most one run at a
// time; the restore object and the daily check belong to the vault and its settings, which
// hand them in.

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace vl {

// The restore-at-start object of the vault's settings.
class RipristinoAllAvvio {
public:
    enum class Risposta { ripristinato, rifiutato, nonRiuscito };

    virtual ~RipristinoAllAvvio() = default;
    // Brings the backup keys in line (with its own retries); false when that did not succeed.
    virtual QCoro::Task<bool> allinea() = 0;
    // Whether a restore should be proposed; the object keeps the proposal for the question.
    virtual QCoro::Task<bool> daProporre() = 0;
    // Asks the user about the proposal above `contesto`.
    virtual QCoro::Task<Risposta> chiediRipristino(QWidget* contesto) = 0;
    // The restore check is done for this installation.
    virtual void segnaControllato() = 0;
};

struct DipendenzeRipristino {
    // The restore-at-start object, or null when there is none.
    std::function<std::shared_ptr<RipristinoAllAvvio>()> ripristino;
    // Starts the daily backup check (it decides itself whether a backup is due).
    std::function<void()> backupDelGiorno;
    // Where dialogs open; null when the interface has no window yet.
    std::function<QWidget*()> contesto;
};

class RipristinoPoiBackup {
public:
    explicit RipristinoPoiBackup(DipendenzeRipristino dipendenze);

    // One run; returns at once while another runs. A failure clears the mark and is rethrown.
    QCoro::Task<> esegui();
    bool inCorso() const { return *m_inCorso; }

private:
    QCoro::Task<> passi();

    DipendenzeRipristino m_dip;
    // Shared with a running coroutine, so the mark outlives this object if it must.
    std::shared_ptr<bool> m_inCorso = std::make_shared<bool>(false);
};

} // namespace vl
