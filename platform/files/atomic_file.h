#pragma once
// Whole-file writes that never leave a half-written file behind, and reads that fall back to
// the backup such a write keeps.

#include "platform/files/file_error.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velplat {

struct WriteOptions {
    // Keep the content being replaced as path + ".bak". When the target does not exist yet an
    // existing ".bak" is left as it is.
    bool keepBackup = false;
    // Give the file mode 0600 (private files). Otherwise a replaced file keeps its mode and a
    // new one gets the process's default.
    bool ownerOnly = false;
};

// Writes `bytes` to a temporary name in the target's folder, flushes and syncs it, then renames
// it over `path`, so readers see the old content or the new, never a mix. On failure throws
// FileError (path and the system's reason) and leaves the old file and its ".bak" untouched.
// Blocks on disk: on the UI thread use writeFileAtomicallyAsync.
void writeFileAtomically(const QString& path, const QByteArray& bytes, WriteOptions options = {});

// The same on a worker thread; rethrows its FileError to the awaiting caller. Two writes to one
// path started together may finish in either order: callers that write one file often
// serialise their writes (see Preferences).
QCoro::Task<> writeFileAtomicallyAsync(QString path, QByteArray bytes, WriteOptions options = {});

// The content of `path`, or nothing when it does not exist. Other failures throw FileError.
std::optional<QByteArray> readFileIfExists(const QString& path);

// The content of `path`; when it is missing, unreadable or zero-length (what an interrupted
// copy or a full disk leaves), the content of path + ".bak" if that one is non-empty. A
// zero-length file with no usable backup reads as empty; nothing when neither file exists.
// Throws FileError only when the file is unreadable and no usable backup exists.
std::optional<QByteArray> readFileWithBackup(const QString& path);

// The name of the backup kept next to `path`.
QString backupPathFor(const QString& path);

} // namespace velplat
