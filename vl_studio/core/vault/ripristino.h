#pragma once
// Restoring one snapshot chain (the full snapshot, then its incrementals up to the target) from
// one destination into three folders: media, the local store and design projects. The whole
// chain is read and checked before the first byte is written, so a damaged, foreign or older
// snapshot leaves the folders as they were. Every entry path is checked before it becomes a
// file path, every file is written under a temporary name and moved into place, and the store
// file is checked beside its target before it replaces it.

#include "vl_studio/core/media/io_media_file_system.h"
#include "vl_studio/core/vault/backup_deposito.h"
#include "vl_studio/core/vault/vlsbak_chiavi.h"
#include "vl_studio/core/vault/vlsbak_risalita.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace vl {

struct CandidatoRipristino {
    // "file", "drive" or "icloud".
    QString destinazione;
    SnapshotRemoto snapshot;
};

// Where a restore writes.
struct DestinazioneRipristino {
    std::shared_ptr<const IoMediaFileSystem> fileSystem;
    QString cartellaMedia;
    QString cartellaDeposito;
    QString cartellaProgetti;
};

struct EsitoRipristino {
    bool riuscito = false;
    std::optional<QString> codice;
    std::optional<QString> messaggio;
};

// Every snapshot of every destination, highest series first.
QCoro::Task<QList<CandidatoRipristino>> cercaSnapshot(const BackupDeposito& deposito);

// The full snapshot `serie` rests on followed by every incremental of that base up to `serie`,
// in ascending series; empty when the target or its full base is missing.
QList<SnapshotRemoto> catenaFinoA(const QList<SnapshotRemoto>& snapshot, qint64 serie);

// A restore trial is due again 30 days after the last successful one.
bool provaScaduta(const QDateTime& ora, const std::optional<QDateTime>& ultimaRiuscita);

// Reads "risalita/chiave.json": "RISALITA" when it is not an object or has no studio seed; a
// value of another type or bad base64 fails with that decoding failure.
VlsbakRisalita vlsbakRisalitaDaJson(const nlohmann::json& valore);

// Writes `byte` to a temporary name beside `percorso`, syncs it to disk, then moves it in place,
// creating the folder that holds the file first; a file under its own name is never partial,
// and a failed write leaves no temporary file behind.
QCoro::Task<> scriviFileRipristinato(const IoMediaFileSystem& fileSystem, QString percorso, QByteArray byte);

class Ripristino {
public:
    explicit Ripristino(BackupDeposito deposito);

    // Failures of listing, of the first header and of the key pass on; a VlsbakException while
    // reading the chain becomes an unsuccessful result with its code; write failures pass on.
    QCoro::Task<EsitoRipristino> esegui(CandidatoRipristino candidato, QString codice,
                                        DestinazioneRipristino destinazione, SerieNota nota,
                                        QByteArray idStudio) const;

private:
    BackupDeposito m_deposito;
};

} // namespace vl
