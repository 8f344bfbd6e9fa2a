#include "vl_studio/core/local_store/motore_deposito.h"

#include "platform/sqlite/sqlite_worker.h"
#include "vl_studio/core/local_store/deposito_chiuso.h"
#include "vl_studio/core/media/io_media_file_system.h"

#include <QDebug>

#include <algorithm>

namespace vl {

namespace {

DepositoChiuso assente(const std::exception& error)
{
    return DepositoChiuso(MotivoDepositoChiuso::archivioAssente, QString::fromUtf8(error.what()));
}

// Runs a job on the worker; SQLite failures become DepositoChiuso archivioAssente.
template<typename F>
auto sulLavoratore(velplat::SqliteWorker& worker, F job) -> QCoro::Task<std::invoke_result_t<F&>>
{
    using R = std::invoke_result_t<F&>;
    auto protetto = [job = std::move(job)]() mutable -> R {
        try {
            return job();
        } catch (const DepositoChiuso&) {
            throw;
        } catch (const velplat::SqliteError& error) {
            throw DepositoChiuso(MotivoDepositoChiuso::archivioAssente, error.message());
        }
    };
    if constexpr (std::is_void_v<R>) {
        co_await worker.run(std::move(protetto));
    } else {
        R risultato = co_await worker.run(std::move(protetto));
        co_return risultato;
    }
}

class MotoreSql final : public MotoreDeposito {
public:
    MotoreSql(std::unique_ptr<velplat::SqliteWorker> worker, std::shared_ptr<velplat::SqliteDatabase> db)
        : m_worker(std::move(worker))
        , m_db(std::move(db))
    {
    }

    ~MotoreSql() override
    {
        // Waits for the jobs already given; the connection then closes with its last owner.
        m_worker.reset();
    }

    QCoro::Task<> esegui(QString sql, QList<ValoreDeposito> argomenti) override
    {
        auto db = m_db;
        auto job = [db, sql, argomenti] { db->execute(sql, argomenti); };
        co_await sulLavoratore(*m_worker, std::move(job));
    }

    QCoro::Task<QList<RigaSql>> interroga(QString sql, QList<ValoreDeposito> argomenti) override
    {
        auto db = m_db;
        auto job = [db, sql, argomenti] { return db->query(sql, argomenti); };
        QList<RigaSql> righe = co_await sulLavoratore(*m_worker, std::move(job));
        co_return righe;
    }

    QCoro::Task<> eseguiInsieme(QList<IstruzioneSql> istruzioni) override
    {
        auto db = m_db;
        auto job = [db, istruzioni] {
            velplat::SqliteTransaction transazione(*db);
            for (const IstruzioneSql& istruzione : istruzioni)
                db->execute(istruzione.sql, istruzione.argomenti);
            transazione.commit();
        };
        co_await sulLavoratore(*m_worker, std::move(job));
    }

    QCoro::Task<int> versione() override
    {
        auto db = m_db;
        auto job = [db] { return db->userVersion(); };
        const int v = co_await sulLavoratore(*m_worker, std::move(job));
        co_return v;
    }

    QCoro::Task<> migra(MigrazioneDeposito migrazione, QString copia) override
    {
        auto db = m_db;
        auto job = [db, migrazione, copia] {
            db->backupTo(copia);
            try {
                velplat::SqliteTransaction transazione(*db);
                for (const QString& istruzione : migrazione.istruzioni)
                    db->execute(istruzione);
                db->setUserVersion(migrazione.numero);
                transazione.commit();
            } catch (const velplat::SqliteError& error) {
                // The transaction is undone already; the copy covers what a rollback cannot.
                try {
                    db->restoreFrom(copia);
                } catch (const velplat::SqliteError& ripristino) {
                    qWarning() << "[deposito] copia prima della migrazione non rimessa:" << ripristino.message();
                }
                throw DepositoChiuso(MotivoDepositoChiuso::archivioAssente,
                                     QStringLiteral("migrazione %1 (%2) fallita: %3")
                                         .arg(migrazione.numero)
                                         .arg(migrazione.descrizione, error.message()));
            }
        };
        co_await sulLavoratore(*m_worker, std::move(job));
    }

