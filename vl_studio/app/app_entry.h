#pragma once
// Builds the application into the engine's root widget.

#include "platform/quadro/engine.h"

#include <string>
#include <vector>

namespace vl {

// The application ignores its arguments; the engine hands them over all the same.
void runApp(quadro::Engine* engine, const std::vector<std::string>& arguments);

} // namespace vl
