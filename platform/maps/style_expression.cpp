#include "platform/maps/style_expression.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace velplat {

namespace {

using json = nlohmann::ordered_json;

bool isExpression(const json& value)
{
    return value.is_array() && !value.empty() && value[0].is_string();
}

bool isTrue(const json& value)
{
    return value.is_boolean() && value.get<bool>();
}

std::optional<double> numberOf(const json& value)
{
    if (value.is_number())
        return value.get<double>();
    return std::nullopt;
}

std::string textOf(const json& value)
{
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_boolean())
        return value.get<bool>() ? "true" : "false";
    if (value.is_number_integer() || value.is_number_unsigned())
        return value.dump();
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 1e15)
            return std::to_string(static_cast<long long>(number));
        return QString::number(number, 'g', 12).toStdString();
    }
    return std::string();
}

// The value a legacy filter names by key: a property, or the geometry type and id.
json legacyLookup(const std::string& key, const StyleContext& context)
{
    if (!context.feature)
        return nullptr;
    if (key == "$type")
        return geometryTypeName(context.feature->type);
    if (key == "$id")
        return context.feature->id ? json(*context.feature->id) : json(nullptr);
    const json* value = context.feature->property(key);
    return value ? *value : json(nullptr);
}

bool hasKey(const std::string& key, const StyleContext& context)
{
    if (!context.feature)
        return false;
    if (key == "$type")
        return true;
    if (key == "$id")
        return context.feature->id.has_value();
    return context.feature->property(key) != nullptr;
}

bool compare(const std::string& op, const json& a, const json& b)
{
    if (op == "==")
        return a == b;
    if (op == "!=")
        return a != b;
    int order = 0;
    if (a.is_number() && b.is_number()) {
        const double x = a.get<double>();
        const double y = b.get<double>();
        order = x < y ? -1 : (x > y ? 1 : 0);
    } else if (a.is_string() && b.is_string()) {
        order = a.get<std::string>().compare(b.get<std::string>());
    } else {
        return false;
    }
    if (op == "<")
        return order < 0;
    if (op == "<=")
        return order <= 0;
    if (op == ">")
        return order > 0;
    return order >= 0;
}

QString colorText(const QColor& color)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(color.redF() * 255, 0, 'f', 3)
        .arg(color.greenF() * 255, 0, 'f', 3)
        .arg(color.blueF() * 255, 0, 'f', 3)
        .arg(color.alphaF(), 0, 'f', 4);
}

// Between two evaluated outputs: numbers, colours and arrays of numbers blend; anything
// else keeps the lower one.
json blend(const json& a, const json& b, double t)
{
    if (a.is_number() && b.is_number())
        return a.get<double>() + (b.get<double>() - a.get<double>()) * t;
    if (a.is_string() && b.is_string()) {
        const auto from = parseStyleColor(QString::fromStdString(a.get<std::string>()));
        const auto to = parseStyleColor(QString::fromStdString(b.get<std::string>()));
        if (from && to) {
            QColor mixed;
            mixed.setRgbF(from->redF() + (to->redF() - from->redF()) * t,
                          from->greenF() + (to->greenF() - from->greenF()) * t,
                          from->blueF() + (to->blueF() - from->blueF()) * t,
                          from->alphaF() + (to->alphaF() - from->alphaF()) * t);
            return colorText(mixed).toStdString();
        }
    }
    if (a.is_array() && b.is_array() && a.size() == b.size()) {
        json out = json::array();
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!a[i].is_number() || !b[i].is_number())
                return a;
            out.push_back(a[i].get<double>() + (b[i].get<double>() - a[i].get<double>()) * t);
        }
        return out;
    }
    return a;
}

struct Stop {
    double at;
    const json* output;
};

