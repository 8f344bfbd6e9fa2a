#pragma once
// How the canvas API reads an answer of the guarded HTTP client: the body as JSON, and the
// failure thrown for a status outside 200-299 (the request's headers stay out of it: they
// carry the credential).

#include "platform/http/http_failure.h"

#include "platform/http/http_types.h"

#include <nlohmann/json.hpp>

namespace velui {

// JSON when the body parses as JSON, a JSON string for other text, null when empty.
nlohmann::ordered_json canvasBodyJson(const QByteArray& body);

bool canvasStatusOk(int status);

// The failure for an answer whose status is outside 200-299.
vl::HttpFailure canvasStatusFailure(const velplat::HttpRequest& request, const velplat::HttpResponse& answer);

} // namespace velui
