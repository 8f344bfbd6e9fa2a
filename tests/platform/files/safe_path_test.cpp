#include "platform/files/safe_path.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace safe_path_test {

using namespace velplat;

namespace {

struct Case {
    const char* name;
    QString relative;
    bool accepted;
};

} // namespace

TEST(SafeJoin, TableOfGoodAndBadPaths)
{
    QTemporaryDir rootDir;
    QTemporaryDir outsideDir;
    const QString root = rootDir.path();
    ASSERT_TRUE(QDir(root).mkpath("media/inner"));
    ASSERT_TRUE(QFile::link(outsideDir.path(), root + "/escape"));
    ASSERT_TRUE(QFile::link(root + "/media", root + "/alias"));
    ASSERT_TRUE(QFile::link(outsideDir.path() + "/not-there", root + "/dangling"));

    const Case cases[] = {
        {"plain file", "photo.jpg", true},
        {"nested existing", "media/inner/a.png", true},
        {"nested new folders", "new/deeper/file.bin", true},
        {"dots inside a name", "a..b/..c", true},
        {"link staying inside", "alias/x.jpg", true},
        {"empty", "", false},
        {"parent", "..", false},
        {"parent inside", "media/../../x", false},
        {"parent at end", "media/..", false},
        {"current folder part", "./x", false},
        {"absolute", "/etc/passwd", false},
        {"drive letter", "C:/Windows", false},
        {"drive letter without slash", "c:file", false},
        {"backslash separator", "media\\x.jpg", false},
        {"backslash parent", "..\\x", false},
        {"double slash", "media//x", false},
        {"trailing slash", "media/", false},
        {"NUL", QString("a") + QChar(0) + "b", false},
        {"link leading outside", "escape/secret.txt", false},
        {"link itself leading outside", "escape", false},
        {"dangling link", "dangling", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.accepted) {
            QString joined;
            EXPECT_NO_THROW(joined = safeJoin(root, c.relative));
            EXPECT_EQ(joined, QDir::cleanPath(root + "/" + c.relative));
        } else {
            EXPECT_THROW(safeJoin(root, c.relative), UnsafePathError);
        }
    }
}

TEST(SafeJoin, RootNotYetMadeAndRootThroughALink)
{
    QTemporaryDir dir;
    EXPECT_EQ(safeJoin(dir.filePath("later"), "a/b"), dir.filePath("later/a/b"));
    EXPECT_THROW(safeJoin(dir.filePath("later"), "../b"), UnsafePathError);

    // A root reached through a link still contains what lies under its target.
    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    ASSERT_TRUE(QFile::link(dir.filePath("real"), dir.filePath("linked-root")));
    EXPECT_EQ(safeJoin(dir.filePath("linked-root"), "f.txt"), dir.filePath("linked-root/f.txt"));

    try {
        safeJoin(dir.path(), "../x");
        FAIL() << "no UnsafePathError";
    } catch (const UnsafePathError& error) {
        EXPECT_EQ(error.relative(), "../x");
    }
}

} // namespace safe_path_test
