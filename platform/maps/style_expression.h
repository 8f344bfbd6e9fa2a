#pragma once
// The values of a GL-style document evaluated for one feature at one zoom: filters, paint and
// layout properties. The common subset of published styles is understood:
//   - legacy filters ["==", "class", "x"], ["in", "class", "a", "b"], ["has", "name"],
//     ["!in", ...], ["!has", ...], "$type" and "$id", and their expression forms
//     ["==", ["get", "class"], "x"], ["in", ["get", "class"], ["literal", [...]]];
//   - all, any, none, !, <, <=, >, >=, match, case, coalesce, step, interpolate (linear and
//     exponential), get, has, zoom, geometry-type, id, literal, concat, to-string, to-number,
//     downcase, upcase;
//   - legacy zoom functions {"base": 1.2, "stops": [[z, v], ...]} and property functions
//     {"property": "rank", "type": "categorical", "stops": [...]};
//   - colours as "#rgb", "#rrggbb", "#rrggbbaa", "rgb()", "rgba()", "hsl()", "hsla()" and names.
// An operator outside the subset evaluates to null, so its property takes its default and its
// filter lets nothing through. Pure; any thread.

#include "platform/maps/vector_tile.h"

#include <QColor>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace velplat {

struct StyleContext {
    // nullptr for values that do not depend on a feature (the background).
    const VectorFeature* feature = nullptr;
    double zoom = 0;
};

nlohmann::ordered_json evaluateStyleValue(const nlohmann::ordered_json& value, const StyleContext& context);

// A missing filter (null) lets everything through.
bool filterMatches(const nlohmann::ordered_json& filter, const StyleContext& context);

std::optional<QColor> parseStyleColor(const QString& text);

// Typed reads of an evaluated property; `fallback` when it is missing or of another kind.
QColor styleColor(const nlohmann::ordered_json& value, const StyleContext& context, const QColor& fallback);
double styleNumber(const nlohmann::ordered_json& value, const StyleContext& context, double fallback);
// A text field: an expression, or a string whose "{key}" tokens name feature properties.
QString styleText(const nlohmann::ordered_json& value, const StyleContext& context);

} // namespace velplat
