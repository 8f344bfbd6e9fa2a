#pragma once
// The backup destinations as one group: posting a finished snapshot to each in turn, listing
// what each holds, and emptying all of them when the account goes. One destination's failure
// is recorded with its reason and never stops the others.

#include "vl_studio/core/vault/backup_target.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace vl {

// The settings text key of a destination state's reason ("settings.backup_reason_...").
QString chiaveMotivo(BackupTargetMotivo motivo);

// The outcome of one destination in one run.
struct EsitoDestinazione {
    QString id;
    // disponibile when it received the snapshot, else why it did not.
    BackupTargetStato stato;
    // Present exactly when the destination received the snapshot.
    std::optional<SnapshotRemoto> remoto;
    // Not tried because it was not available.
    bool saltata = false;

    // A cloud destination that should have received the snapshot: not "file", and tried or
    // skipped for a reason other than one saying it does not exist here or was never set up.
    bool cloudAtteso() const;
};

struct EsitoPosa {
    QList<EsitoDestinazione> risultati;

    QList<EsitoDestinazione> riuscite() const;
    bool almenoUna() const;
};

struct EsitoCancellazioneBackup {
    // Ids of the destinations that could not be emptied, in destination order.
    QStringList falliti;
};

struct ElencoDestinazione {
    QString id;
    // Empty when the destination is not available.
    QList<SnapshotRemoto> snapshot;
};

class BackupDeposito {
public:
    explicit BackupDeposito(QList<std::shared_ptr<BackupTarget>> destinazioni);

    const QList<std::shared_ptr<BackupTarget>>& destinazioni() const { return m_destinazioni; }

    // Every destination in order, one after another, each reading the container anew through
    // `apri`. Only a failing availability check escapes.
    QCoro::Task<EsitoPosa> posa(qint64 lunghezza, QString etichetta, qint64 serie, ApriSnapshot apri) const;
    // Destination failures give an empty listing; other failures pass on.
    QCoro::Task<QList<ElencoDestinazione>> elencaTutte() const;

private:
    QList<std::shared_ptr<BackupTarget>> m_destinazioni;
};

// Deletes every snapshot (of every device) on every destination; never fails.
QCoro::Task<EsitoCancellazioneBackup> cancellaTuttiIBackup(QList<std::shared_ptr<BackupTarget>> destinazioni);

} // namespace vl
