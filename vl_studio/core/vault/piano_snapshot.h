#pragma once
// Three small decisions of the backup vault: whether a run makes a snapshot and of which kind,
// whether a snapshot about to be restored would go back in time, and which of this device's
// older snapshots a destination may drop. Pruning deletes only when the newest chain reads back
// whole and holds every media item of what it replaces.

#include "platform/crypto/secret_bytes.h"
#include "vl_studio/core/vault/backup_target.h"
#include "vl_studio/core/vault/vlsbak_chiavi.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace vl {

// The device's conditions for one run: the destinations switched on and available just now.
struct CondizioniDispositivo {
    int destinazioniDisponibili = 0;
};

enum class TipoSnapshot { nessuno, incrementale, completo };
enum class MotivoPiano { primoBackup, nessunaDestinazione, richiestaDallUtente };
enum class EsitoRollback { coerente, arretrato, nonVerificabile };

// "TipoSnapshot.<name>", "MotivoPiano.<name>", "EsitoRollback.<name>".
QString nomeDi(TipoSnapshot tipo);
QString nomeDi(MotivoPiano motivo);
QString nomeDi(EsitoRollback esito);
// The settings text key of a plan reason ("settings.backup_plan_...").
QString chiaveMotivo(MotivoPiano motivo);

struct DecisionePiano {
    TipoSnapshot tipo = TipoSnapshot::nessuno;
    MotivoPiano motivo = MotivoPiano::nessunaDestinazione;
    bool operator==(const DecisionePiano&) const = default;
};

// One own snapshot as pruning sees it.
struct VoceCatena {
    QString nome;
    qint64 serie = 0;
    qint64 serieBase = 0;
};

// Full when no full snapshot was ever received or the last is 7 days old or more.
DecisionePiano decidiSnapshot(const QDateTime& ora, const CondizioniDispositivo& condizioni,
                              const std::optional<QDateTime>& ultimoCompleto);
EsitoRollback verificaRollback(const SerieNota& a, qint64 candidata, const SerieNota& b);
// The names outside the newest full snapshot's chain, in input order.
QStringList potatura(const QList<VoceCatena>& voci);

// Whether every snapshot opens with one of the keys, carries the series its listing gave and
// reads back whole. Never fails.
QCoro::Task<bool> catenaSiRilegge(QList<SnapshotRemoto> snapshot, velplat::SecretBytes chiave,
                                  QList<velplat::SecretBytes> precedenti, std::shared_ptr<BackupTarget> destinazione);
// The media names the snapshots hold, or nothing when one cannot be opened. Never fails.
QCoro::Task<std::optional<QSet<QString>>> mediaDi(velplat::SecretBytes chiave, QList<velplat::SecretBytes> precedenti,
                                                  std::shared_ptr<BackupTarget> destinazione,
                                                  QList<SnapshotRemoto> snapshot);
// The own snapshots of `destinazione` that may be deleted. Never fails.
QCoro::Task<QStringList> daSostituire(velplat::SecretBytes chiave, QList<velplat::SecretBytes> precedenti,
                                      std::shared_ptr<BackupTarget> destinazione, QList<SnapshotRemoto> propri);

using SnapshotMio = std::function<bool(const SnapshotRemoto&)>;
// Prunes this device's snapshots on every available destination; returns "<id>/<name>" for
// each deleted. Destination failures skip that destination or name; others pass on.
QCoro::Task<QStringList> potaDestinazioni(QList<std::shared_ptr<BackupTarget>> destinazioni,
                                          velplat::SecretBytes chiave, QList<velplat::SecretBytes> precedenti,
                                          SnapshotMio mio);

} // namespace vl
