#pragma once
// Finds font files that appeared in the font folders after a moment and adds them to the
// application. Qt offers no public way to rescan the system font database, so fonts
// installed while the program runs are added as application fonts instead.

#include <QDateTime>
#include <QSet>
#include <QStringList>

namespace quadro {

class FontFolderScanner {
public:
    // Files whose metadata changed at or after `since` count as new.
    explicit FontFolderScanner(QDateTime since);

    // The per-user and system folders fonts are installed into on Linux.
    static QStringList systemFontFolders();

    // Folders scanned besides the system ones.
    void setExtraFolders(QStringList folders);
    QStringList extraFolders() const { return m_extraFolders; }

    // Adds every new .ttf/.otf/.ttc file not added before; returns how many were added.
    int addNewFonts();

private:
    QDateTime m_since;
    QStringList m_extraFolders;
    QSet<QString> m_seen; // added, or refused by the font database
};

} // namespace quadro
