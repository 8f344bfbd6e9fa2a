#include "vl_studio/core/diagnostics/diagnostics_capture.h"

#include "vl_studio/core/diagnostics/diagnostics_context.h"
#include "vl_studio/core/diagnostics/diagnostics_log.h"

#include "platform/async/exception_text.h"
#include "platform/async/zone_handler.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>
#include <QRegularExpression>
#include <QThread>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace vl {

namespace {

constexpr int kMaxLocations = 3;

bool g_installed = false;
bool g_recording = false;

UncaughtErrorTelemetry& telemetry()
{
    static UncaughtErrorTelemetry hook;
    return hook;
}

QString demangled(const std::type_info* type)
{
    if (!type)
        return {};
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                std::free);
    QString text = status == 0 && name ? QString::fromUtf8(name.get()) : QString::fromUtf8(type->name());
    return text.replace(QStringLiteral("::"), QStringLiteral("."));
}

// Our own packages: the studio application and the vel_* ones. The platform layer, Qt and the
// rest are skipped.
bool isOwnPath(const QString& directory)
{
    const QStringList parts = directory.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == QLatin1String("vl_studio") || part.startsWith(QLatin1String("vel_")))
            return true;
    }
    return false;
}

// "…/vl_studio/core/errors/errore_leggibile.cpp:57" gives "errore.leggibile.cpp:57".
std::optional<QString> ownLocation(const QString& line)
{
    static const QRegularExpression fileLine(
        QStringLiteral("((?:[^\\s:()]*/)?)([^/\\s:()]+\\.[A-Za-z0-9]+):([0-9]+)"));
    QRegularExpressionMatchIterator it = fileLine.globalMatch(line);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (!isOwnPath(match.captured(1)))
            continue;
        QString file = match.captured(2);
        file.replace(QLatin1Char('_'), QLatin1Char('.'));
        return file + QLatin1Char(':') + match.captured(3);
    }
    return std::nullopt;
}

// The shared end of both kinds of record.
void record(const QString& kind, const QString& message, DiagnosticsLog& log) noexcept
{
    if (g_recording)
        return;
    g_recording = true;
    try {
        const DiagnosticEntry entry =
            log.record(DiagnosticsArea::current(), kind, message, DiagnosticsServerTrace::current());
        const UncaughtErrorTelemetry hook = telemetry();
        if (hook)
            hook(entry);
    } catch (...) {
        // A failing step ends this record quietly: reporting it would record again.
    }
    g_recording = false;
}

void onZoneError(std::exception_ptr error)
{
    // The ring lives on the UI thread; a task finishing elsewhere hands its error over.
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        QMetaObject::invokeMethod(app, [error]() { recordZoneError(error); }, Qt::QueuedConnection);
        return;
    }
    recordZoneError(error);
}

} // namespace

void installDiagnosticsCapture()
{
    if (g_installed)
        return;
    g_installed = true;
    velplat::setZoneHandler(&onZoneError);
}

bool diagnosticsCaptureInstalled()
{
    return g_installed;
}

void reportQuadroError(const QuadroErrorDetails& details) noexcept
{
    if (g_installed) {
        recordQuadroError(details);
        return;
    }
    try {
        qWarning().noquote() << "[quadro]" << details.context << errorTypeName(details.exception)
                             << velplat::exceptionText(details.exception);
    } catch (...) {
    }
}

void recordQuadroError(const QuadroErrorDetails& details) noexcept
{
    try {
        const QString kind = errorTypeName(details.exception);
        const QString message =
            withErrorPlace(velplat::exceptionText(details.exception), details.context, details.stack);
        record(kind, message, DiagnosticsLog::instance());
    } catch (...) {
    }
}

void recordZoneError(const std::exception_ptr& error, const QString& stack, DiagnosticsLog& log) noexcept
{
    try {
        record(errorTypeName(error), withErrorPlace(velplat::exceptionText(error), {}, stack), log);
    } catch (...) {
    }
}

void recordZoneError(const std::exception_ptr& error, const QString& stack) noexcept
{
    recordZoneError(error, stack, DiagnosticsLog::instance());
}

void setUncaughtErrorTelemetry(UncaughtErrorTelemetry hook)
{
    telemetry() = std::move(hook);
}

QString errorTypeName(const std::exception_ptr& error)
{
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return demangled(&typeid(e));
    } catch (...) {
        return demangled(abi::__cxa_current_exception_type());
    }
}

QString withErrorPlace(const QString& message, const QString& context, const QString& stack)
{
    QStringList parts;
    static const QRegularExpression building(QStringLiteral("building ([A-Za-z_][A-Za-z0-9_]*)"));
    const QRegularExpressionMatch view = building.match(context);
    if (view.hasMatch())
        parts.append(view.captured(1).replace(QLatin1Char('_'), QLatin1Char('.')));

    QString previous;
    int locations = 0;
    const QStringList lines = stack.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (locations == kMaxLocations)
            break;
        const std::optional<QString> location = ownLocation(line);
        if (!location || *location == previous)
            continue;
        parts.append(*location);
        previous = *location;
        ++locations;
    }
    if (parts.isEmpty())
        return message;
    return message + QStringLiteral(" @ ") + parts.join(QStringLiteral(" < "));
}

QString viewContext(const QObject* view)
{
    if (!view)
        return {};
    QString name = QString::fromLatin1(view->metaObject()->className());
    // The view's own name, without its namespace.
    const qsizetype colon = name.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0)
        name = name.mid(colon + 1);
    return QStringLiteral("building ") + name;
}

} // namespace vl
