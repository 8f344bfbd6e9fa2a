#pragma once
// The contract every backup destination keeps (a folder, Google Drive, iCloud, a system
// folder), with the shared state, failure, space and listing types and the naming helpers.
// Expected failures of a destination are always BackupTargetException; callers record its
// state per destination and go on with the next one.

#include "vl_studio/core/media/media_byte_source.h"
#include "vl_studio/core/vault/vlsbak_fonte.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace vl {

// In this order: the index is the value's position, the settings map each one to a text.
enum class BackupTargetMotivo { disponibile, piattaforma, nonConfigurata, tokenScaduto, spazioEsaurito, rete, nonCollegata, errore };

// "BackupTargetMotivo.<name>".
QString nomeDi(BackupTargetMotivo motivo);

struct BackupTargetStato {
    BackupTargetMotivo motivo = BackupTargetMotivo::errore;
    std::optional<QString> dettaglio;

    // "BackupTargetStato(BackupTargetMotivo.<name>[: <dettaglio>])".
    QString toString() const;
    bool operator==(const BackupTargetStato&) const = default;
};

class BackupTargetException : public std::runtime_error {
public:
    BackupTargetException(BackupTargetStato stato, QString messaggio);

    const BackupTargetStato& stato() const { return m_stato; }
    const QString& messaggio() const { return m_messaggio; }
    // "BackupTargetException(BackupTargetMotivo.<name>): <messaggio>".
    QString toString() const;

private:
    BackupTargetStato m_stato;
    QString m_messaggio;
};

struct QuotaBackup {
    qint64 byteBackup = 0;
    qint64 byteProgetti = 0;
    std::optional<qint64> byteLiberi;
    std::optional<qint64> byteTotali;
    bool operator==(const QuotaBackup&) const = default;
};

// One stored snapshot, always described from the stored file itself.
struct SnapshotRemoto {
    QString nome;
    qint64 serie = 0;
    qint64 serieBase = 0;
    qint64 byte = 0;
    qint64 creatoMs = 0;
    QString dispositivo;
};

// Opens a new stream of the snapshot's bytes from the first byte, each time it is called.
using ApriSnapshot = std::function<std::unique_ptr<MediaByteSource>()>;

class BackupTarget {
public:
    virtual ~BackupTarget() = default;
    // "file", "drive" or "icloud": callers key their per-destination records by it.
    virtual QString id() const = 0;
    // Reports expected failures as a state instead of throwing them.
    virtual QCoro::Task<BackupTargetStato> disponibilita() = 0;
    virtual QCoro::Task<QuotaBackup> quota() = 0;
    // Every snapshot whose header reads, highest series first.
    virtual QCoro::Task<QList<SnapshotRemoto>> elenca() = 0;
    // (errore, "ASSENTE") for a name that is not there.
    virtual QCoro::Task<std::shared_ptr<VlsbakFonte>> prendi(QString nome) = 0;
    // Stores exactly `lunghezza` bytes under nomeSnapshot(serie, etichetta); a file under the
    // final name is never partial. The result is read back from the destination.
    virtual QCoro::Task<SnapshotRemoto> posa(qint64 lunghezza, QString etichetta, qint64 serie, ApriSnapshot apri) = 0;
    // A name that is not there is no failure.
    virtual QCoro::Task<> cancella(QString nome) = 0;
};

// "snapshot_<etichetta>_<serie>.vlsbak", or "snapshot_<serie>.vlsbak" without a label.
QString nomeSnapshot(qint64 serie, const QString& etichetta);
// Two lower-case hexadecimal digits per byte, no separators.
QString esadecimaleId(const QByteArray& byte);
// esadecimaleId cut to its first 8 characters.
QString siglaDispositivo(const QByteArray& byte);
// Reads the header through the source (fails like the header reader on a short file).
QCoro::Task<SnapshotRemoto> descrittoreDa(QString nome, std::shared_ptr<VlsbakFonte> fonte);
// Highest series first.
void ordinaPerSerie(QList<SnapshotRemoto>& elenco);

} // namespace vl
