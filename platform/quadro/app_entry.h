#pragma once
// The exported entry of the application library.

#include "platform/quadro/engine.h"

#include <string>
#include <vector>

namespace quadro {

// The symbol the engine resolves when the project names no entry.
inline constexpr const char* kDefaultEntrypoint = "quadro_app_main";

// Runs once on the main thread when the engine starts; builds the application into the
// engine's root widget and returns (the start-up goes on asynchronously).
using AppEntryFunction = void (*)(Engine* engine, const std::vector<std::string>* arguments);

} // namespace quadro

#define QUADRO_APP_EXPORT extern "C" __attribute__((visibility("default")))
