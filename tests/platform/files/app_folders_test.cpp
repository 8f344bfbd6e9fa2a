#include "platform/files/app_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace app_folders_test {

using namespace velplat;

namespace {

unsigned modeOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

} // namespace

TEST(AppFolders, FoldersUnderRootMadeOnDemandOwnerOnly)
{
    QTemporaryDir root;
    const AppFolders folders(root.path());
    EXPECT_TRUE(QDir(root.path()).isEmpty()) << "nothing is made before it is asked for";

    struct Folder {
        QString path;
        QString expected;
        bool ownerOnly;
    };
    const Folder list[] = {
        {folders.dataDir(), root.filePath("data"), true},
        {folders.supportDir(), root.filePath("support"), true},
        {folders.cacheDir(), root.filePath("cache"), true},
        {folders.tempDir(), root.filePath("temp"), true},
        {folders.privateDir(), root.filePath("private"), true},
        {folders.documentsDir(), root.filePath("documents"), false},
        {folders.downloadsDir(), root.filePath("downloads"), false},
    };
    for (const Folder& folder : list) {
        SCOPED_TRACE(folder.expected.toStdString());
        EXPECT_EQ(folder.path, folder.expected);
        EXPECT_TRUE(QFileInfo(folder.path).isDir());
        if (folder.ownerOnly) {
            EXPECT_EQ(modeOf(folder.path), 0700u);
        }
    }
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 7);
}

TEST(AppFolders, OwnFoldersAreTheApplicationsNotTheUsers)
{
    QTemporaryDir root;
    EXPECT_EQ(AppFolders(root.path()).ownFolders(),
              QStringList({root.filePath("data"), root.filePath("support"), root.filePath("temp"),
                           root.filePath("private")}));

    // Folders that cannot be made hold nothing to read.
    QFile blocker(root.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_TRUE(AppFolders(root.filePath("file")).ownFolders().isEmpty());
}

TEST(AppFolders, ExistingWideFolderIsNarrowedAndFailureThrows)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkdir("data"));
    ASSERT_EQ(::chmod(QFile::encodeName(root.filePath("data")).constData(), 0755), 0);
    EXPECT_EQ(AppFolders(root.path()).dataDir(), root.filePath("data"));
    EXPECT_EQ(modeOf(root.filePath("data")), 0700u);

    // A root that is a file cannot hold folders.
    QFile blocker(root.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(AppFolders(root.filePath("file")).tempDir(), FileError);
}

} // namespace app_folders_test
