#pragma once
// Small readers and writers shared by the JSON forms of the design records.
//
// Two reading styles exist, as the stored forms differ: the strict readers throw
// RecordFormatError when a key holds a value of the wrong JSON type (absent or null takes the
// fallback), the tolerant helpers turn anything unexpected into "no value".

#include <QColor>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>

namespace veldc {

using Json = nlohmann::ordered_json;

// A stored design record holds a value of the wrong type; what() names the key.
class RecordFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string toStd(const QString& text);
QString fromStd(const std::string& text);

// Strict readers: absent or null gives the fallback, a value of another type throws.
double readReal(const Json& object, const char* key, double fallback);
bool readBool(const Json& object, const char* key, bool fallback);
QString readString(const Json& object, const char* key, const QString& fallback, int maxLength);
std::optional<QString> readOptionalString(const Json& object, const char* key, int maxLength);
std::optional<double> readOptionalReal(const Json& object, const char* key);
// The value under `key` when it is an array; absent or null gives nullptr; anything else throws.
const Json* readArray(const Json& object, const char* key);

// Tolerant: the number when `value` is a finite JSON number (integers count), else nothing.
std::optional<double> finiteNumber(const Json& value);
// Whether `value` is a JSON integer (a number with a fraction part, even 1.0, is not).
bool isJsonInteger(const Json& value);

// Clamps a finite value into [low, high]; NaN gives `low`.
double clampReal(double value, double low, double high);
// The integer part of `value` (toward zero), kept within [low, high]; NaN gives 0 clamped.
qint64 truncateToInt(double value, qint64 low, qint64 high);
// Nearest integer, halves away from zero.
qint64 roundHalfAway(double value);

// Colours as "#aarrggbb" (lower case). Reading: fewer than 7 characters or a text that does
// not parse gives opaque white; six digits after "#" are opaque.
QString colorToHex(const QColor& color);
QColor colorFromHex(const std::optional<QString>& text);

// Names that may end up in a file or asset name: letters, digits, ".", "_" and "-", starting
// with a letter or digit, at most 128 characters, never "..".
bool isSafeFileName(const QString& name);
// Identifiers taken from files (brush ids, group ids): printable ASCII without path
// separators, at most 256 characters.
bool isSafeIdentifier(const QString& id);

// The id of a stored record: a string that is a safe file name (ids end up in bundle file
// names). Absent, null, empty or unsafe gives none (the caller makes a fresh id); another
// JSON type throws.
std::optional<QString> readRecordId(const Json& object, const char* key);

} // namespace veldc
