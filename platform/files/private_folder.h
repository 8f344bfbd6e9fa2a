#pragma once
// A per-user private folder for decrypted or personal files that must touch the disk (a
// document to open, a file to share): the folder is 0700, its files 0600. Files are removed
// when no longer needed and everything by purge() at exit.

#include "platform/files/file_error.h"

#include <QByteArray>
#include <QString>

namespace velplat {

class PrivateFolder {
public:
    // `path` is made (0700) on first use; AppFolders::privateDir() gives the application's.
    explicit PrivateFolder(QString path);

    QString path() const { return m_path; }

    // Writes `bytes` as `name` (checked by safeJoin; "a/b.pdf" makes the subfolder, 0700),
    // replacing a file of that name, and returns its path. Throws UnsafePathError or FileError.
    QString createPrivateFile(const QString& name, const QByteArray& bytes);

    // Removes the file `name`; a missing file is not an error.
    void removeFile(const QString& name);

    // Removes the folder and everything in it; it is made again on next use.
    void purge();

private:
    QString m_path;
};

} // namespace velplat
