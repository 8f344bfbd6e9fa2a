#include "vl_studio/core/updates/scambio_windows.h"

#include <QStringList>

#ifdef _WIN32
#include "platform/files/atomic_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#endif

namespace vl {

namespace {

// Windows separators, and nothing that the batch or the launcher would read as syntax.
QString percorsoPerScript(const QString& path)
{
    for (const QChar c : path) {
        if (c == QLatin1Char('"') || c == QLatin1Char('%') || c == QLatin1Char('\r') || c == QLatin1Char('\n')
            || c == QChar(0))
            throw ScambioError("path not usable in the swap script: " + path.toStdString());
    }
    if (path.isEmpty())
        throw ScambioError("empty path for the swap script");
    QString native = path;
    native.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return native;
}

} // namespace

QByteArray testoScriptScambio(qint64 processId, const QString& stagingFolder, const QString& programFolder,
                              const QString& programFile)
{
    const QString pid = QString::number(processId);
    const QString staging = percorsoPerScript(stagingFolder);
    const QString folder = percorsoPerScript(programFolder);
    const QString program = percorsoPerScript(programFile);
    const QStringList lines = {
        QStringLiteral("@echo off"),
        QStringLiteral(":wait_loop"),
        QStringLiteral("tasklist /FI \"PID eq %1\" /NH 2>NUL | findstr /C:\"%1\" >NUL 2>&1").arg(pid),
        QStringLiteral("if not errorlevel 1 ("),
        QStringLiteral("  ping -n 2 127.0.0.1 >NUL"),
        QStringLiteral("  goto wait_loop"),
        QStringLiteral(")"),
        QStringLiteral("ping -n 3 127.0.0.1 >NUL"),
        QStringLiteral("xcopy /E /Y /Q \"%1\\*\" \"%2\\\"").arg(staging, folder),
        QStringLiteral("start \"\" \"%1\"").arg(program),
        QStringLiteral("rmdir /S /Q \"%1\"").arg(staging),
        QStringLiteral("del \"%~f0\""),
    };
    QByteArray text;
    for (const QString& line : lines)
        text += line.toUtf8() + '\n';
    return text;
}

QByteArray testoLanciatoreScambio(const QString& batchFile)
{
    const QString batch = percorsoPerScript(batchFile);
    return QStringLiteral("CreateObject(\"Wscript.Shell\").Run \"cmd /c \"\"%1\"\"\", 0, False").arg(batch).toUtf8();
}

#ifdef _WIN32
void avviaScambioWindows(const QString& cartella, const QString& stagingFolder)
{
    const QString programFile = QCoreApplication::applicationFilePath();
    const QString programFolder = QFileInfo(programFile).absolutePath();
    const QString batch = cartella + QStringLiteral("/vel_update.bat");
    const QString launcher = cartella + QStringLiteral("/vel_update.vbs");
    velplat::writeFileAtomically(batch, testoScriptScambio(QCoreApplication::applicationPid(), stagingFolder,
                                                           programFolder, programFile));
    velplat::writeFileAtomically(launcher, testoLanciatoreScambio(batch));
    // The system's own wscript.exe, never one found through the search path.
    const QString systemRoot = qEnvironmentVariable("SystemRoot", QStringLiteral("C:\\Windows"));
    const QString wscript = QDir::toNativeSeparators(systemRoot + QStringLiteral("/System32/wscript.exe"));
    if (!QProcess::startDetached(wscript, {QDir::toNativeSeparators(launcher)}))
        throw ScambioError("cannot start wscript.exe");
}
#endif

} // namespace vl
