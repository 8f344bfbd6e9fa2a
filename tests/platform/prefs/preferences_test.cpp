#include "platform/prefs/preferences.h"

#include "platform/files/atomic_file.h"
#include "tests/support/task_wait.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace preferences_test {

using namespace velplat;

namespace {

void writePlain(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

void setEveryType(Preferences& prefs)
{
    prefs.setString("vel_lingua", "it è ✓");
    prefs.setBool("vel_tema_scuro", true);
    prefs.setInt("vel_contatore", 9007199254740993LL);
    prefs.setInt("vel_negativo", -42);
    prefs.setDouble("vel_zoom", 1.25);
    prefs.setDouble("vel_intero_reale", 2.0);
    prefs.setStringList("vel_recenti", {"uno", "", "tre"});
    prefs.setStringList("vel_vuota", {});
}

void expectEveryType(const Preferences& prefs)
{
    EXPECT_EQ(prefs.getString("vel_lingua"), QString("it è ✓"));
    EXPECT_EQ(prefs.getBool("vel_tema_scuro"), true);
    EXPECT_EQ(prefs.getInt("vel_contatore"), 9007199254740993LL);
    EXPECT_EQ(prefs.getInt("vel_negativo"), -42);
    EXPECT_EQ(prefs.getDouble("vel_zoom"), 1.25);
    EXPECT_EQ(prefs.getDouble("vel_intero_reale"), 2.0) << "a whole real stays a real";
    EXPECT_EQ(prefs.getStringList("vel_recenti"), (QStringList{"uno", "", "tre"}));
    EXPECT_EQ(prefs.getStringList("vel_vuota"), QStringList());
    EXPECT_EQ(prefs.keys(), (QStringList{"vel_lingua", "vel_tema_scuro", "vel_contatore", "vel_negativo", "vel_zoom",
                                         "vel_intero_reale", "vel_recenti", "vel_vuota"}));
}

} // namespace

TEST(Preferences, EveryTypeRoundTripsAcrossReopen)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.json");
    {
        auto prefs = Preferences::open(path);
        EXPECT_TRUE(prefs->keys().isEmpty());
        setEveryType(*prefs);
        expectEveryType(*prefs);
        veltest::waitOrThrow(prefs->flush());
        EXPECT_TRUE(QFile::exists(path));
    }
    auto reopened = Preferences::open(path);
    expectEveryType(*reopened);
}

TEST(Preferences, WrongTypeOrMissingReadsAsNothing)
{
    auto prefs = Preferences::inMemory();
    setEveryType(*prefs);
    EXPECT_EQ(prefs->getString("vel_tema_scuro"), std::nullopt);
    EXPECT_EQ(prefs->getBool("vel_lingua"), std::nullopt);
    EXPECT_EQ(prefs->getInt("vel_zoom"), std::nullopt);
    EXPECT_EQ(prefs->getDouble("vel_contatore"), std::nullopt);
    EXPECT_EQ(prefs->getStringList("vel_lingua"), std::nullopt);
    EXPECT_EQ(prefs->getString("assente"), std::nullopt);
    EXPECT_FALSE(prefs->contains("assente"));
    EXPECT_TRUE(prefs->contains("vel_zoom"));

    // Values a hand-edited file may hold.
    QTemporaryDir dir;
    const QString path = dir.filePath("p.json");
    writePlain(path, R"({"mixed":["a",1],"nested":{"x":1},"nothing":null,"huge":18446744073709551615})");
    auto fromFile = Preferences::open(path);
    EXPECT_EQ(fromFile->getStringList("mixed"), std::nullopt);
    EXPECT_EQ(fromFile->getString("nested"), std::nullopt);
    EXPECT_EQ(fromFile->getString("nothing"), std::nullopt);
    EXPECT_EQ(fromFile->getInt("huge"), std::nullopt) << "beyond a 64-bit signed integer";
    EXPECT_TRUE(fromFile->contains("nothing"));
}

TEST(Preferences, RemoveAndClearArePersisted)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.json");
    {
        auto prefs = Preferences::open(path);
        setEveryType(*prefs);
        prefs->remove("vel_zoom");
        prefs->remove("never-set");
        EXPECT_FALSE(prefs->contains("vel_zoom"));
    }
    {
        auto prefs = Preferences::open(path);
        EXPECT_FALSE(prefs->contains("vel_zoom"));
        EXPECT_EQ(prefs->getBool("vel_tema_scuro"), true);
        prefs->clear();
        EXPECT_TRUE(prefs->keys().isEmpty());
    }
    EXPECT_TRUE(Preferences::open(path)->keys().isEmpty());
}

