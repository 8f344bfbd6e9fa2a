#pragma once
// The backup controls' "back up now": runs the settings' backup action while the screen shows
// the step reached, then shows the run's result view. One run at a time in the whole process
// (CorsaBackup): asking again while a run is in progress is refused, never a second run.

#include "vl_studio/core/utils/passo_backup.h"
#include "vl_studio/core/vault/esito_backup_vista.h"

#include <QDateTime>
#include <QObject>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace vl {

// Whether some destination other than this device's own folder received the snapshot; false
// for none.
bool arrivatoNelCloud(const std::optional<EsitoBackupVista>& vista);
// A copy of `vista` taken at `momento`.
EsitoBackupVista alle(EsitoBackupVista vista, QDateTime momento);

// What of the settings' backup view "back up now" changes.
struct StatoBackupAdesso {
    bool inCorso = false;
    std::optional<PassoBackup> passo;
    std::optional<EsitoBackupVista> esitoBackup;
    bool operator==(const StatoBackupAdesso&) const = default;
};

struct DipendenzeControlloreBackup {
    // The settings' backup action: a run with the active destinations, reporting each step;
    // answers the run's result view; failures reach the caller.
    std::function<QCoro::Task<EsitoBackupVista>(std::function<void(PassoBackup)> avanzamento)> backupAdesso;
    // Called when the snapshot reached a cloud (the settings show a local notification).
    std::function<void()> arrivoNelCloud;
};

class ControlloreBackup : public QObject {
    Q_OBJECT
public:
    explicit ControlloreBackup(DipendenzeControlloreBackup dipendenze, QObject* parent = nullptr);

    const StatoBackupAdesso& stato() const { return m_stato; }

    // Throws BackupGiaInCorso, leaving the state as it is, while a backup runs anywhere in the
    // process. A failing run ends as a result view with reason "settings.backup_reason_error"
    // and the failure's text, and is not rethrown.
    QCoro::Task<> backupAdesso();

Q_SIGNALS:
    void statoCambiato();

private:
    void imposta(StatoBackupAdesso stato);

    DipendenzeControlloreBackup m_dip;
    StatoBackupAdesso m_stato;
};

} // namespace vl
