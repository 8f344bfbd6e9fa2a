#pragma once
// Saving a file to the user's downloads folder.

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace vl {

// The folder saveBinaryFile writes to: the user's downloads folder, or the documents folder
// when the system has none. Replaceable (tests).
extern std::function<QString()> cartellaDownload;

// The base name a saved file gets: only the last part of `nome` (after any "/" or "\"), with
// control characters and the characters Windows forbids in names replaced by "_", blanks and
// dots at either end removed (no hidden file, no ".."), "download" when nothing is left.
QString nomeFileDownload(const QString& nome);

// Saves `bytes` in cartellaDownload() under nomeFileDownload(nome), opens the file with the
// system and returns its full path. An existing file is never replaced: the name gets " (2)",
// " (3)", ... before its extension. Throws velplat::FileError or SystemOpenError.
QCoro::Task<QString> saveBinaryFile(QString nome, QByteArray bytes);

// Exists only in the web build: here it always throws UnsupportedOperationError
// "downloadTextFile is only supported on web".
QCoro::Task<> downloadTextFile(QString nome, QString testo);

} // namespace vl
