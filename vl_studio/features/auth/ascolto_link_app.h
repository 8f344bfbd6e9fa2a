#pragma once
// Hands every address opened with the program's scheme to the Google sign-in return listener:
// the one the program was launched with (asked once) and each one a later start hands over.
// Addresses never reach a log line here (they may carry one-time codes).
//
//   vl::ascoltaLinkApp(engine->messenger());   // once, at start-up

namespace quadro {
class BinaryMessenger;
}

namespace vl::auth {

void ascoltaLinkApp(quadro::BinaryMessenger* messenger);
// Stops listening (shutdown).
void smettiDiAscoltareLinkApp();

} // namespace vl::auth
