#pragma once
// Where the application keeps its files. Folders are made on first request; the application's
// own folders (data, support, cache, temporary, private) are made owner-only (0700), the user's
// documents and downloads folders are only made when missing and keep their mode.
//
// Real folders on Linux:
//   data       $XDG_DATA_HOME/Velarion Studio (GenericDataLocation plus the product name, so the
//              place does not depend on the organisation or application name set on the
//              QApplication); preferences live here
//   support    data + "/support": the local store, media cache and automatic backups
//   cache      $XDG_CACHE_HOME/Velarion Studio/cache: downloads kept to save the network
//              (map tiles); anything in it may be deleted between runs
//   temporary  $XDG_CACHE_HOME/Velarion Studio/tmp: per user, so no other user can take its
//              name first as in the shared /tmp
//   private    $XDG_RUNTIME_DIR/velarion-studio (memory-backed, per user) for decrypted and
//              personal files; temporary + "/private" when there is no runtime folder
//   documents, downloads: the user's folders (QStandardPaths)
// With a root (tests), every folder is a subfolder of it named like the accessor.

#include "platform/files/file_error.h"

#include <QString>
#include <QStringList>

namespace velplat {

class AppFolders {
public:
    // The real per-user folders.
    AppFolders();
    // Every folder under `root`; nothing outside it is touched.
    explicit AppFolders(QString root);

    // Each returns the folder's path, making it first if needed; throws FileError when it
    // cannot be made.
    QString dataDir() const;
    QString supportDir() const;
    QString cacheDir() const;
    QString tempDir() const;
    QString privateDir() const;
    QString documentsDir() const;
    QString downloadsDir() const;

    // The application's own folders (data, support, temporary, private), made if needed; one
    // that cannot be made is left out, as it holds no file. Not the user's documents or
    // downloads.
    QStringList ownFolders() const;

    // Makes `path` (and its missing parents) and gives it mode 0700; an existing folder is
    // narrowed to 0700.
    static QString ensurePrivateFolder(const QString& path);

private:
    QString m_root;
};

} // namespace velplat