TEST(Preferences, ManyQuickSetsThenReopenKeepLastValues)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.json");
    {
        auto prefs = Preferences::open(path);
        for (int i = 0; i <= 500; ++i) {
            prefs->setInt("counter", i);
            prefs->setString(QString("key%1").arg(i % 7), QString::number(i));
        }
        veltest::waitOrThrow(prefs->flush());
        EXPECT_EQ(Preferences::open(path)->getInt("counter"), 500) << "flush put the last state on disk";
        for (int i = 501; i <= 1000; ++i)
            prefs->setInt("counter", i);
        // No flush: the destructor must wait for the pending write.
    }
    auto reopened = Preferences::open(path);
    EXPECT_EQ(reopened->getInt("counter"), 1000);
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(reopened->getString(QString("key%1").arg(k)), QString::number(500 - (500 - k) % 7));
}

TEST(Preferences, DamagedFileRecoversFromBackup)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.json");
    {
        auto prefs = Preferences::open(path);
        prefs->setString("account", "old");
        veltest::waitOrThrow(prefs->flush());
        prefs->setString("account", "new");
    }
    EXPECT_TRUE(QFile::exists(backupPathFor(path)));

    const QByteArray damaged[] = {"{\"account\": \"ne", "", "[1,2,3]", QByteArray("\x00\x01garbage", 9)};
    for (const QByteArray& bytes : damaged) {
        SCOPED_TRACE(bytes.toStdString());
        writePlain(path, bytes);
        writePlain(path + ".bak", R"({"account":"from backup"})");
        {
            auto prefs = Preferences::open(path);
            EXPECT_EQ(prefs->getString("account"), QString("from backup"));
            EXPECT_EQ(readAll(path + ".corrupt"), bytes) << "the damaged file is kept aside";
        }
        // The restored state was saved again as the file itself.
        EXPECT_TRUE(readAll(path).contains("from backup"));
    }

    // The file missing altogether: the backup serves too.
    QFile::remove(path);
    writePlain(path + ".bak", R"({"account":"only backup"})");
    EXPECT_EQ(Preferences::open(path)->getString("account"), QString("only backup"));
}

TEST(Preferences, FileAndBackupBothBadStartsEmptyAndKeepsCorrupt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.json");
    writePlain(path, "{not json");
    writePlain(path + ".bak", "also not json");
    {
        auto prefs = Preferences::open(path);
        EXPECT_TRUE(prefs->keys().isEmpty());
        EXPECT_EQ(readAll(path + ".corrupt"), "{not json");
        prefs->setBool("fresh", true);
    }
    auto reopened = Preferences::open(path);
    EXPECT_EQ(reopened->getBool("fresh"), true);
    EXPECT_EQ(readAll(path + ".corrupt"), "{not json");

    // Only a bad backup, no file: it is the one kept aside.
    QTemporaryDir other;
    const QString lone = other.filePath("p.json");
    writePlain(lone + ".bak", "][");
    EXPECT_TRUE(Preferences::open(lone)->keys().isEmpty());
    EXPECT_EQ(readAll(lone + ".corrupt"), "][");
}

TEST(Preferences, ChangedSignalOnlyForRealChanges)
{
    auto prefs = Preferences::inMemory();
    QSignalSpy spy(prefs.get(), &Preferences::changed);
    prefs->setInt("a", 1);
    prefs->setInt("a", 1);
    prefs->setDouble("a", 1.0);
    prefs->setString("b", "x");
    prefs->remove("missing");
    prefs->remove("b");
    prefs->clear();
    QStringList keys;
    for (const QList<QVariant>& call : spy)
        keys.append(call.at(0).toString());
    EXPECT_EQ(keys, (QStringList{"a", "a", "b", "b", "a"}));
    EXPECT_EQ(prefs->getDouble("a"), std::nullopt) << "cleared";
    veltest::waitOrThrow(prefs->flush());
}

TEST(Preferences, SaveFailureIsReportedByFlushAndMemoryStaysUsable)
{
    QTemporaryDir dir;
    const QString blocker = dir.filePath("file");
    writePlain(blocker, "x");
    auto prefs = Preferences::open(blocker + "/preferences.json");
    prefs->setString("k", "v");
    EXPECT_THROW(veltest::waitOrThrow(prefs->flush()), FileError);
    EXPECT_EQ(prefs->getString("k"), QString("v"));
}

} // namespace preferences_test
