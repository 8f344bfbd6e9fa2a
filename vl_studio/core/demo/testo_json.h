#pragma once
// Small readers shared by the demo's answers and memory: values of loosely typed JSON read the
// way the back end's own answers are read (text of a value, numbers from text, ISO times).

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace vl {

// The value as text: a string as it is, numbers and booleans written out, null as nothing.
std::optional<QString> testoDi(const nlohmann::ordered_json& valore);
// testoDi of `oggetto[chiave]`; nothing when `oggetto` is no object or lacks the key.
std::optional<QString> testoCampo(const nlohmann::ordered_json& oggetto, const char* chiave);
// A number, or the text of the value read as a number; nothing otherwise.
std::optional<double> numeroDi(const nlohmann::ordered_json& valore);
// An integer JSON number when the value is whole, else a real one.
nlohmann::ordered_json numeroJson(double valore);
// An ISO 8601 date or date-time ("2025-01-12", "2025-01-12T14:00:00Z", "2025-01-12 09:30",
// offsets with or without ":"); a time without zone keeps Qt::LocalTime, as written.
std::optional<QDateTime> istanteIso(const QString& testo);

} // namespace vl
