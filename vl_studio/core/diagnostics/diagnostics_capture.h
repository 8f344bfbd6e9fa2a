#pragma once
// Errors nobody caught land in the diagnostics ring (with where they happened) instead of
// ending the program or vanishing.
//
// Two ways in, both switched on by installDiagnosticsCapture() at start-up:
// - asynchronous work: an exception escaping a task started with velplat::start() reaches the
//   zone handler, which this capture replaces with recordZoneError;
// - view work: Qt does not support exceptions escaping an event handler (they unwind through
//   the event loop and end the program), and the application object is not ours to subclass.
//   So our widgets run the bodies of their event handlers, refresh() and queued callbacks
//   through guardEvent(), which stops the exception there and reports it as a framework error:
//
//     void SideNav::paintEvent(QPaintEvent* event)
//     {
//         vl::guardEvent(this, [&] { paintItems(event); });
//     }
//
// UI thread only; recording never throws and never recurses.

#include "vl_studio/core/diagnostics/diagnostic_entry.h"

#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <utility>

namespace vl {

class DiagnosticsLog;

// What the framework knows of a failure in view work.
struct QuadroErrorDetails {
    std::exception_ptr exception;
    // What was going on, e.g. "building SideNav"; may be empty.
    QString context;
    // One frame per line, innermost first; may be empty.
    QString stack;
};

// The first call routes framework errors to recordQuadroError and escaped asynchronous errors
// to recordZoneError; later calls do nothing.
void installDiagnosticsCapture();
bool diagnosticsCaptureInstalled();

// The framework's error handler: before the capture is installed it only logs a "[quadro]"
// line; afterwards it records (and no longer logs).
void reportQuadroError(const QuadroErrorDetails& details) noexcept;

void recordQuadroError(const QuadroErrorDetails& details) noexcept;
void recordZoneError(const std::exception_ptr& error, const QString& stack, DiagnosticsLog& log) noexcept;
void recordZoneError(const std::exception_ptr& error, const QString& stack = {}) noexcept;

// Remote telemetry's hook for each recorded uncaught error; empty (the default) sends nothing.
using UncaughtErrorTelemetry = std::function<void(const DiagnosticEntry&)>;
void setUncaughtErrorTelemetry(UncaughtErrorTelemetry telemetry);

// The dynamic type of the thrown value, "::" written as "." ("vl.HttpFailure").
QString errorTypeName(const std::exception_ptr& error);

// `message` followed by " @ " and up to four parts joined with " < ": the view's name (from
// "building <Name>" in `context`, "_" as ".") and up to three source locations of our own
// packages (vl_studio, vel_*) from `stack`, as "file.name.cpp:line"; unchanged without any.
QString withErrorPlace(const QString& message, const QString& context, const QString& stack);

// The context guardEvent reports for `view`: "building " and its class name.
QString viewContext(const QObject* view);

// Runs `body`; an exception escaping it is reported as a framework error of `view` and stops
// here. Returns whether `body` ran to its end.
template<typename F>
bool guardEvent(const QObject* view, F&& body) noexcept
{
    try {
        std::forward<F>(body)();
        return true;
    } catch (...) {
        reportQuadroError(QuadroErrorDetails{std::current_exception(), viewContext(view), {}});
        return false;
    }
}

} // namespace vl
