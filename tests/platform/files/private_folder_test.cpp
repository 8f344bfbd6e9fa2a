#include "platform/files/private_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace private_folder_test {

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

TEST(PrivateFolder, FilesAre0600InA0700Folder)
{
    QTemporaryDir dir;
    PrivateFolder folder(dir.filePath("private"));
    EXPECT_FALSE(QFileInfo::exists(folder.path()));

    const QString file = folder.createPrivateFile("consent.pdf", "%PDF-1.7 personal");
    EXPECT_EQ(file, dir.filePath("private/consent.pdf"));
    EXPECT_EQ(modeOf(folder.path()), 0700u);
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(QFile::permissions(file), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                            | QFileDevice::WriteUser);
    QFile reader(file);
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    EXPECT_EQ(reader.readAll(), "%PDF-1.7 personal");

    const QString nested = folder.createPrivateFile("share/photo.jpg", "jpeg");
    EXPECT_EQ(modeOf(dir.filePath("private/share")), 0700u);
    EXPECT_EQ(modeOf(nested), 0600u);

    // Replacing keeps the file private.
    EXPECT_EQ(folder.createPrivateFile("consent.pdf", "v2"), file);
    EXPECT_EQ(modeOf(file), 0600u);
}

TEST(PrivateFolder, RefusesUnsafeNamesRemovesAndPurges)
{
    QTemporaryDir dir;
    PrivateFolder folder(dir.filePath("private"));
    EXPECT_THROW(folder.createPrivateFile("../outside.txt", "x"), UnsafePathError);
    EXPECT_THROW(folder.createPrivateFile("/tmp/abs.txt", "x"), UnsafePathError);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("outside.txt")));

    const QString a = folder.createPrivateFile("a.txt", "a");
    const QString b = folder.createPrivateFile("sub/b.txt", "b");
    folder.removeFile("a.txt");
    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_TRUE(QFileInfo::exists(b));
    EXPECT_NO_THROW(folder.removeFile("a.txt")) << "removing a missing file is fine";
    EXPECT_THROW(folder.removeFile("../x"), UnsafePathError);

    folder.purge();
    EXPECT_FALSE(QFileInfo::exists(folder.path()));
    EXPECT_TRUE(QFileInfo::exists(dir.path())) << "only the private folder goes";
    EXPECT_NO_THROW(folder.purge());
    // Usable again after a purge.
    EXPECT_TRUE(QFileInfo::exists(folder.createPrivateFile("again.txt", "x")));
}

} // namespace private_folder_test