json interpolate(double input, const std::vector<Stop>& stops, double base, const StyleContext& context)
{
    if (stops.empty())
        return nullptr;
    if (input <= stops.front().at)
        return evaluateStyleValue(*stops.front().output, context);
    if (input >= stops.back().at)
        return evaluateStyleValue(*stops.back().output, context);
    std::size_t i = 0;
    while (i + 1 < stops.size() && stops[i + 1].at <= input)
        ++i;
    const double span = stops[i + 1].at - stops[i].at;
    const double progress = input - stops[i].at;
    double t = 0;
    if (span > 0)
        t = base == 1.0 ? progress / span : (std::pow(base, progress) - 1) / (std::pow(base, span) - 1);
    return blend(evaluateStyleValue(*stops[i].output, context), evaluateStyleValue(*stops[i + 1].output, context), t);
}

json stepped(double input, const std::vector<Stop>& stops, const StyleContext& context)
{
    if (stops.empty())
        return nullptr;
    const json* chosen = stops.front().output;
    for (const Stop& stop : stops) {
        if (input >= stop.at)
            chosen = stop.output;
    }
    return evaluateStyleValue(*chosen, context);
}

// {"stops": [[z, v], ...], "base": b} and the property forms of older styles.
json legacyFunction(const json& function, const StyleContext& context)
{
    const json& rawStops = function["stops"];
    if (!rawStops.is_array())
        return nullptr;
    std::vector<std::pair<json, const json*>> pairs;
    for (const json& stop : rawStops) {
        if (stop.is_array() && stop.size() == 2)
            pairs.emplace_back(stop[0], &stop[1]);
    }
    const std::string type = function.value("type", std::string());
    const json input = function.contains("property") && function["property"].is_string()
                           ? legacyLookup(function["property"].get<std::string>(), context)
                           : json(context.zoom);
    if (type == "categorical") {
        for (const auto& [key, output] : pairs) {
            if (key == input)
                return *output;
        }
        return function.contains("default") ? function["default"] : json(nullptr);
    }
    const auto number = numberOf(input);
    if (!number)
        return function.contains("default") ? function["default"] : json(nullptr);
    std::vector<Stop> stops;
    for (const auto& [key, output] : pairs) {
        if (const auto at = numberOf(key))
            stops.push_back({*at, output});
    }
    if (type == "interval")
        return stepped(*number, stops, context);
    const double base = function.contains("base") && function["base"].is_number() ? function["base"].get<double>() : 1.0;
    return interpolate(*number, stops, base, context);
}

