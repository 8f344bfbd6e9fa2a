#pragma once
// The plain-text report of the diagnostics ring that the user copies from the settings and
// sends to support together with the code of the entry that concerns them.

#include "vl_studio/core/diagnostics/diagnostic_entry.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace vl {

// Adds the canvas engine's identifier to a version text when one is compiled in (the design
// editor's versioneConMotore); without it the version stays as it is.
using VersioneConMotore = std::function<QString(const QString& version)>;

// The program's "version+build" as the host set it from its version block; "?" when unknown.
QCoro::Task<QString> diagnosticsAppVersion(VersioneConMotore versioneConMotore = {});

// The operating system the report was made on.
QString diagnosticsPlatformLabel();

// Five header lines, then per entry an empty line and its code, time, area, kind, message and
// (when it has one) trace. Every line ends with a line feed; times are ISO 8601 in UTC.
QString buildDiagnosticsReport(const QString& appVersion, const QList<DiagnosticEntry>& entries,
                               const QDateTime& generatedAt, const QString& platformLabel);

// Native crash reports: this platform has none, so it completes at once.
QCoro::Task<> accendiCrashNativi();

} // namespace vl
