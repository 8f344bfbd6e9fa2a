#pragma once
// A small RAII layer over the SQLite C API. Values reach SQL only as bound parameters: there is
// no call that puts a value into the text of a statement. A connection is used by one thread
// at a time (see SqliteWorker for keeping it off the UI thread).

#include "platform/sqlite/sqlite_error.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>
#include <map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace velplat {

// NULL, INTEGER, REAL, TEXT or BLOB.
using SqliteValue = std::variant<std::monostate, qint64, double, QString, QByteArray>;
// One result row: column name to value.
using SqliteRow = std::map<QString, SqliteValue>;

struct SqliteOpenOptions {
    bool readOnly = false;
    // Make the file when it is missing (ignored when readOnly).
    bool create = true;
    // Write-ahead log: readers never block the writer and a killed process loses nothing
    // committed. Ignored when readOnly.
    bool wal = true;
    std::chrono::milliseconds busyTimeout{5000};
};

class SqliteDatabase;

// One prepared statement. Parameters are numbered from 1, as in SQL's "?".
class SqliteStatement {
public:
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    void bind(int index, const SqliteValue& value);
    // Binds the values to parameters 1, 2, ...; the count must equal the statement's.
    void bindAll(const QList<SqliteValue>& values);
    // Runs to the next row: true when a row is ready, false when the statement is done.
    bool step();
    int columnCount() const;
    QString columnName(int column) const;
    SqliteValue column(int column) const;
    // The current row as a map.
    SqliteRow row() const;
    // Ready to run again; bindings are cleared.
    void reset();

private:
    friend class SqliteDatabase;
    SqliteStatement(sqlite3* db, sqlite3_stmt* statement);
    void check(int rc, const char* operation) const;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_statement = nullptr;
};

class SqliteDatabase {
public:
    // A closed database.
    SqliteDatabase() = default;
    SqliteDatabase(SqliteDatabase&& other) noexcept;
    SqliteDatabase& operator=(SqliteDatabase&& other) noexcept;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;
    ~SqliteDatabase();

    // Opens the file with foreign keys on, the busy timeout and (unless read-only) WAL.
    static SqliteDatabase open(const QString& path, const SqliteOpenOptions& options = {});

    bool isOpen() const { return m_db != nullptr; }
    const QString& path() const { return m_path; }
    // Closes the connection (a closed one stays closed); a WAL database is checkpointed by
    // SQLite when its last connection closes.
    void close();

    // One SQL statement; a text holding more than one is refused.
    SqliteStatement prepare(const QString& sql);
    // Runs one statement to its end with the bound values.
    void execute(const QString& sql, const QList<SqliteValue>& values = {});
    // Runs one query and returns every row.
    QList<SqliteRow> query(const QString& sql, const QList<SqliteValue>& values = {});
    // Rows changed by the last INSERT, UPDATE or DELETE.
    qint64 changes() const;
    // Whether a transaction is open on this connection.
    bool inTransaction() const;

    // The schema version kept in the file's header ("user_version"); 0 for a new file.
    int userVersion();
    void setUserVersion(int version);

    // Copies this database, with what its WAL holds, into the file at `path` (replacing its
    // content) through SQLite's online backup.
    void backupTo(const QString& path);
    // Replaces this database's content with the database in the file at `path`.
    void restoreFrom(const QString& path);
    // "ok", or SQLite's first complaint about the file's structure.
    QString integrityCheck();
    // Moves the WAL's content into the main file and empties the WAL.
    void checkpoint();

private:
    void check(int rc, const char* operation) const;

    sqlite3* m_db = nullptr;
    QString m_path;
};

// BEGIN on construction, ROLLBACK on destruction unless commit() was called, so an exception
// that leaves the scope undoes everything written in it.
class SqliteTransaction {
public:
    enum class Mode { deferred, immediate, exclusive };
    explicit SqliteTransaction(SqliteDatabase& database, Mode mode = Mode::immediate);
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;
    ~SqliteTransaction();

    void commit();
    // Undoes now; the destructor then does nothing.
    void rollback();

private:
    SqliteDatabase& m_database;
    bool m_active = true;
};

} // namespace velplat
