#pragma once

#include <QString>

#include <exception>

namespace velplat {

// The message of a caught exception for a log line: what() for a std::exception, else a
// fixed phrase.
QString exceptionText(const std::exception_ptr& error);

} // namespace velplat
