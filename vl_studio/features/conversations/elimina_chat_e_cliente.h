#pragma once
// Erasing a client: the conversation and all the client's data on the server, then what this
// device still keeps of the client (opened envelope rows, cached media, the store's rows). It
// asks twice, a destructive confirmation and the studio's identity check; the server is asked
// first and the device forgets the client only after the server confirmed.
//
//   const bool eliminato = co_await eliminaChatECliente([p = QPointer(this)] { return p.data(); },
//                                                       container, clientId);

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

class QWidget;

namespace velimp {
class ImprontaController;
}

namespace velplat {
class ProviderContainer;
}

namespace vl::conversations {

// Answers the caller's context while its screen is shown, null afterwards; asked every time a
// dialog or a notice needs one.
using FornitoreContesto = std::function<QWidget*()>;

// True when the client was deleted on the server and forgotten here. `controller` stands in for
// the studio's identity controller (tests).
QCoro::Task<bool> eliminaChatECliente(FornitoreContesto contesto, velplat::ProviderContainer& container,
                                      QString clientId, velimp::ImprontaController* controller = nullptr);

} // namespace vl::conversations
