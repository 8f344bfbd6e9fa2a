#pragma once
// A JSON value as text, as Drive's answers are read: strings as they are, anything else dumped.

#include <QString>

#include <nlohmann/json.hpp>

namespace vl {

// Named apart from the demo reader vl::testoDi, which returns std::optional<QString>: one name
// with two return types would let the linker keep either body for both callers.
inline QString testoDrive(const nlohmann::ordered_json& valore)
{
    if (valore.is_string())
        return QString::fromStdString(valore.get<std::string>());
    return QString::fromStdString(valore.dump());
}

} // namespace vl
