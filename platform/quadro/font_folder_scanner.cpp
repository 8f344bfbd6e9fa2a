#include "platform/quadro/font_folder_scanner.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFontDatabase>

namespace quadro {

FontFolderScanner::FontFolderScanner(QDateTime since) : m_since(std::move(since)) {}

QStringList FontFolderScanner::systemFontFolders()
{
    const QString home = QDir::homePath();
    return {home + QStringLiteral("/.local/share/fonts"), home + QStringLiteral("/.fonts"),
            QStringLiteral("/usr/share/fonts"), QStringLiteral("/usr/local/share/fonts")};
}

void FontFolderScanner::setExtraFolders(QStringList folders)
{
    m_extraFolders = std::move(folders);
}

int FontFolderScanner::addNewFonts()
{
    int added = 0;
    const QStringList filters = {QStringLiteral("*.ttf"), QStringLiteral("*.otf"), QStringLiteral("*.ttc")};
    for (const QString& folder : systemFontFolders() + m_extraFolders) {
        if (!QFileInfo(folder).isDir())
            continue;
        QDirIterator it(folder, filters, QDir::Files | QDir::Readable, QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        while (it.hasNext()) {
            it.next();
            const QFileInfo info = it.fileInfo();
            if (info.metadataChangeTime() < m_since)
                continue;
            const QString path = info.canonicalFilePath();
            if (path.isEmpty() || m_seen.contains(path))
                continue;
            m_seen.insert(path);
            const int id = QFontDatabase::addApplicationFont(path);
            if (id < 0) {
                qWarning().noquote() << "[quadro] font file could not be added:" << path;
                continue;
            }
            qInfo().noquote() << "[quadro] new font added:" << QFontDatabase::applicationFontFamilies(id).join(QStringLiteral(", "));
            ++added;
        }
    }
    return added;
}

} // namespace quadro
