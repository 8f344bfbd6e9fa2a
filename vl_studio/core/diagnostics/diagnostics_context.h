#pragma once
// Where the user is and which server call failed last: read when an error is recorded.
// UI thread only.

#include <QDateTime>
#include <QString>

#include <optional>

namespace vl {

class DiagnosticsArea {
public:
    // The area of the screen the user is on; "app" until the router remembers a location.
    static QString current();
    // The router calls this for every location it evaluates.
    static void remember(const QString& locationPath);
};

class DiagnosticsServerTrace {
public:
    // The HTTP client hands over the "X-Vel-Traccia" header of each failed response. Only an
    // id of 1 to 64 letters, digits, "_" or "-" (after trimming) replaces the kept one.
    static void remember(const std::optional<QString>& traceId,
                         const QDateTime& seenAt = QDateTime::currentDateTimeUtc());
    // The kept id while it was seen at most 120 seconds before `now`.
    static std::optional<QString> current(const QDateTime& now = QDateTime::currentDateTimeUtc());
    // Forgets the kept id (tests).
    static void reset();
};

} // namespace vl
