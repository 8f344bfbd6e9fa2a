#include "vl_studio/core/bookings/letture_json.h"

#include <cmath>
#include <limits>

namespace vl::letture {

namespace {

using Json = nlohmann::ordered_json;

// Doubles outside this range cannot become qint64.
constexpr double kLimite = 9.0e18;

std::optional<qint64> arrotonda(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= kLimite)
        return std::nullopt;
    return static_cast<qint64>(std::llround(value));
}

} // namespace

const Json* voce(const Json& map, const char* key)
{
    if (!map.is_object())
        return nullptr;
    const auto found = map.find(key);
    return found == map.end() || found->is_null() ? nullptr : &*found;
}

std::optional<QString> testo(const Json* value)
{
    if (!value || value->is_null())
        return std::nullopt;
    const QString text = value->is_string() ? QString::fromStdString(value->get<std::string>()).trimmed()
                                            : QString::fromStdString(value->dump()).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

std::optional<qint64> intero(const Json* value)
{
    if (!value || value->is_null())
        return std::nullopt;
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return static_cast<qint64>(number);
    }
    if (value->is_number_integer())
        return value->get<std::int64_t>();
    if (value->is_number_float())
        return arrotonda(value->get<double>());
    bool ok = false;
    const qint64 parsed = testo(value).value_or(QString()).toLongLong(&ok);
    return ok ? std::optional(parsed) : std::nullopt;
}

std::optional<qint64> centesimiDaEuro(const Json* value)
{
    if (!value || value->is_null())
        return std::nullopt;
    if (value->is_number())
        return arrotonda(value->get<double>() * 100.0);
    if (!value->is_string())
        return std::nullopt;
    bool ok = false;
    const double euro = QString::fromStdString(value->get<std::string>()).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? arrotonda(euro * 100.0) : std::nullopt;
}

std::optional<QDateTime> dataOra(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    QDateTime parsed = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(trimmed, Qt::ISODate);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed;
}

} // namespace vl::letture
