#include "vl_studio/core/diagnostics/diagnostics_context.h"

#include "vl_studio/core/diagnostics/diagnostics_sanitizer.h"

#include <QRegularExpression>

namespace vl {

namespace {

constexpr qint64 kTraceLifetimeMs = 120 * 1000;

QString& currentArea()
{
    static QString area = QStringLiteral("app");
    return area;
}

struct KeptTrace {
    QString id;
    QDateTime seenAt;
};

std::optional<KeptTrace>& keptTrace()
{
    static std::optional<KeptTrace> trace;
    return trace;
}

} // namespace

QString DiagnosticsArea::current()
{
    return currentArea();
}

void DiagnosticsArea::remember(const QString& locationPath)
{
    currentArea() = normalizeDiagnosticArea(locationPath);
}

void DiagnosticsServerTrace::remember(const std::optional<QString>& traceId, const QDateTime& seenAt)
{
    if (!traceId)
        return;
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    const QString id = traceId->trimmed();
    if (!valid.match(id).hasMatch())
        return;
    keptTrace() = KeptTrace{id, seenAt};
}

std::optional<QString> DiagnosticsServerTrace::current(const QDateTime& now)
{
    const std::optional<KeptTrace>& kept = keptTrace();
    if (!kept || kept->seenAt.msecsTo(now) > kTraceLifetimeMs)
        return std::nullopt;
    return kept->id;
}

void DiagnosticsServerTrace::reset()
{
    keptTrace().reset();
}

} // namespace vl
