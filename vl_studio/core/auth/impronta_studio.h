#pragma once
// The studio's one biometric confirmation controller and the call every sensitive action makes
// before it runs (password change, device authorisation and revocation, deleting a conversation
// with its client, the school diploma's actions).
//
//   if (!co_await vl::chiediImprontaStudio(S::current().t(QStringLiteral("password.cambia"))))
//       co_return; // dropped
//
// Where no biometric check can run (always on Linux), the action is confirmed explicitly by
// the dialog installed with setConfermaEsplicitaStudio, which names the action (the lock
// wrapper installs it, features/auth/conferma_azione_studio.h); until then sensitive actions
// are refused rather than let through.

#include "vel_impronta/lock/facolta_biometrica.h"
#include "vel_impronta/lock/impronta_controller.h"
#include "vel_impronta/lock/testi_impronta.h"

#include <memory>

namespace vl {

// Created on first use, lives for the whole run; preferences from DevicePreferences.
velimp::ImprontaController& improntaStudio();
// The device's facility (the engine's channel at start-up); without one the device counts as
// unsupported.
void setFacoltaBiometricaStudio(std::shared_ptr<velimp::FacoltaBiometrica> facolta);
// The explicit confirmation of a named action (the component kit's dialog).
void setConfermaEsplicitaStudio(velimp::ImprontaController::ConfermaEsplicita conferma);

velimp::TestiImpronta testiImprontaStudio();

// `azione` names the action for the explicit confirmation; `controller` defaults to
// improntaStudio(). False drops the action.
QCoro::Task<bool> chiediImprontaStudio(QString azione, velimp::ImprontaController* controller = nullptr);

} // namespace vl
