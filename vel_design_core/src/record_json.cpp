#include "vel_design_core/src/record_json.h"

#include <QDebug>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace veldc {

namespace {

[[noreturn]] void typeError(const char* key, const char* expected)
{
    throw RecordFormatError(std::string("design record: \"") + key + "\" must be " + expected);
}

const Json* member(const Json& object, const char* key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

} // namespace

std::string toStd(const QString& text)
{
    return text.toStdString();
}

QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

double readReal(const Json& object, const char* key, double fallback)
{
    const Json* value = member(object, key);
    if (!value)
        return fallback;
    if (!value->is_number())
        typeError(key, "a number");
    const double number = value->get<double>();
    return std::isfinite(number) ? number : fallback;
}

std::optional<double> readOptionalReal(const Json& object, const char* key)
{
    const Json* value = member(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_number())
        typeError(key, "a number");
    const double number = value->get<double>();
    if (!std::isfinite(number))
        return std::nullopt;
    return number;
}

bool readBool(const Json& object, const char* key, bool fallback)
{
    const Json* value = member(object, key);
    if (!value)
        return fallback;
    if (!value->is_boolean())
        typeError(key, "true or false");
    return value->get<bool>();
}

QString readString(const Json& object, const char* key, const QString& fallback, int maxLength)
{
    const auto text = readOptionalString(object, key, maxLength);
    return text ? *text : fallback;
}

std::optional<QString> readOptionalString(const Json& object, const char* key, int maxLength)
{
    const Json* value = member(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        typeError(key, "a text");
    QString text = fromStd(value->get_ref<const std::string&>());
    if (text.size() > maxLength)
        text.truncate(maxLength);
    return text;
}

const Json* readArray(const Json& object, const char* key)
{
    const Json* value = member(object, key);
    if (value && !value->is_array())
        typeError(key, "a list");
    return value;
}

std::optional<double> finiteNumber(const Json& value)
{
    if (!value.is_number())
        return std::nullopt;
    const double number = value.get<double>();
    if (!std::isfinite(number))
        return std::nullopt;
    return number;
}

bool isJsonInteger(const Json& value)
{
    return value.is_number_integer();
}

double clampReal(double value, double low, double high)
{
    if (std::isnan(value))
        return low;
    return std::clamp(value, low, high);
}

qint64 truncateToInt(double value, qint64 low, qint64 high)
{
    if (std::isnan(value))
        return std::clamp<qint64>(0, low, high);
    const double clamped = std::clamp(std::trunc(value), static_cast<double>(low), static_cast<double>(high));
    return static_cast<qint64>(clamped);
}

qint64 roundHalfAway(double value)
{
    // std::round rounds halves away from zero; the bounds keep the cast defined.
    constexpr double kLimit = 9.0e18;
    return static_cast<qint64>(std::round(clampReal(value, -kLimit, kLimit)));
}

QString colorToHex(const QColor& color)
{
    const QRgb argb = color.rgba();
    return QStringLiteral("#%1").arg(static_cast<quint32>(argb), 8, 16, QLatin1Char('0'));
}

QColor colorFromHex(const std::optional<QString>& text)
{
    const QColor white(255, 255, 255, 255);
    if (!text || text->size() < 7)
        return white;
    QString digits = *text;
    if (digits.startsWith(QLatin1Char('#')))
        digits.remove(0, 1);
    if (digits.size() == 6)
        digits.prepend(QStringLiteral("FF"));
    if (digits.size() > 16)
        return white;
    bool ok = false;
    // Longer texts keep their low 32 bits, as the channel bits are taken from the value.
    const quint64 value = digits.toULongLong(&ok, 16);
    if (!ok)
        return white;
    return QColor::fromRgba(static_cast<QRgb>(value & 0xffffffffu));
}

bool isSafeFileName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]{0,127}$"));
    return pattern.match(name).hasMatch() && !name.contains(QStringLiteral(".."));
}

bool isSafeIdentifier(const QString& id)
{
    if (id.isEmpty() || id.size() > 256)
        return false;
    for (const QChar c : id) {
        const ushort u = c.unicode();
        if (u < 0x20 || u > 0x7e || u == '/' || u == '\\')
            return false;
    }
    return true;
}

std::optional<QString> readRecordId(const Json& object, const char* key)
{
    auto text = readOptionalString(object, key, 1024);
    if (!text || text->isEmpty())
        return std::nullopt;
    if (!isSafeFileName(*text)) {
        qWarning() << "[design_records] id non sicuro sostituito:" << text->left(40);
        return std::nullopt;
    }
    return text;
}

} // namespace veldc
