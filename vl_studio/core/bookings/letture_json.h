#pragma once
// Lenient readings of back-end JSON values shared by the booking values of this folder.

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace vl::letture {

// The member `key` of an object; null when `map` is not an object or the member is absent or null.
const nlohmann::ordered_json* voce(const nlohmann::ordered_json& map, const char* key);
// The value as trimmed text (a string as it is, anything else in its JSON form); nothing when
// absent or empty.
std::optional<QString> testo(const nlohmann::ordered_json* value);
// A whole number: integers unchanged, other numbers rounded half away from zero, texts parsed
// after trimming; nothing otherwise.
std::optional<qint64> intero(const nlohmann::ordered_json* value);
// An amount in euros as cents: numbers, or texts with a decimal point or comma; nothing otherwise.
std::optional<qint64> centesimiDaEuro(const nlohmann::ordered_json* value);
// An ISO date-time (or date); nothing when it does not parse.
std::optional<QDateTime> dataOra(const QString& text);

} // namespace vl::letture
