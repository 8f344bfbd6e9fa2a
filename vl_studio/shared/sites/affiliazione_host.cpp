#include "vl_studio/shared/sites/affiliazione_host.h"

#include <optional>

namespace vl {

namespace {

// The text of a member; absent when the member is missing or null. Numbers (ids) read as text.
std::optional<QString> testo(const nlohmann::ordered_json& record, const char* key)
{
    if (!record.is_object())
        return std::nullopt;
    const auto it = record.find(key);
    if (it == record.end() || it->is_null())
        return std::nullopt;
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

} // namespace

QString affiliationHostDisplayName(const nlohmann::ordered_json& record)
{
    std::optional<QString> label = testo(record, "host_sede_label");
    std::optional<QString> name = testo(record, "host_studio_name");
    const std::optional<QString> id = testo(record, "host_studio_id");
    if (label)
        label = label->trimmed();
    if (name)
        name = name->trimmed();
    const auto multi = record.is_object() ? record.find("host_multi_sede") : record.end();
    const bool multiSede = multi != record.end() && multi->is_boolean() && multi->get<bool>();
    if (!multiSede || !label || label->isEmpty())
        return name ? *name : id.value_or(QString());
    if (name && !name->isEmpty() && *name != *label)
        return *name + QStringLiteral(" · ") + *label;
    return *label;
}

} // namespace vl