    QCoro::Task<> chiudi() override
    {
        auto db = m_db;
        auto job = [db] { db->close(); };
        co_await sulLavoratore(*m_worker, std::move(job));
    }

private:
    std::unique_ptr<velplat::SqliteWorker> m_worker;
    std::shared_ptr<velplat::SqliteDatabase> m_db;
};

} // namespace

const QList<MigrazioneDeposito>& migrazioniDeposito()
{
    static const QList<MigrazioneDeposito> elenco = {
        {1, QStringLiteral("schede e preferenze locali"),
         {QStringLiteral("CREATE TABLE IF NOT EXISTS schede (riga TEXT PRIMARY KEY NOT NULL, studio TEXT NOT NULL, "
                         "busta BLOB NOT NULL, byte INTEGER NOT NULL DEFAULT 0, aggiornata_ms INTEGER NOT NULL "
                         "DEFAULT 0, contratto INTEGER NOT NULL DEFAULT 1)"),
          QStringLiteral("CREATE INDEX IF NOT EXISTS schede_per_studio ON schede (studio, aggiornata_ms DESC)"),
          QStringLiteral("CREATE TABLE IF NOT EXISTS preferenze (riga TEXT PRIMARY KEY NOT NULL, studio TEXT NOT "
                         "NULL, busta BLOB NOT NULL, aggiornata_ms INTEGER NOT NULL DEFAULT 0)"),
          QStringLiteral("CREATE TABLE IF NOT EXISTS sigillo (id INTEGER PRIMARY KEY CHECK (id = 1), chiave TEXT NOT "
                         "NULL)")}},
        {2, QStringLiteral("buste aperte, durevoli"),
         {QStringLiteral("CREATE TABLE IF NOT EXISTS buste_righe (riga TEXT PRIMARY KEY NOT NULL, studio TEXT NOT "
                         "NULL, conv TEXT NOT NULL, seq INTEGER NOT NULL DEFAULT 0, busta BLOB NOT NULL, "
                         "aggiornata_ms INTEGER NOT NULL DEFAULT 0)"),
          QStringLiteral("CREATE INDEX IF NOT EXISTS buste_righe_per_conv ON buste_righe (studio, conv, seq DESC)")}},
        {3, QStringLiteral("testo delle chat per il backup"),
         {QStringLiteral("CREATE TABLE IF NOT EXISTS testi_archivio (riga TEXT PRIMARY KEY NOT NULL, studio TEXT NOT "
                         "NULL, tabella TEXT NOT NULL, impronta TEXT NOT NULL, busta BLOB NOT NULL, giro INTEGER NOT "
                         "NULL DEFAULT 0)"),
          QStringLiteral("CREATE INDEX IF NOT EXISTS testi_archivio_per_tabella ON testi_archivio (studio, tabella, "
                         "giro)")}},
        {4, QStringLiteral("ultime liste per aprire subito"),
         {QStringLiteral("CREATE TABLE IF NOT EXISTS liste_salvate (riga TEXT PRIMARY KEY NOT NULL, studio TEXT NOT "
                         "NULL, busta BLOB NOT NULL, aggiornata_ms INTEGER NOT NULL DEFAULT 0)")}},
    };
    return elenco;
}

QCoro::Task<std::unique_ptr<MotoreDeposito>> AperturaSql::apri(QString percorso)
{
    auto worker = std::make_unique<velplat::SqliteWorker>();
    auto job = [percorso]() -> std::shared_ptr<velplat::SqliteDatabase> {
        try {
            return std::make_shared<velplat::SqliteDatabase>(velplat::SqliteDatabase::open(percorso));
        } catch (const velplat::SqliteError& error) {
            throw assente(error);
        }
    };
    std::shared_ptr<velplat::SqliteDatabase> db = co_await worker->run(std::move(job));
    co_return std::make_unique<MotoreSql>(std::move(worker), std::move(db));
}

QCoro::Task<DepositoAperto> apriEMigra(const IoMediaFileSystem& fileSystem, QString percorso,
                                       AperturaDeposito& apertura, QList<MigrazioneDeposito> migrazioni)
{
    std::sort(migrazioni.begin(), migrazioni.end(),
              [](const MigrazioneDeposito& a, const MigrazioneDeposito& b) { return a.numero < b.numero; });
    const int nota = migrazioni.isEmpty() ? 0 : migrazioni.last().numero;
    for (const MigrazioneDeposito& m : migrazioni)
        co_await fileSystem.remove(percorso + QStringLiteral(".pre") + QString::number(m.numero));

    std::unique_ptr<MotoreDeposito> motore = co_await apertura.apri(percorso);
    DepositoAperto aperto;
    std::exception_ptr errore;
    try {
        const int trovata = co_await motore->versione();
        if (trovata > nota)
            throw DepositoChiuso(MotivoDepositoChiuso::versioneDalFuturo,
                                 QStringLiteral("il deposito è alla versione %1, questa app conosce fino alla %2")
                                     .arg(trovata)
                                     .arg(nota));
        aperto.esito.da = trovata;
        aperto.esito.a = trovata;
        for (const MigrazioneDeposito& m : migrazioni) {
            if (m.numero <= trovata)
                continue;
            co_await motore->migra(m, percorso + QStringLiteral(".pre") + QString::number(m.numero));
            aperto.esito.applicate.append(m.numero);
            aperto.esito.a = m.numero;
        }
    } catch (...) {
        errore = std::current_exception();
    }
    if (errore) {
        // Closing is best effort; the first failure is the one the caller gets.
        try {
            co_await motore->chiudi();
        } catch (const std::exception& chiusura) {
            qWarning() << "[deposito] chiusura dopo un'apertura fallita:" << chiusura.what();
        }
        std::rethrow_exception(errore);
    }
    aperto.motore = std::move(motore);
    co_return aperto;
}

} // namespace vl
