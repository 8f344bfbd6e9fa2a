#pragma once
// Failures of the API client that are not HTTP failures: the answer came, but not in the
// shape the operation needs.

#include <stdexcept>

namespace vl {

// A successful answer whose body is not a JSON object.
class ApiTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A successful answer that lacks what the operation needs; what() is a short code such as
// "ws_ticket_missing".
class ApiStateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace vl
