#include "vl_studio/core/diagnostics/diagnostics_report.h"

#include "vl_studio/core/diagnostics/diagnostics_log.h"

#include <QCoreApplication>

#include <utility>

namespace vl {

namespace {

QString isoUtc(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

} // namespace

QCoro::Task<QString> diagnosticsAppVersion(VersioneConMotore versioneConMotore)
{
    const QString version = QCoreApplication::applicationVersion().trimmed();
    if (version.isEmpty())
        co_return QStringLiteral("?");
    if (!versioneConMotore)
        co_return version;
    co_return versioneConMotore(version);
}

QString diagnosticsPlatformLabel()
{
#ifdef _WIN32
    return QStringLiteral("windows");
#else
    return QStringLiteral("linux");
#endif
}

QString buildDiagnosticsReport(const QString& appVersion, const QList<DiagnosticEntry>& entries,
                               const QDateTime& generatedAt, const QString& platformLabel)
{
    QString report;
    const auto line = [&report](const QString& text) { report += text + QLatin1Char('\n'); };
    line(QStringLiteral("Velarion Studio — diagnostica locale"));
    line(QStringLiteral("app=") + appVersion);
    line(QStringLiteral("piattaforma=") + platformLabel);
    line(QStringLiteral("generato=") + isoUtc(generatedAt));
    line(QStringLiteral("voci=%1/%2").arg(entries.size()).arg(DiagnosticsLog::maxEntries));
    for (const DiagnosticEntry& entry : entries) {
        line(QString());
        line(QLatin1Char('[') + entry.code() + QStringLiteral("] ") + isoUtc(entry.ts()));
        line(QStringLiteral("area=") + entry.area());
        line(QStringLiteral("tipo=") + entry.kind());
        line(QStringLiteral("messaggio=") + entry.msg());
        if (entry.trace() && !entry.trace()->isEmpty())
            line(QStringLiteral("traccia=") + *entry.trace());
    }
    return report;
}

QCoro::Task<> accendiCrashNativi()
{
    co_return;
}

} // namespace vl
