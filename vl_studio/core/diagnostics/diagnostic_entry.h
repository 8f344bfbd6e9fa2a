#pragma once
// One entry of the diagnostics ring, already sanitised, and its stored JSON form.

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace vl {

class DiagnosticEntry {
public:
    DiagnosticEntry(QDateTime ts, QString area, QString kind, QString msg, QString code,
                    std::optional<QString> trace = std::nullopt);

    // Held in UTC.
    const QDateTime& ts() const { return m_ts; }
    const QString& area() const { return m_area; }
    const QString& kind() const { return m_kind; }
    const QString& msg() const { return m_msg; }
    // What the user reads out to support ("VL-XXXX-XXXX").
    const QString& code() const { return m_code; }
    // The server's trace id of a recent failed call.
    const std::optional<QString>& trace() const { return m_trace; }

    // {"ts", "area", "kind", "msg", "code"} and "trace" only when there is one.
    nlohmann::ordered_json toJson() const;
    // Nothing when "ts" is not a date and time or "code" is missing or empty.
    static std::optional<DiagnosticEntry> fromJson(const nlohmann::ordered_json& json);

    bool operator==(const DiagnosticEntry& other) const = default;

private:
    QDateTime m_ts;
    QString m_area;
    QString m_kind;
    QString m_msg;
    QString m_code;
    std::optional<QString> m_trace;
};

} // namespace vl
