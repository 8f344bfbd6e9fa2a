#pragma once
// Documents that must not stay on disk (a consent PDF, a client's data export) opened with the
// system's viewer. They go to "pdf_aperti" inside the per-user private folder (0700, files
// 0600), which holds only the file opened last: each open empties it first, sign-out removes
// it (dimenticaPdfAperti) and so does the exit (dimenticaPdfApertiAllUscita).
//
// UI thread only; the disk work runs on a worker.

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace vl {

// Opens a file with the system as the given media type; throws on failure. The defaults use
// apriPercorsoConIlSistema. Replaceable (tests, other viewers).
extern std::function<void(const QString& path, const QString& mediaType)> apriConIlSistema;
extern std::function<void(const QString& path, const QString& mediaType)> apriFileConIlSistema;

// The folder the private file folder lives in. The default is the application's per-user
// private folder (velplat::AppFolders::privateDir), never the shared temporary folder.
// Replaceable (tests).
extern std::function<QString()> cartellaTemporanea;

// cartellaTemporanea() + "/pdf_aperti".
QString cartellaPdfAperti();

// `nome` with every character other than A-Z, a-z, 0-9, ".", "_" and "-" replaced by "_".
QString nomeFilePrivato(const QString& nome);

// Empties the private file folder, writes the PDF there (".pdf" added unless the cleaned name
// ends with it) and opens it as "application/pdf". Throws velplat::FileError,
// velplat::UnsafePathError (a name like "..") or the opener's failure.
QCoro::Task<> apriPdfPrivato(QString nome, QByteArray bytes);

// The same for a data file: the cleaned name as it is, opened as "application/json".
QCoro::Task<> apriFilePrivato(QString nome, QByteArray bytes);

// Removes the private file folder with everything in it (sign-out).
QCoro::Task<> dimenticaPdfAperti();

// The same without waiting for a worker, for the application's exit.
void dimenticaPdfApertiAllUscita();

} // namespace vl
