#pragma once
// The remembered accounts of the sign-in screen as the studio runs them: the application's
// quick-login service and biometric controller, the texts of the current language, and the
// kit's error notice.
//
//   QWidget* elenco = vl::accountRicordatiStudio(container, accedi);

#include "vel_impronta/account/testi_account_ricordati.h"

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <functional>

class QWidget;

namespace velplat {
class ProviderContainer;
}

namespace velimp {
class ImprontaController;
}

namespace vl::auth {

// The texts of the list ("impronta.account_*", "impronta.tipo_*", "impronta.motivo_account",
// "impronta.entra_*").
velimp::TestiAccountRicordati testiAccountRicordatiStudio();

// `accedi` turns a quick sign-in's answer into a session; `controller` defaults to the one of
// improntaAccessoControllerProvider.
QWidget* accountRicordatiStudio(velplat::ProviderContainer& container,
                                std::function<QCoro::Task<bool>(nlohmann::ordered_json)> accedi,
                                velimp::ImprontaController* controller = nullptr);

} // namespace vl::auth
