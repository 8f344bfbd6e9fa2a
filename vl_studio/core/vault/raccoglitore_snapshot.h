#pragma once
// What a snapshot holds and under which paths: the studio index (or a note saying why it is
// missing), the media cache entries, a few settings, the recovery record, the local store and
// the design project files, in that order; a full snapshot then takes over media that only
// older own snapshots still hold. Sources fail soft: a part that cannot be had is recorded as
// missing and the snapshot goes on without it. Media and project files enter as streams.
//
// Every entry path is checked before it enters a snapshot (percorsoVoceSicuro), and so is
// every path read from an older snapshot before its entry is carried over.

#include "platform/crypto/secret_bytes.h"
#include "vl_studio/core/media/io_media_file_system.h"
#include "vl_studio/core/vault/backup_target.h"
#include "vl_studio/core/vault/esportazione_esito.h"
#include "vl_studio/core/vault/piano_snapshot.h"
#include "vl_studio/core/vault/vlsbak_risalita.h"
#include "vl_studio/core/vault/vlsbak_scrittore.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vl {

class DepositoLocale;
class MediaCache;

inline const QString kVoceIndice = QStringLiteral("indice/studio.json");
inline const QString kVoceIndiceAssente = QStringLiteral("indice/assente.json");
inline const QString kVoceImpostazioni = QStringLiteral("impostazioni/prefs.json");
inline const QString kVoceRisalita = QStringLiteral("risalita/chiave.json");
inline const QString kPrefissoMedia = QStringLiteral("media/");
inline const QString kPrefissoProgetti = QStringLiteral("progetti/");

// A relative "/"-separated path with no empty, "." or ".." segment, no backslash, NUL, colon
// or leading "/": such a path can never leave the folder it is restored into.
bool percorsoVoceSicuro(const QString& percorso);

// Metadata readers of the index entry, for restore.
std::optional<QString> chiaveCacheDaMeta(const nlohmann::ordered_json& meta);
QStringList chiaviEreditateDaMeta(const nlohmann::ordered_json& meta);
QMap<QString, qint64> riepilogoDaMeta(const nlohmann::ordered_json& meta);

struct FileProgettoDesign {
    // Relative to the data root, segments joined by "/".
    QString relativo;
    QString percorso;
    qint64 byte = 0;
    qint64 modificatoMs = 0;
};

// The design editor's data root, or nothing; never fails.
using RadiceProgetti = std::function<QCoro::Task<std::optional<QString>>()>;

class RaccoltaProgettiDesign {
public:
    RaccoltaProgettiDesign(RadiceProgetti radice, std::shared_ptr<const IoMediaFileSystem> fileSystem);

    // Every project file under the root except work folders; empty (and logged) on failure.
    QCoro::Task<QList<FileProgettoDesign>> elenca() const;
    // Streamed entries of the files whose fingerprint differs from `base` ("progetti/<rel>" ->
    // "<length>:<modified ms>").
    QCoro::Task<std::vector<std::shared_ptr<VlsbakVoce>>> voci(QMap<QString, QString> base) const;

private:
    RadiceProgetti m_radice;
    std::shared_ptr<const IoMediaFileSystem> m_fileSystem;
};

struct ContenutoSnapshot {
    std::vector<std::shared_ptr<VlsbakVoce>> voci;
    // Missing-part codes in the order they arose.
    QStringList mancanze;
    EsportazioneEsito esportazione;

    QSet<QString> nomiMediaInclusi() const;
};

// Built by the caller for each run.
struct RaccoglitoreSnapshot {
    EsportaIndice esportazione;
    std::shared_ptr<MediaCache> cache;
    std::shared_ptr<const IoMediaFileSystem> fileSystem;
    // Null when there is no local store this run.
    std::shared_ptr<DepositoLocale> depositoLocale;
    // Carried as "impostazioni/prefs.json" when present.
    std::optional<nlohmann::ordered_json> impostazioni;
    VlsbakRisalita risalita;
    std::shared_ptr<const RaccoltaProgettiDesign> progetti;

    // Only a media file whose length cannot be read, or a failure the export itself lets
    // through, reaches the caller.
    QCoro::Task<ContenutoSnapshot> raccogli(bool incrementale, QSet<QString> mediaBase,
                                            QMap<QString, QString> progettiBase) const;
};

// Media that this device's older snapshots hold and `presenti` lacks, as in-memory entries,
// each from the newest own snapshot that holds it on the first destination that yields it.
// Whatever cannot be listed, opened or read is skipped.
QCoro::Task<std::vector<std::shared_ptr<VlsbakVoce>>>
mediaDaRiportare(velplat::SecretBytes chiave, QList<velplat::SecretBytes> precedenti,
                 QList<std::shared_ptr<BackupTarget>> destinazioni, QSet<QString> presenti, SnapshotMio mio);

} // namespace vl
