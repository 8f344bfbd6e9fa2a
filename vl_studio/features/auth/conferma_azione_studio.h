#pragma once
// The explicit confirmation of a sensitive action, where no biometric check can run (the
// feature off or unsupported, as always on Linux): a question over the window naming the
// action, answered by the person. improntaStudio asks it through its ConfermaEsplicita seam.
//
//   vl::installaConfermaAzioneStudio(rootWidget);   // once the window exists

#include <QString>

#include <qcoro/qcorotask.h>

class QWidget;

namespace velimp {
class ImprontaController;
}

namespace vl::auth {

// True only when the person confirmed `azione` in the question shown over `contesto`'s window.
QCoro::Task<bool> confermaAzioneEsplicita(QWidget* contesto, QString azione);

// Makes `controller` (improntaStudio() when null) ask confermaAzioneEsplicita over `contesto`.
// Once `contesto` is gone, sensitive actions are refused again.
void installaConfermaAzioneStudio(QWidget* contesto, velimp::ImprontaController* controller = nullptr);

} // namespace vl::auth
