#include "platform/files/atomic_file.h"

#include "tests/support/task_wait.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace atomic_file_test {

using namespace velplat;

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

void writePlain(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Only the given names are in the folder: no temporary file was left behind.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST(AtomicFile, WriteCreatesThenReplacesAndKeepsBackup)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("state.json");

    writeFileAtomically(path, "first", {.keepBackup = true});
    EXPECT_EQ(readAll(path), "first");
    EXPECT_FALSE(QFile::exists(backupPathFor(path))) << "nothing to back up on the first write";

    writeFileAtomically(path, "second", {.keepBackup = true});
    writeFileAtomically(path, "third", {.keepBackup = true});
    EXPECT_EQ(readAll(path), "third");
    EXPECT_EQ(readAll(path + ".bak"), "second");
    EXPECT_EQ(entries(dir.path()), (QStringList{"state.json", "state.json.bak"}));

    writeFileAtomically(path, "fourth");
    EXPECT_EQ(readAll(path), "fourth");
    EXPECT_EQ(readAll(path + ".bak"), "second") << "without keepBackup the backup is left alone";
}

TEST(AtomicFile, ReplacedFileKeepsItsModeAndOwnerOnlyGives0600)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("shared.txt");
    writePlain(path, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    writeFileAtomically(path, "new");
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    const QString secret = dir.filePath("secret.txt");
    writeFileAtomically(secret, "x", {.ownerOnly = true});
    ASSERT_EQ(::stat(QFile::encodeName(secret).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST(AtomicFile, FailuresThrowAndLeaveTheOldFile)
{
    QTemporaryDir dir;
    const QString blocker = dir.filePath("plain-file");
    writePlain(blocker, "not a folder");

    // A parent that is a file.
    try {
        writeFileAtomically(blocker + "/child.json", "x");
        FAIL() << "no FileError";
    } catch (const FileError& error) {
        EXPECT_EQ(error.path(), blocker + "/child.json");
        EXPECT_FALSE(error.reason().isEmpty());
        EXPECT_NE(std::string(error.what()).find("child.json"), std::string::npos);
    }

    // A target that is a folder.
    QDir(dir.path()).mkdir("folder");
    EXPECT_THROW(writeFileAtomically(dir.filePath("folder"), "x"), FileError);

    // A write that fails half-way (the file size limit stops it even for root).
    const QString path = dir.filePath("keep.json");
    writePlain(path, "old content");
    writePlain(path + ".bak", "older content");
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool threw = false;
    try {
        writeFileAtomically(path, "much more than four bytes", {.keepBackup = true});
    } catch (const FileError& error) {
        threw = true;
        EXPECT_EQ(error.path(), path);
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_TRUE(threw);
    EXPECT_EQ(readAll(path), "old content");
    EXPECT_EQ(readAll(path + ".bak"), "older content");
    EXPECT_EQ(entries(dir.path()), (QStringList{"keep.json", "keep.json.bak", "plain-file"}));
}

TEST(AtomicFile, ReadWithBackupFallsBackOnMissingOrEmpty)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.bin");

    EXPECT_EQ(readFileWithBackup(path), std::nullopt) << "neither file";

    writePlain(path + ".bak", "backup");
    EXPECT_EQ(readFileWithBackup(path), QByteArray("backup")) << "file missing";

    writePlain(path, "");
    EXPECT_EQ(readFileWithBackup(path), QByteArray("backup")) << "file empty";

    writePlain(path, "current");
    EXPECT_EQ(readFileWithBackup(path), QByteArray("current"));

    writePlain(path, "");
    QFile::remove(path + ".bak");
    EXPECT_EQ(readFileWithBackup(path), QByteArray("")) << "empty file and no backup reads as empty";

    // Unreadable (a folder in its place) with a good backup, then without.
    QFile::remove(path);
    QDir(dir.path()).mkdir("data.bin");
    writePlain(path + ".bak", "backup");
    EXPECT_EQ(readFileWithBackup(path), QByteArray("backup"));
    QFile::remove(path + ".bak");
    EXPECT_THROW(readFileWithBackup(path), FileError);
}

TEST(AtomicFile, AsyncWriteCompletesAndRethrows)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("async.txt");
    EXPECT_NO_THROW(veltest::waitOrThrow(writeFileAtomicallyAsync(path, "async content", {.keepBackup = true})));
    EXPECT_EQ(readAll(path), "async content");

    const QString blocked = dir.filePath("async.txt/child");
    EXPECT_THROW(veltest::waitOrThrow(writeFileAtomicallyAsync(blocked, "x")), FileError);
}

} // namespace atomic_file_test
