#include "platform/system_settings/system_settings.h"

#include <QDebug>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <qcoro/qcoroprocess.h>

#include <vector>

#ifdef _WIN32
#include <QSettings>
#include <windows.h>
#endif

namespace velplat {

namespace {

// The printed answer of `gsettings get <schema> <key>`, or empty when it did not answer in time.
QCoro::Task<QString> gsettingsGet(QString program, QString key, std::chrono::milliseconds timeout)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    auto awaitable = qCoro(process);
    // Arguments are built before the co_await: GCC 12 mishandles some temporaries inside it.
    QStringList arguments{QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"), key};
    const bool started = co_await awaitable.start(program, arguments, QIODevice::ReadOnly, timeout);
    if (!started)
        co_return QString();
    const bool finished = co_await awaitable.waitForFinished(timeout);
    if (!finished) {
        qInfo().noquote() << "[impostazioni-sistema] gsettings non ha risposto in tempo:" << key;
        process.kill();
        process.waitForFinished(100);
        co_return QString();
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        co_return QString();
    co_return QString::fromUtf8(process.readAllStandardOutput());
}

SettingsAnswer readKdeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Configuration files are small; a bound keeps a strange one from being read whole.
    return parseKdeConfig(QString::fromUtf8(file.read(1024 * 1024)));
}

#ifdef _WIN32
SettingsAnswer readWindows()
{
    SettingsAnswer answer;
    BOOL animations = TRUE;
    if (SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &animations, 0))
        answer.reducedMotion = animations == FALSE;
    const QSettings accessibility(QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Accessibility"),
                                  QSettings::NativeFormat);
    answer.textScale = parseWindowsTextScaleFactor(accessibility.value(QStringLiteral("TextScaleFactor")));
    return answer;
}
#endif

} // namespace

SystemSettings::Sources SystemSettings::defaultSources()
{
    Sources sources;
#ifndef _WIN32
    sources.gsettingsProgram = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)) {
        sources.kdeConfigFiles.append(dir + QStringLiteral("/kdeglobals"));
        sources.kdeConfigFiles.append(dir + QStringLiteral("/kcmfonts"));
    }
#endif
    return sources;
}

QCoro::Task<SystemSettingsValues> SystemSettings::read(Sources sources)
{
    std::vector<SettingsAnswer> answers;
#ifdef _WIN32
    answers.push_back(readWindows());
#endif
    if (!sources.gsettingsProgram.isEmpty()) {
        const QString animations =
            co_await gsettingsGet(sources.gsettingsProgram, QStringLiteral("enable-animations"), sources.timeout);
        const QString scaling =
            co_await gsettingsGet(sources.gsettingsProgram, QStringLiteral("text-scaling-factor"), sources.timeout);
        answers.push_back(parseGnomeSettings(animations, scaling));
    }
    for (const QString& path : sources.kdeConfigFiles)
        answers.push_back(readKdeFile(path));
    const SystemSettingsValues values = combineAnswers(answers);
    qInfo().noquote() << QStringLiteral("[impostazioni-sistema] movimento ridotto=%1 scala testo=%2")
                             .arg(values.reducedMotion ? QStringLiteral("sì") : QStringLiteral("no"))
                             .arg(values.textScale);
    co_return values;
}

} // namespace velplat
