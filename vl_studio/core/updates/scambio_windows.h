#pragma once
// The swap of a staged build over the program folder on Windows: a batch script that waits for
// this process to end, copies the staged tree over the program folder, starts the program and
// cleans up, and a launcher that runs it hidden without waiting. Every path written into the
// scripts is this machine's own (private folder, running program); none comes from a server.

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace vl {

// A path that cannot be written safely into a script (a quote, "%", a line break).
class ScambioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The batch script's text, lines ended by a line feed; paths are written with "\".
QByteArray testoScriptScambio(qint64 processId, const QString& stagingFolder, const QString& programFolder,
                              const QString& programFile);

// The launcher's one line: runs the batch hidden ("cmd /c") and does not wait for it.
QByteArray testoLanciatoreScambio(const QString& batchFile);

#ifdef _WIN32
// Writes both scripts into `cartella` and starts the launcher with the system's wscript.exe,
// detached. Throws ScambioError or velplat::FileError when it cannot.
void avviaScambioWindows(const QString& cartella, const QString& stagingFolder);
#endif

} // namespace vl
