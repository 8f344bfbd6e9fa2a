#pragma once
// A JSON value as text, as Drive's answers are read: strings as they are, anything else dumped.

#include <QString>

#include <nlohmann/json.hpp>

namespace vl {

inline QString testoDi(const nlohmann::ordered_json& valore)
{
    if (valore.is_string())
        return QString::fromStdString(valore.get<std::string>());
    return QString::fromStdString(valore.dump());
}

} // namespace vl
