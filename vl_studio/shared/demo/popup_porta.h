#pragma once
// The door pop-up: the invitation to leave the demo for one's own studio, shown when the demo
// meets a request it cannot imitate (`ai`, `fuori`) or the visitor's first change
// (`primoCambio`, the softer "only a demo" variant).
//
//   if (co_await vl::mostraPopupPorta(this, vl::PortaProva::fuori))
//       ... leave the demo toward the registration ...

#include "vl_studio/core/demo/modalita_prova.h"

#include <qcoro/qcorotask.h>

class QWidget;

namespace vl {

// The texts (keys) of a door's pop-up, and what its main button answers.
struct TestiPorta {
    const char* titolo;
    const char* testo;
    const char* principale;
    const char* altro;
    bool principaleEsce; // the main button means "create my studio"
};

TestiPorta testiPorta(PortaProva porta);

// True only when the visitor chose to create their own studio; any other close is false.
QCoro::Task<bool> mostraPopupPorta(QWidget* context, PortaProva porta);

} // namespace vl
