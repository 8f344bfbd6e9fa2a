#pragma once
// The three dialogs of recovering the design library found under another storage namespace:
// the question, the outcome and the failure. Shown as canvas dialogs, worded by the editor's
// canvas texts ("migration.*").

#include "vel_canvas_ui/widgets/popup/canvas_recupero.h"

#include <qcoro/qcorotask.h>

#include <functional>

class QWidget;

namespace velui {

// True for "recover now", false for "later"; only the two buttons close it.
QCoro::Task<bool> chiediRecuperoLibreria(QWidget* context, CanvasRecuperoProposta proposta);

// Completes when the outcome has been closed.
QCoro::Task<> mostraEsitoRecupero(QWidget* context, CanvasRecuperoEsito esito);

// The text of `chiaveMessaggio`; with `riprova`, a retry button that closes the dialog and then
// calls it. Completes when the dialog has been closed.
QCoro::Task<> mostraErroreRecupero(QWidget* context, QString chiaveMessaggio, std::function<void()> riprova = {});

} // namespace velui
