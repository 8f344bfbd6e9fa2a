#include "platform/sqlite/sqlite_database.h"
#include "platform/sqlite/sqlite_worker.h"

#include "tests/support/task_wait.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <stdexcept>

namespace sqlite_database_test {

using namespace velplat;

namespace {

struct Cartella {
    QTemporaryDir dir;
    QString file(const QString& name) const { return dir.filePath(name); }
};

SqliteValue only(const QList<SqliteRow>& rows)
{
    EXPECT_EQ(rows.size(), 1);
    return rows.isEmpty() ? SqliteValue() : rows.first().begin()->second;
}

qint64 countRows(SqliteDatabase& db, const QString& table)
{
    // Table names here are constants of the test, never data.
    return std::get<qint64>(only(db.query(QStringLiteral("SELECT count(*) FROM ") + table)));
}

} // namespace

TEST(SqliteDatabase, OpensInWalWithForeignKeys)
{
    Cartella c;
    SqliteDatabase db = SqliteDatabase::open(c.file("a.db"));
    EXPECT_TRUE(QFile::exists(c.file("a.db")));
    EXPECT_EQ(std::get<QString>(only(db.query("PRAGMA journal_mode"))), "wal");
    EXPECT_EQ(std::get<qint64>(only(db.query("PRAGMA foreign_keys"))), 1);
    db.execute("CREATE TABLE p (id INTEGER PRIMARY KEY)");
    db.execute("CREATE TABLE c (p INTEGER REFERENCES p(id))");
    EXPECT_THROW(db.execute("INSERT INTO c (p) VALUES (?)", {qint64(7)}), SqliteError);
}

TEST(SqliteDatabase, BoundValuesRoundTripUnchanged)
{
    Cartella c;
    SqliteDatabase db = SqliteDatabase::open(c.file("v.db"));
    db.execute("CREATE TABLE t (n INTEGER PRIMARY KEY, v)");
    const QList<SqliteValue> values = {
        SqliteValue(),
        SqliteValue(qint64(-9007199254740993)),
        SqliteValue(2.5),
        SqliteValue(QStringLiteral("x'); DROP TABLE t; --")),
        SqliteValue(QStringLiteral("città ✓")),
        SqliteValue(QByteArray("\0a\0b", 4)),
        SqliteValue(QByteArray()),
    };
    for (int i = 0; i < values.size(); ++i)
        db.execute("INSERT INTO t (n, v) VALUES (?, ?)", {qint64(i), values[i]});
    const QList<SqliteRow> rows = db.query("SELECT v FROM t ORDER BY n");
    ASSERT_EQ(rows.size(), values.size());
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(rows[i].at("v"), values[i]) << "value " << i;
}

TEST(SqliteDatabase, RefusesMisuseWithSqliteMessage)
{
    Cartella c;
    SqliteDatabase db = SqliteDatabase::open(c.file("m.db"));
    db.execute("CREATE TABLE t (v)");
    struct Caso {
        const char* sql;
        QList<SqliteValue> values;
        const char* inMessage;
    };
    const Caso casi[] = {
        {"SELECT * FROM missing", {}, "no such table: missing"},
        {"INSERT INTO t VALUES (1); DROP TABLE t", {}, "one statement"},
        {"INSERT INTO t VALUES (?)", {}, "takes 1 values, 0 given"},
        {"INSERT INTO t VALUES (?)", {qint64(1), qint64(2)}, "takes 1 values, 2 given"},
    };
    for (const Caso& caso : casi) {
        try {
            db.execute(caso.sql, caso.values);
            ADD_FAILURE() << caso.sql << " ran";
        } catch (const SqliteError& error) {
            EXPECT_TRUE(error.message().contains(caso.inMessage)) << error.message().toStdString();
        }
    }
    EXPECT_EQ(countRows(db, "t"), 0);
}

TEST(SqliteDatabase, NotADatabaseFailsToOpen)
{
    Cartella c;
    QFile file(c.file("junk.db"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    try {
        SqliteDatabase::open(c.file("junk.db"));
        FAIL() << "opened";
    } catch (const SqliteError& error) {
        EXPECT_EQ(error.code(), 26); // SQLITE_NOTADB
    }
}

TEST(SqliteTransaction, ExceptionRollsBackCommitKeeps)
{
    Cartella c;
    SqliteDatabase db = SqliteDatabase::open(c.file("t.db"));
    db.execute("CREATE TABLE t (v INTEGER)");
    try {
        SqliteTransaction tx(db);
        db.execute("INSERT INTO t VALUES (?)", {qint64(1)});
        throw std::runtime_error("midway");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(countRows(db, "t"), 0);
    {
        SqliteTransaction tx(db);
        db.execute("INSERT INTO t VALUES (?)", {qint64(2)});
        tx.commit();
    }
    db.close();
    SqliteDatabase again = SqliteDatabase::open(c.file("t.db"));
    EXPECT_EQ(countRows(again, "t"), 1);
}

TEST(SqliteDatabase, BackupAndRestoreCopyTheWholeDatabase)
{
    Cartella c;
    SqliteDatabase db = SqliteDatabase::open(c.file("live.db"));
    db.execute("CREATE TABLE t (v INTEGER)");
    db.execute("INSERT INTO t VALUES (?)", {qint64(1)});
    db.setUserVersion(3);
    db.backupTo(c.file("copy.db"));

    db.execute("INSERT INTO t VALUES (?)", {qint64(2)});
    db.setUserVersion(4);
    EXPECT_EQ(countRows(db, "t"), 2);

    {
        SqliteDatabase copy = SqliteDatabase::open(c.file("copy.db"), {.readOnly = true});
        EXPECT_EQ(countRows(copy, "t"), 1);
        EXPECT_EQ(copy.userVersion(), 3);
        EXPECT_EQ(copy.integrityCheck(), "ok");
    }
    db.restoreFrom(c.file("copy.db"));
    EXPECT_EQ(countRows(db, "t"), 1);
    EXPECT_EQ(db.userVersion(), 3);
}

TEST(SqliteWorker, RunsJobsInOrderOffTheCallingThread)
{
    SqliteWorker worker;
    QThread* const caller = QThread::currentThread();
    auto order = std::make_shared<QList<int>>();
    auto first = [order, caller] {
        order->append(1);
        return QThread::currentThread() != caller;
    };
    auto second = [order] { order->append(2); };
    QCoro::Task<bool> a = worker.run(first);
    QCoro::Task<> b = worker.run(second);
    EXPECT_TRUE(veltest::waitOrThrow(std::move(a)));
    veltest::waitOrThrow(std::move(b));
    EXPECT_EQ(*order, (QList<int>{1, 2}));

    auto failing = []() -> int { throw SqliteError("step", 5, 5, "database is locked"); };
    EXPECT_THROW(veltest::waitOrThrow(worker.run(failing)), SqliteError);
}

} // namespace sqlite_database_test
