#pragma once
// What the session asks of the services that exist: the guided demo (its server sits first in
// the client's chain), the realtime socket, the client's too-old signal and failure reports,
// remote telemetry sending
// through the signed-in client, the private folder of opened files. Installed over
// authServiziProvider when the application's scope is made.

#include "vl_studio/core/auth/auth_servizi.h"

#include <functional>
#include <memory>

namespace velplat {
class ProviderContainer;
}

namespace vl {

class ServerDiProva;

// Turns the demo on in `lingua`: the canned answers of that language (from the assets folder of
// the text table) and a fresh in-memory studio in `server`, after emptying what an earlier demo
// left among the drawings (`radiceDisegni` gives the drawings' data folder; without one only the
// demo's preferences go); true when its terms were accepted once. A missing or unreadable answer
// file is logged and the demo opens on what the server already held.
QCoro::Task<bool> accendiProva(std::shared_ptr<ServerDiProva> server, QString lingua,
                               std::function<QString()> radiceDisegni = {});

// `contenitore` gives the application's scope (or null while there is none).
// `prova`, when given, is the demo server already placed in the client's chain.
AuthServizi serviziDellaSessione(std::function<velplat::ProviderContainer*()> contenitore,
                                 std::shared_ptr<ServerDiProva> prova = nullptr);

} // namespace vl
