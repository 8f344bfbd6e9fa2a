#include "vl_studio/core/diagnostics/diagnostic_entry.h"

#include <utility>

namespace vl {

namespace {

QString textOf(const nlohmann::ordered_json& json, const char* name)
{
    const auto it = json.find(name);
    if (it == json.end() || !it->is_string())
        return {};
    return QString::fromStdString(it->get<std::string>());
}

} // namespace

DiagnosticEntry::DiagnosticEntry(QDateTime ts, QString area, QString kind, QString msg, QString code,
                                 std::optional<QString> trace)
    : m_ts(ts.toUTC())
    , m_area(std::move(area))
    , m_kind(std::move(kind))
    , m_msg(std::move(msg))
    , m_code(std::move(code))
    , m_trace(std::move(trace))
{
}

nlohmann::ordered_json DiagnosticEntry::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["ts"] = m_ts.toString(Qt::ISODateWithMs).toStdString();
    json["area"] = m_area.toStdString();
    json["kind"] = m_kind.toStdString();
    json["msg"] = m_msg.toStdString();
    json["code"] = m_code.toStdString();
    if (m_trace)
        json["trace"] = m_trace->toStdString();
    return json;
}

std::optional<DiagnosticEntry> DiagnosticEntry::fromJson(const nlohmann::ordered_json& json)
{
    if (!json.is_object())
        return std::nullopt;
    const QString tsText = textOf(json, "ts");
    const QString code = textOf(json, "code");
    if (tsText.isEmpty() || code.isEmpty())
        return std::nullopt;
    QDateTime ts = QDateTime::fromString(tsText, Qt::ISODateWithMs);
    if (!ts.isValid())
        ts = QDateTime::fromString(tsText, Qt::ISODate);
    if (!ts.isValid())
        return std::nullopt;
    const QString trace = textOf(json, "trace");
    return DiagnosticEntry(ts, textOf(json, "area"), textOf(json, "kind"), textOf(json, "msg"), code,
                           trace.isEmpty() ? std::nullopt : std::optional<QString>(trace));
}

} // namespace vl
