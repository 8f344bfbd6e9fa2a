#include "platform/files/safe_path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

TEST(ExistingPathInside, TableOfPathsInsideAndOutsideTheRoots)
{
    QTemporaryDir rootDir;
    QTemporaryDir otherRootDir;
    QTemporaryDir outsideDir;
    const QString root = rootDir.path();
    const QString secret = outsideDir.filePath("secret.txt");
    for (const QString& path : {root + "/a.txt", otherRootDir.filePath("b.txt"), secret}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(root).mkdir("sub"));
    ASSERT_TRUE(QFile::link(root + "/a.txt", root + "/alias.txt"));
    ASSERT_TRUE(QFile::link(outsideDir.path(), root + "/escape"));
    ASSERT_TRUE(QFile::link(secret, root + "/secret-link.txt"));
    ASSERT_TRUE(QFile::link(outsideDir.filePath("not-there"), root + "/dangling"));
    const QString canonicalA = QFileInfo(root + "/a.txt").canonicalFilePath();
    const QStringList roots = {root, otherRootDir.path()};

    struct PathCase {
        const char* name;
        QString path;
        QString expected; // empty: refused
    };
    const PathCase cases[] = {
        {"file in the first root", root + "/a.txt", canonicalA},
        {"file in the second root", otherRootDir.filePath("b.txt"),
         QFileInfo(otherRootDir.filePath("b.txt")).canonicalFilePath()},
        {"link staying inside", root + "/alias.txt", canonicalA},
        {"parent staying inside", root + "/sub/../a.txt", canonicalA},
        {"file outside", secret, {}},
        {"parent leaving the root", root + "/../" + QFileInfo(outsideDir.path()).fileName() + "/secret.txt", {}},
        {"folder link leading outside", root + "/escape/secret.txt", {}},
        {"file link leading outside", root + "/secret-link.txt", {}},
        {"dangling link", root + "/dangling", {}},
        {"missing file", root + "/missing.txt", {}},
        {"relative", "a.txt", {}},
        {"empty", "", {}},
        {"NUL", root + "/a.txt" + QChar(0), {}},
        {"the root itself", root, {}},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.expected.isEmpty())
            EXPECT_THROW(existingPathInside(c.path, roots), UnsafePathError);
        else
            EXPECT_EQ(existingPathInside(c.path, roots), c.expected);
    }
    EXPECT_THROW(existingPathInside(root + "/a.txt", {}), UnsafePathError);
}

} // namespace safe_path_test
