#pragma once
// The blocking window that asks the user to update the application, shown when the back end
// refused a request because this version is too old.

#include <QString>

#include <qcoro/qcorotask.h>

class QWidget;

namespace vl {

class ServizioAggiornamenti;

// Completes when the window has closed. `versioneMinima` (empty when the back end named none)
// is shown in the body. The one button refreshes the update state of `service` (the installed
// service by default; none: it only closes) so the banner offers the newest release, then
// closes. No click outside nor Escape closes it.
QCoro::Task<> mostraAggiornaApp(QWidget* context, QString versioneMinima);
QCoro::Task<> mostraAggiornaApp(QWidget* context, QString versioneMinima, ServizioAggiornamenti* service);

} // namespace vl
