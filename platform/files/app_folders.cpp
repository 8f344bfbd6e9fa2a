#include "platform/files/app_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace velplat {

namespace {

const QString kProductFolder = QStringLiteral("Velarion Studio");

constexpr QFileDevice::Permissions kOwnerOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                             | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

QString ensureFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        throw FileError(QStringLiteral("create folder"), path, QStringLiteral("could not be made"));
    return path;
}

QString standardFolder(QStandardPaths::StandardLocation location)
{
    const QString path = QStandardPaths::writableLocation(location);
    if (path.isEmpty())
        throw FileError(QStringLiteral("locate folder"), QStandardPaths::displayName(location),
                        QStringLiteral("no such folder on this system"));
    return path;
}

} // namespace

AppFolders::AppFolders() = default;

AppFolders::AppFolders(QString root)
    : m_root(std::move(root))
{
}

QString AppFolders::ensurePrivateFolder(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isDir()) {
        const QString parent = info.absolutePath();
        ensureFolder(parent);
        // Made with its final mode, so there is no moment when others could enter it.
        if (!QDir().mkdir(path, kOwnerOnly) && !QFileInfo(path).isDir())
            throw FileError(QStringLiteral("create folder"), path, QStringLiteral("could not be made"));
    }
    if ((QFile::permissions(path) & kOthers) && !QFile::setPermissions(path, kOwnerOnly)) {
        throw FileError(QStringLiteral("restrict folder"), path, QStringLiteral("could not set mode 0700"));
    }
    return path;
}

QString AppFolders::dataDir() const
{
    if (!m_root.isEmpty())
        return ensurePrivateFolder(m_root + QStringLiteral("/data"));
    return ensurePrivateFolder(standardFolder(QStandardPaths::GenericDataLocation) + QLatin1Char('/') + kProductFolder);
}

QString AppFolders::supportDir() const
{
    if (!m_root.isEmpty())
        return ensurePrivateFolder(m_root + QStringLiteral("/support"));
    return ensurePrivateFolder(dataDir() + QStringLiteral("/support"));
}

QString AppFolders::cacheDir() const
{
    if (!m_root.isEmpty())
        return ensurePrivateFolder(m_root + QStringLiteral("/cache"));
    return ensurePrivateFolder(standardFolder(QStandardPaths::GenericCacheLocation) + QLatin1Char('/') + kProductFolder
                               + QStringLiteral("/cache"));
}

QString AppFolders::tempDir() const
{
    if (!m_root.isEmpty())
        return ensurePrivateFolder(m_root + QStringLiteral("/temp"));
    return ensurePrivateFolder(standardFolder(QStandardPaths::GenericCacheLocation) + QLatin1Char('/') + kProductFolder
                               + QStringLiteral("/tmp"));
}

QString AppFolders::privateDir() const
{
    if (!m_root.isEmpty())
        return ensurePrivateFolder(m_root + QStringLiteral("/private"));
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return ensurePrivateFolder(runtime + QStringLiteral("/velarion-studio"));
    return ensurePrivateFolder(tempDir() + QStringLiteral("/private"));
}

QString AppFolders::documentsDir() const
{
    if (!m_root.isEmpty())
        return ensureFolder(m_root + QStringLiteral("/documents"));
    return ensureFolder(standardFolder(QStandardPaths::DocumentsLocation));
}

QString AppFolders::downloadsDir() const
{
    if (!m_root.isEmpty())
        return ensureFolder(m_root + QStringLiteral("/downloads"));
    return ensureFolder(standardFolder(QStandardPaths::DownloadLocation));
}

QStringList AppFolders::ownFolders() const
{
    QStringList folders;
    for (QString (AppFolders::*folder)() const :
         {&AppFolders::dataDir, &AppFolders::supportDir, &AppFolders::tempDir, &AppFolders::privateDir}) {
        try {
            folders.append((this->*folder)());
        } catch (const FileError&) {
        }
    }
    return folders;
}

} // namespace velplat
