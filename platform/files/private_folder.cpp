#include "platform/files/private_folder.h"

#include "platform/files/app_folders.h"
#include "platform/files/atomic_file.h"
#include "platform/files/safe_path.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velplat {

PrivateFolder::PrivateFolder(QString path)
    : m_path(std::move(path))
{
}

QString PrivateFolder::createPrivateFile(const QString& name, const QByteArray& bytes)
{
    AppFolders::ensurePrivateFolder(m_path);
    const QString target = safeJoin(m_path, name);
    // Subfolders are private too, made parent first.
    const QString relativeFolder = QFileInfo(name).path();
    if (relativeFolder != QLatin1String(".")) {
        QString folder = m_path;
        for (const QString& part : relativeFolder.split(QLatin1Char('/')))
            AppFolders::ensurePrivateFolder(folder += QLatin1Char('/') + part);
    }
    writeFileAtomically(target, bytes, {.keepBackup = false, .ownerOnly = true});
    return target;
}

void PrivateFolder::removeFile(const QString& name)
{
    const QString target = safeJoin(m_path, name);
    QFile file(target);
    if (!file.remove() && QFileInfo::exists(target))
        throw FileError(QStringLiteral("remove"), target, file.errorString());
}

void PrivateFolder::purge()
{
    if (!QFileInfo::exists(m_path))
        return;
    if (!QDir(m_path).removeRecursively())
        qWarning().noquote() << "[files] private folder not fully removed:" << m_path;
}

} // namespace velplat
