#pragma once
// Small fixtures every test program may use.

#include <QString>

#include <chrono>
#include <functional>

namespace veltest {

// Runs the event loop until `done` holds or `timeout` passes; returns whether it held.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(5));

// The folder of published test vectors (the shared folder beside the clone).
QString sharedDir();

} // namespace veltest