json evaluateExpression(const json& e, const StyleContext& context)
{
    const std::string op = e[0].get<std::string>();
    const std::size_t n = e.size();
    const auto arg = [&](std::size_t i) { return i < n ? evaluateStyleValue(e[i], context) : json(nullptr); };

    if (op == "literal")
        return n > 1 ? e[1] : json(nullptr);
    if (op == "get") {
        const json key = arg(1);
        if (!key.is_string() || !context.feature || n > 2)
            return nullptr;
        const json* value = context.feature->property(key.get<std::string>());
        return value ? *value : json(nullptr);
    }
    if (op == "has" || op == "!has") {
        const json key = n > 1 && e[1].is_string() ? e[1] : arg(1);
        const bool has = key.is_string() && hasKey(key.get<std::string>(), context);
        return op == "has" ? has : !has;
    }
    if (op == "zoom")
        return context.zoom;
    if (op == "geometry-type")
        return context.feature ? json(geometryTypeName(context.feature->type)) : json(nullptr);
    if (op == "id")
        return context.feature && context.feature->id ? json(*context.feature->id) : json(nullptr);
    if (op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=") {
        if (n < 3)
            return nullptr;
        // The legacy form names a key where the expression form has an expression.
        if (e[1].is_string())
            return compare(op, legacyLookup(e[1].get<std::string>(), context), e[2]);
        return compare(op, arg(1), arg(2));
    }
    if (op == "all") {
        for (std::size_t i = 1; i < n; ++i) {
            if (!isTrue(arg(i)))
                return false;
        }
        return true;
    }
    if (op == "any" || op == "none") {
        bool any = false;
        for (std::size_t i = 1; i < n && !any; ++i)
            any = isTrue(arg(i));
        return op == "any" ? any : !any;
    }
    if (op == "!")
        return !isTrue(arg(1));
    if (op == "in" || op == "!in") {
        if (n < 2)
            return nullptr;
        bool found = false;
        if (e[1].is_string()) {
            const json value = legacyLookup(e[1].get<std::string>(), context);
            for (std::size_t i = 2; i < n && !found; ++i)
                found = e[i] == value;
        } else {
            const json needle = arg(1);
            const json haystack = arg(2);
            if (haystack.is_array())
                found = std::find(haystack.begin(), haystack.end(), needle) != haystack.end();
            else if (haystack.is_string() && needle.is_string())
                found = haystack.get<std::string>().find(needle.get<std::string>()) != std::string::npos;
        }
        return op == "in" ? found : !found;
    }
    if (op == "match") {
        if (n < 3)
            return nullptr;
        const json input = arg(1);
        std::size_t i = 2;
        for (; i + 1 < n; i += 2) {
            const json& label = e[i];
            const bool hit = label.is_array() ? std::find(label.begin(), label.end(), input) != label.end() : label == input;
            if (hit)
                return arg(i + 1);
        }
        return arg(n - 1);
    }
    if (op == "case") {
        std::size_t i = 1;
        for (; i + 1 < n; i += 2) {
            if (isTrue(arg(i)))
                return arg(i + 1);
        }
        return arg(n - 1);
    }
    if (op == "coalesce") {
        for (std::size_t i = 1; i < n; ++i) {
            json value = arg(i);
            if (!value.is_null())
                return value;
        }
        return nullptr;
    }
    if (op == "step") {
        const auto input = numberOf(arg(1));
        if (!input || n < 3)
            return nullptr;
        std::vector<Stop> stops{{-INFINITY, &e[2]}};
        for (std::size_t i = 3; i + 1 < n; i += 2) {
            if (const auto at = numberOf(e[i]))
                stops.push_back({*at, &e[i + 1]});
        }
        return stepped(*input, stops, context);
    }
    if (op == "interpolate") {
        const auto input = numberOf(arg(2));
        if (!input || n < 5 || !e[1].is_array() || e[1].empty())
            return nullptr;
        double base = 1.0;
        if (e[1][0] == "exponential" && e[1].size() > 1 && e[1][1].is_number())
            base = e[1][1].get<double>();
        std::vector<Stop> stops;
        for (std::size_t i = 3; i + 1 < n; i += 2) {
            if (const auto at = numberOf(e[i]))
                stops.push_back({*at, &e[i + 1]});
        }
        return interpolate(*input, stops, base, context);
    }
    if (op == "concat" || op == "format") {
        std::string joined;
        for (std::size_t i = 1; i < n; ++i) {
            if (!e[i].is_object())
                joined += textOf(arg(i));
        }
        return joined;
    }
    if (op == "to-string")
        return textOf(arg(1));
    if (op == "to-number") {
        const json value = arg(1);
        if (value.is_number())
            return value;
        bool ok = false;
        const double number = QString::fromStdString(textOf(value)).toDouble(&ok);
        return ok ? json(number) : (n > 2 ? arg(2) : json(0));
    }
    if (op == "downcase" || op == "upcase") {
        const QString text = QString::fromStdString(textOf(arg(1)));
        return (op == "downcase" ? text.toLower() : text.toUpper()).toStdString();
    }
    return nullptr;
}

double channel(const QString& text, double scale)
{
    if (text.endsWith(QLatin1Char('%')))
        return text.chopped(1).toDouble() / 100.0 * scale;
    return text.toDouble();
}

} // namespace

json evaluateStyleValue(const json& value, const StyleContext& context)
{
    if (value.is_object() && value.contains("stops"))
        return legacyFunction(value, context);
    if (isExpression(value))
        return evaluateExpression(value, context);
    return value;
}

