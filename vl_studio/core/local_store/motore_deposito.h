#pragma once
// The store's narrow seam to its database: one open connection (MotoreDeposito) made by an
// opener (AperturaDeposito), and the schema steps that bring a file to the current version.
// The SQLite engine keeps its connection on a worker thread of its own: every call is awaited
// and the UI thread never waits on the disk.

#include "platform/sqlite/sqlite_database.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>

namespace vl {

class IoMediaFileSystem;

using ValoreDeposito = velplat::SqliteValue;
using RigaSql = velplat::SqliteRow;

// The values of one statement, in "?" order. Build argument lists with this rather than a
// braced list inside a co_await expression (GCC 12 miscompiles the latter).
template<typename... A>
QList<ValoreDeposito> argomentiSql(A&&... valori)
{
    return QList<ValoreDeposito>{ValoreDeposito(std::forward<A>(valori))...};
}

// One statement with its positional "?" values.
struct IstruzioneSql {
    QString sql;
    QList<ValoreDeposito> argomenti;
};

// One schema step: the version it leads to and its statements, run in order.
struct MigrazioneDeposito {
    int numero = 0;
    QString descrizione;
    QStringList istruzioni;
};

// The schema steps of this system, in order.
const QList<MigrazioneDeposito>& migrazioniDeposito();

// What one open found and did.
struct EsitoMigrazioni {
    int da = 0;
    int a = 0;
    QList<int> applicate;
};

class MotoreDeposito {
public:
    virtual ~MotoreDeposito() = default;
    virtual QCoro::Task<> esegui(QString sql, QList<ValoreDeposito> argomenti) = 0;
    virtual QCoro::Task<QList<RigaSql>> interroga(QString sql, QList<ValoreDeposito> argomenti) = 0;
    // The statements in order inside one transaction: all of them or none.
    virtual QCoro::Task<> eseguiInsieme(QList<IstruzioneSql> istruzioni) = 0;
    // The schema version (0 for a new file).
    virtual QCoro::Task<int> versione() = 0;
    // Copies the database to `copia`, then runs the step's statements and sets the version in
    // one transaction; on failure the transaction is undone, the copy is put back and the
    // failure (DepositoChiuso archivioAssente) reaches the caller.
    virtual QCoro::Task<> migra(MigrazioneDeposito migrazione, QString copia) = 0;
    virtual QCoro::Task<> chiudi() = 0;
};

class AperturaDeposito {
public:
    virtual ~AperturaDeposito() = default;
    // Opens (making it if needed) the database at `percorso`; any failure is a DepositoChiuso.
    virtual QCoro::Task<std::unique_ptr<MotoreDeposito>> apri(QString percorso) = 0;
};

// The SQLite opener: write-ahead log, foreign keys, busy timeout. Open failures become
// DepositoChiuso archivioAssente with SQLite's message.
class AperturaSql final : public AperturaDeposito {
public:
    QCoro::Task<std::unique_ptr<MotoreDeposito>> apri(QString percorso) override;
};

// The engine with its esito.
struct DepositoAperto {
    std::unique_ptr<MotoreDeposito> motore;
    EsitoMigrazioni esito;
};

// Opens the file and brings it to the newest version of `migrazioni`, one step at a time.
// A file of a newer version than known fails with DepositoChiuso versioneDalFuturo (closed).
// ".pre<n>" copies of earlier opens are deleted first; each step leaves its copy behind until
// the next open.
QCoro::Task<DepositoAperto> apriEMigra(const IoMediaFileSystem& fileSystem, QString percorso,
                                       AperturaDeposito& apertura,
                                       QList<MigrazioneDeposito> migrazioni = migrazioniDeposito());

} // namespace vl
