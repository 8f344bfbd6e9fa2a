#pragma once
// The restore trial that follows a backup: one snapshot chain, chosen among every destination's
// snapshots, is restored into three scratch folders under the temporary folder to prove the
// backups open with the current recovery code. The folders hold decrypted data, so they go
// before and after each trial.

#include "vl_studio/core/media/io_media_file_system.h"
#include "vl_studio/core/vault/backup_deposito.h"
#include "vl_studio/core/vault/ripristino.h"
#include "vl_studio/core/vault/vlsbak_chiavi.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace vl {

// The scratch folders of a trial (media, local store, projects), under the temporary folder.
inline const QString kCartellaProvaMedia = QStringLiteral("prova_ripristino");
inline const QString kCartellaProvaDeposito = QStringLiteral("prova_ripristino_deposito");
inline const QString kCartellaProvaProgetti = QStringLiteral("prova_ripristino_progetti");
// The outcome code of a trial that found nothing to restore.
inline const QString kProvaNessunoSnapshot = QStringLiteral("nessuno_snapshot");
// The outcome code of an unsuccessful restore that gave no code of its own.
inline const QString kProvaNonRiuscita = QStringLiteral("non_riuscita");

struct EsitoProva {
    bool riuscita = false;
    // Empty on success.
    QString codice;
};

// The newest snapshot of this device's own series on a destination other than "file", else the
// newest of its own series anywhere, else the first candidate; nothing without candidates.
// `dispositivo` is this device's backup identity in hexadecimal.
std::optional<CandidatoRipristino> candidatoDiProva(const QList<CandidatoRipristino>& candidati,
                                                    const QString& dispositivo);

// Whether some destination other than "file" received the run's snapshot.
bool cloudHaRicevuto(const EsitoPosa& posa);

struct DatiProvaRipristino {
    BackupDeposito deposito;
    std::shared_ptr<const IoMediaFileSystem> fileSystem;
    QString codice;
    SerieNota nota;
    QByteArray idStudio;
    QByteArray idDispositivo;
};

// Restores the chosen candidate into the scratch folders and removes them afterwards. Never
// fails: a failure becomes an unsuccessful outcome carrying the failure's type name.
QCoro::Task<EsitoProva> provaRipristino(DatiProvaRipristino dati);

} // namespace vl
