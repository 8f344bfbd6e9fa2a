#pragma once
// The one way to turn a path taken from data (an id, a name from a server, an archive entry, a
// backup index) into a path on disk.

#include "platform/files/file_error.h"

#include <QString>
#include <QStringList>

namespace velplat {

// Joins `relative` ("media/ab12.jpg", parts separated by "/") under `root` and returns the
// joined path. Throws UnsafePathError when `relative` is empty or absolute, starts with a drive
// letter ("C:"), holds a backslash, a NUL, an empty part ("a//b", trailing "/"), or a "." or
// ".." part, or when the path, with every existing symbolic link along it followed, would lie
// outside the root (a dangling link is refused too: where it leads cannot be checked). `root`
// need not exist yet.
QString safeJoin(const QString& root, const QString& relative);

// The canonical form of `path` (absolute; ".", ".." and every symbolic link resolved as the
// system resolves them) when it exists and lies inside one of `roots`, each resolved the same
// way. Throws UnsafePathError when `path` is empty, relative or holds a NUL, when it does not
// exist (a dangling link included: where it leads cannot be checked), or when it lies outside
// every root. Open the returned path, not `path`, so the file read is the one checked.
QString existingPathInside(const QString& path, const QStringList& roots);

} // namespace velplat
