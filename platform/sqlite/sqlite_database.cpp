#include "platform/sqlite/sqlite_database.h"

#include <sqlite3.h>

#include <QDebug>

#include <limits>
#include <utility>

namespace velplat {

namespace {

SqliteError errorOf(sqlite3* db, int rc, const QString& operation)
{
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    const int extended = db ? sqlite3_extended_errcode(db) : rc;
    return SqliteError(operation, rc & 0xff, extended, message);
}

// Owns a connection until released, so a failing open leaves nothing behind.
struct Handle {
    sqlite3* db = nullptr;
    ~Handle()
    {
        if (db)
            sqlite3_close_v2(db);
    }
    sqlite3* release() { return std::exchange(db, nullptr); }
};

sqlite3* openRaw(const QString& path, int flags)
{
    Handle handle;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle.db, flags | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK)
        throw errorOf(handle.db, rc, QStringLiteral("open"));
    sqlite3_extended_result_codes(handle.db, 1);
    return handle.release();
}

void copyDatabase(sqlite3* to, sqlite3* from, const QString& operation)
{
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup)
        throw errorOf(to, sqlite3_errcode(to), operation);
    sqlite3_backup_step(backup, -1);
    const int rc = sqlite3_backup_finish(backup);
    if (rc != SQLITE_OK)
        throw errorOf(to, rc, operation);
}

} // namespace

// ---- SqliteStatement ----

SqliteStatement::SqliteStatement(sqlite3* db, sqlite3_stmt* statement)
    : m_db(db)
    , m_statement(statement)
{
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr))
    , m_statement(std::exchange(other.m_statement, nullptr))
{
}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(m_statement);
        m_db = std::exchange(other.m_db, nullptr);
        m_statement = std::exchange(other.m_statement, nullptr);
    }
    return *this;
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

void SqliteStatement::check(int rc, const char* operation) const
{
    if (rc != SQLITE_OK)
        throw errorOf(m_db, rc, QString::fromLatin1(operation));
}

void SqliteStatement::bind(int index, const SqliteValue& value)
{
    int rc = SQLITE_OK;
    if (std::holds_alternative<std::monostate>(value)) {
        rc = sqlite3_bind_null(m_statement, index);
    } else if (const auto* integer = std::get_if<qint64>(&value)) {
        rc = sqlite3_bind_int64(m_statement, index, *integer);
    } else if (const auto* real = std::get_if<double>(&value)) {
        rc = sqlite3_bind_double(m_statement, index, *real);
    } else if (const auto* text = std::get_if<QString>(&value)) {
        const QByteArray utf8 = text->toUtf8();
        rc = sqlite3_bind_text64(m_statement, index, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT,
                                 SQLITE_UTF8);
    } else {
        const QByteArray& blob = std::get<QByteArray>(value);
        // A zero-length blob is still a blob, not NULL.
        rc = blob.isEmpty() ? sqlite3_bind_zeroblob(m_statement, index, 0)
                            : sqlite3_bind_blob64(m_statement, index, blob.constData(), sqlite3_uint64(blob.size()),
                                                  SQLITE_TRANSIENT);
    }
    check(rc, "bind");
}

void SqliteStatement::bindAll(const QList<SqliteValue>& values)
{
    const int expected = sqlite3_bind_parameter_count(m_statement);
    if (expected != values.size())
        throw SqliteError(QStringLiteral("bind"), SQLITE_RANGE, SQLITE_RANGE,
                          QStringLiteral("the statement takes %1 values, %2 given").arg(expected).arg(values.size()));
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values.at(i));
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw errorOf(m_db, rc, QStringLiteral("step"));
}

int SqliteStatement::columnCount() const
{
    return sqlite3_column_count(m_statement);
}

QString SqliteStatement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_statement, column));
}

SqliteValue SqliteStatement::column(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(m_statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_statement, column);
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        return QString::fromUtf8(text, sqlite3_column_bytes(m_statement, column));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(m_statement, column));
        return QByteArray(data, sqlite3_column_bytes(m_statement, column));
    }
    default:
        return std::monostate();
    }
}

SqliteRow SqliteStatement::row() const
{
    SqliteRow row;
    const int count = columnCount();
    for (int i = 0; i < count; ++i)
        row.emplace(columnName(i), column(i));
    return row;
}

void SqliteStatement::reset()
{
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

// ---- SqliteDatabase ----

SqliteDatabase::SqliteDatabase(SqliteDatabase&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr))
    , m_path(std::move(other.m_path))
{
}

SqliteDatabase& SqliteDatabase::operator=(SqliteDatabase&& other) noexcept
{
    if (this != &other) {
        close();
        m_db = std::exchange(other.m_db, nullptr);
        m_path = std::move(other.m_path);
    }
    return *this;
}

SqliteDatabase::~SqliteDatabase()
{
    close();
}

