#pragma once

#include <QString>

#include <exception>

namespace velplat {

// The message of a caught exception for a log line: what() for a std::exception, else a
// fixed phrase.
QString exceptionText(const std::exception_ptr& error);

// The class name of a caught exception without its namespaces ("HttpFailure"), for telemetry
// codes; empty for a null pointer, "unknown" for a value that is not a std::exception.
QString exceptionTypeName(const std::exception_ptr& error);

} // namespace velplat
