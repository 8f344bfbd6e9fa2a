#pragma once
// Which demo requests open a door instead of being imitated, and which writes the application
// makes by itself. Both take the route (the path after "/dash", no trailing "/", "/" when
// nothing is left), as the demo server normalises it.

#include "vl_studio/core/demo/modalita_prova.h"

#include <QString>

#include <optional>

namespace vl {

// None for GET and HEAD; the AI patterns are tried before the outside ones.
std::optional<PortaProva> portaDellaRotta(const QString& metodo, const QString& rotta);

// A write nobody decided (marking a conversation read): not counted as the visitor's change.
bool scritturaDaSola(const QString& rotta);

} // namespace vl