SqliteDatabase SqliteDatabase::open(const QString& path, const SqliteOpenOptions& options)
{
    int flags = options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (!options.readOnly && options.create)
        flags |= SQLITE_OPEN_CREATE;
    SqliteDatabase database;
    database.m_db = openRaw(path, flags);
    database.m_path = path;
    const qint64 busy = options.busyTimeout.count();
    sqlite3_busy_timeout(database.m_db, int(std::min<qint64>(busy, std::numeric_limits<int>::max())));
    database.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    if (options.wal && !options.readOnly) {
        const QList<SqliteRow> mode = database.query(QStringLiteral("PRAGMA journal_mode = WAL"));
        const QString reached = mode.isEmpty() ? QString() : std::get<QString>(mode.first().begin()->second);
        if (reached.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
            throw SqliteError(QStringLiteral("open"), SQLITE_ERROR, SQLITE_ERROR,
                              QStringLiteral("write-ahead log refused (journal mode %1)").arg(reached));
    }
    // The first read fails here, not later, when the file is not a database.
    database.query(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    return database;
}

void SqliteDatabase::close()
{
    if (!m_db)
        return;
    // close_v2 never fails for want of finalised statements: every statement is RAII-owned.
    sqlite3_close_v2(std::exchange(m_db, nullptr));
}

void SqliteDatabase::check(int rc, const char* operation) const
{
    if (rc != SQLITE_OK)
        throw errorOf(m_db, rc, QString::fromLatin1(operation));
}

SqliteStatement SqliteDatabase::prepare(const QString& sql)
{
    if (!m_db)
        throw SqliteError(QStringLiteral("prepare"), SQLITE_MISUSE, SQLITE_MISUSE, QStringLiteral("the database is closed"));
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &statement, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(statement);
        throw errorOf(m_db, rc, QStringLiteral("prepare"));
    }
    SqliteStatement owned(m_db, statement);
    if (tail && QByteArray(tail).trimmed().size() > 0)
        throw SqliteError(QStringLiteral("prepare"), SQLITE_MISUSE, SQLITE_MISUSE,
                          QStringLiteral("one statement at a time"));
    if (!statement)
        throw SqliteError(QStringLiteral("prepare"), SQLITE_MISUSE, SQLITE_MISUSE, QStringLiteral("empty statement"));
    return owned;
}

void SqliteDatabase::execute(const QString& sql, const QList<SqliteValue>& values)
{
    SqliteStatement statement = prepare(sql);
    statement.bindAll(values);
    while (statement.step()) {
    }
}

QList<SqliteRow> SqliteDatabase::query(const QString& sql, const QList<SqliteValue>& values)
{
    SqliteStatement statement = prepare(sql);
    statement.bindAll(values);
    QList<SqliteRow> rows;
    while (statement.step())
        rows.append(statement.row());
    return rows;
}

qint64 SqliteDatabase::changes() const
{
    return m_db ? sqlite3_changes64(m_db) : 0;
}

int SqliteDatabase::userVersion()
{
    const QList<SqliteRow> rows = query(QStringLiteral("PRAGMA user_version"));
    return rows.isEmpty() ? 0 : int(std::get<qint64>(rows.first().begin()->second));
}

void SqliteDatabase::setUserVersion(int version)
{
    // PRAGMA takes no bound parameter; the text is made from a typed integer, never from data.
    execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

void SqliteDatabase::backupTo(const QString& path)
{
    if (!m_db)
        throw SqliteError(QStringLiteral("backup"), SQLITE_MISUSE, SQLITE_MISUSE, QStringLiteral("the database is closed"));
    Handle target;
    target.db = openRaw(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    copyDatabase(target.db, m_db, QStringLiteral("backup"));
}

void SqliteDatabase::restoreFrom(const QString& path)
{
    if (!m_db)
        throw SqliteError(QStringLiteral("restore"), SQLITE_MISUSE, SQLITE_MISUSE, QStringLiteral("the database is closed"));
    Handle source;
    source.db = openRaw(path, SQLITE_OPEN_READONLY);
    copyDatabase(m_db, source.db, QStringLiteral("restore"));
}

QString SqliteDatabase::integrityCheck()
{
    const QList<SqliteRow> rows = query(QStringLiteral("PRAGMA integrity_check"));
    if (rows.isEmpty())
        return QStringLiteral("no answer");
    const SqliteValue& first = rows.first().begin()->second;
    return std::holds_alternative<QString>(first) ? std::get<QString>(first) : QStringLiteral("no answer");
}

void SqliteDatabase::checkpoint()
{
    if (!m_db)
        throw SqliteError(QStringLiteral("checkpoint"), SQLITE_MISUSE, SQLITE_MISUSE, QStringLiteral("the database is closed"));
    check(sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr), "checkpoint");
}

bool SqliteDatabase::inTransaction() const
{
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

// ---- SqliteTransaction ----

SqliteTransaction::SqliteTransaction(SqliteDatabase& database, Mode mode)
    : m_database(database)
{
    switch (mode) {
    case Mode::deferred:
        m_database.execute(QStringLiteral("BEGIN DEFERRED"));
        break;
    case Mode::immediate:
        m_database.execute(QStringLiteral("BEGIN IMMEDIATE"));
        break;
    case Mode::exclusive:
        m_database.execute(QStringLiteral("BEGIN EXCLUSIVE"));
        break;
    }
}

SqliteTransaction::~SqliteTransaction()
{
    if (!m_active)
        return;
    try {
        rollback();
    } catch (const SqliteError& error) {
        qWarning() << "[sqlite] rollback failed:" << error.message();
    }
}

void SqliteTransaction::commit()
{
    m_database.execute(QStringLiteral("COMMIT"));
    m_active = false;
}

void SqliteTransaction::rollback()
{
    m_active = false;
    // SQLite may already have undone the transaction itself (a full disk, an interrupt).
    if (m_database.inTransaction())
        m_database.execute(QStringLiteral("ROLLBACK"));
}

} // namespace velplat
