#pragma once
// The display name of the host studio in an affiliation record read from the back end.

#include <QString>

#include <nlohmann/json.hpp>

namespace vl {

// From "host_sede_label", "host_studio_name", "host_studio_id" and "host_multi_sede": the
// studio's name (else its id, else empty) unless the host runs several locations and names
// this one; then "name · label", or the label alone when the name is missing, empty or the same.
QString affiliationHostDisplayName(const nlohmann::ordered_json& record);

} // namespace vl
