#pragma once
// The one place where data goes into a request path: every segment is percent-encoded, so an
// id can never add a segment, a query or a fragment, nor climb with "..".
//
//   client.post(vl::apiPath({"bookings", bookingId, "confirm-payment"}), body);
//   // "/bookings/a%2Fb/confirm-payment" for the id "a/b"

#include <QString>

#include <initializer_list>
#include <stdexcept>

namespace vl {

// A segment that cannot be made safe: empty (after trimming), "." or "..".
class ApiPathError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// "/" followed by the encoded segments joined by "/". Throws ApiPathError.
QString apiPath(std::initializer_list<QString> segments);

// One encoded segment. Throws ApiPathError.
QString apiSegment(const QString& segment);

// A text as one query component (every reserved character encoded, "+" included).
QString apiQueryComponent(const QString& value);

} // namespace vl
