#pragma once
// The health of the studio's backups as the settings show it: a colour, a title, the reasons
// and one suggested action, all as text keys, from the destinations as configured and the
// backup state. Pure: recomputed whenever the settings view reloads.

#include "vl_studio/core/vault/backup_target.h"
#include "vl_studio/core/vault/stato_backup.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vl {

// One destination as the settings view sees it.
struct RigaDestinazione {
    QString id;
    BackupTargetStato stato;
    // Switched on by the user for backups.
    bool accesa = false;
};

enum class ColoreSemaforo { verde, giallo, rosso };
// "ColoreSemaforo.<name>".
QString nomeDi(ColoreSemaforo colore);

struct LetturaSemaforo {
    ColoreSemaforo colore = ColoreSemaforo::rosso;
    QString titolo;
    QStringList motivi;
    QString azione;
    // Whole days since the last snapshot received; only on two of the red readings.
    std::optional<qint64> giorni;
    bool operator==(const LetturaSemaforo&) const = default;
};

LetturaSemaforo leggiSemaforo(const QDateTime& ora, const QList<RigaDestinazione>& righe, const StatoBackup& stato);

} // namespace vl