bool filterMatches(const json& filter, const StyleContext& context)
{
    if (filter.is_null())
        return true;
    return isTrue(evaluateStyleValue(filter, context));
}

std::optional<QColor> parseStyleColor(const QString& raw)
{
    const QString text = raw.trimmed().toLower();
    if (text.startsWith(QLatin1Char('#'))) {
        const QString digits = text.mid(1);
        bool ok = false;
        const uint value = digits.toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        const auto twice = [](uint nibble) { return static_cast<int>(nibble * 17); };
        switch (digits.size()) {
        case 3: return QColor(twice(value >> 8 & 0xF), twice(value >> 4 & 0xF), twice(value & 0xF));
        case 4: return QColor(twice(value >> 12 & 0xF), twice(value >> 8 & 0xF), twice(value >> 4 & 0xF), twice(value & 0xF));
        case 6: return QColor(value >> 16 & 0xFF, value >> 8 & 0xFF, value & 0xFF);
        case 8: return QColor(value >> 24 & 0xFF, value >> 16 & 0xFF, value >> 8 & 0xFF, value & 0xFF);
        default: return std::nullopt;
        }
    }
    const qsizetype open = text.indexOf(QLatin1Char('('));
    if (open > 0 && text.endsWith(QLatin1Char(')'))) {
        const QString function = text.left(open).trimmed();
        static const QRegularExpression separators(QStringLiteral("[\\s,/]+"));
        const QStringList parts = text.mid(open + 1).chopped(1).split(separators, Qt::SkipEmptyParts);
        if (parts.size() != 3 && parts.size() != 4)
            return std::nullopt;
        const double alpha = parts.size() == 4 ? std::clamp(channel(parts[3], 1.0), 0.0, 1.0) : 1.0;
        QColor color;
        if (function == QLatin1String("rgb") || function == QLatin1String("rgba")) {
            color.setRgbF(std::clamp(channel(parts[0], 255) / 255, 0.0, 1.0), std::clamp(channel(parts[1], 255) / 255, 0.0, 1.0),
                          std::clamp(channel(parts[2], 255) / 255, 0.0, 1.0), alpha);
            return color;
        }
        if (function == QLatin1String("hsl") || function == QLatin1String("hsla")) {
            QString hueText = parts[0];
            hueText.remove(QStringLiteral("deg"));
            double hue = std::fmod(hueText.toDouble(), 360.0);
            if (hue < 0)
                hue += 360.0;
            color.setHslF(hue / 360.0, std::clamp(channel(parts[1], 1.0), 0.0, 1.0), std::clamp(channel(parts[2], 1.0), 0.0, 1.0), alpha);
            return color;
        }
        return std::nullopt;
    }
    const QColor named(text);
    if (named.isValid())
        return named;
    return std::nullopt;
}

QColor styleColor(const json& value, const StyleContext& context, const QColor& fallback)
{
    const json evaluated = evaluateStyleValue(value, context);
    if (evaluated.is_string()) {
        if (const auto color = parseStyleColor(QString::fromStdString(evaluated.get<std::string>())))
            return *color;
    }
    return fallback;
}

double styleNumber(const json& value, const StyleContext& context, double fallback)
{
    return numberOf(evaluateStyleValue(value, context)).value_or(fallback);
}

QString styleText(const json& value, const StyleContext& context)
{
    if (value.is_string()) {
        // "{name}" tokens of older styles.
        static const QRegularExpression token(QStringLiteral("\\{([^}]+)\\}"));
        QString text = QString::fromStdString(value.get<std::string>());
        QString out;
        qsizetype at = 0;
        for (auto it = token.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            out += text.mid(at, match.capturedStart() - at);
            out += QString::fromStdString(textOf(legacyLookup(match.captured(1).toStdString(), context)));
            at = match.capturedEnd();
        }
        out += text.mid(at);
        return out;
    }
    return QString::fromStdString(textOf(evaluateStyleValue(value, context)));
}

} // namespace velplat
