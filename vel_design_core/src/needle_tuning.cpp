#include "vel_design_core/src/needle_tuning.h"

#include <QLocale>

#include <cmath>

namespace veldc {

namespace {

const char* const kType = "vl_design_aghi_taratura";

struct Param {
    const char* key;
    bool isSwitch;
    double low;
    double high;
};

// Key order is the JSON order of the tuning.
const Param kParams[] = {
    {"hzScale", false, 0.15, 3.5},         {"spacingScale", false, 0.2, 3.0},
    {"spacingMinPx", false, 0.05, 5.0},    {"spacingMaxPxPen", false, 1.0, 64.0},
    {"spacingMaxPxSim", false, 1.0, 64.0}, {"jitterScale", false, 0.0, 3.0},
    {"radiusScale", false, 0.2, 3.0},      {"opacityScale", false, 0.0, 2.0},
    {"spreadScale", false, 0.2, 3.0},      {"stampWidthScale", false, 0.1, 3.0},
    {"speedFadeStrength", false, 0.0, 3.0}, {"slowBoostStrength", false, 0.0, 3.0},
    {"pressureRadiusBlend", false, 0.0, 1.5}, {"jitterEnabled", true, 0, 0},
    {"speedFadeEnabled", true, 0, 0},      {"slowBoostEnabled", true, 0, 0},
    {"inkSatDecayScale", false, 0.0, 5.0}, {"pressureOpacityBlend", false, 0.0, 1.0},
    {"stampAngleJitter", false, 0.0, 1.0}, {"edgeAccumFade", false, 0.0, 1.0},
    {"skinBleed", false, 0.0, 1.0},
};

const Param* findParam(const std::string& key)
{
    for (const Param& p : kParams) {
        if (key == p.key)
            return &p;
    }
    return nullptr;
}

// Bounds as the messages write them: always with at least one decimal.
QString boundText(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

bool isKnownLevel(const std::string& key)
{
    if (key == "base" || key == "rl" || key == "rs" || key == "rm" || key == "mg" || key == "f")
        return true;
    return needlePresetFromName(QString::fromStdString(key)).has_value();
}

double realOr(const Json& map, const char* key, double fallback)
{
    const auto it = map.find(key);
    if (it == map.end())
        return fallback;
    return finiteNumber(*it).value_or(fallback);
}

bool boolOr(const Json& map, const char* key, bool fallback)
{
    const auto it = map.find(key);
    if (it == map.end() || !it->is_boolean())
        return fallback;
    return it->get<bool>();
}

std::optional<QString> sectionProblem(const Json& document, const char* section)
{
    const auto it = document.find(section);
    if (it == document.end() || it->is_null())
        return std::nullopt;
    const QString s = QString::fromLatin1(section);
    if (!it->is_object())
        return s + QStringLiteral(" non è un oggetto");
    for (const auto& [levelKey, level] : it->items()) {
        const QString l = QString::fromStdString(levelKey);
        if (!isKnownLevel(levelKey))
            return s + QStringLiteral(": ago o famiglia sconosciuta «") + l + QStringLiteral("»");
        if (!level.is_object())
            return s + QLatin1Char('.') + l + QStringLiteral(" non è un oggetto");
        for (const auto& [key, value] : level.items()) {
            const QString k = QString::fromStdString(key);
            const Param* param = findParam(key);
            const QString prefix = s + QLatin1Char('.') + l + QLatin1Char('.') + k;
            if (param == nullptr)
                return s + QLatin1Char('.') + l + QStringLiteral(": parametro sconosciuto «") + k + QStringLiteral("»");
            if (param->isSwitch) {
                if (!value.is_boolean())
                    return prefix + QStringLiteral(" non è vero/falso");
                continue;
            }
            const auto number = finiteNumber(value);
            if (!number)
                return prefix + QStringLiteral(" non è un numero");
            if (*number < param->low || *number > param->high) {
                return prefix + QLatin1Char('=') + QString::fromStdString(value.dump()) + QStringLiteral(" fuori da ")
                    + boundText(param->low) + QChar(0x2013) + boundText(param->high);
            }
        }
    }
    return std::nullopt;
}

void overlay(Json& target, const NeedleTuningTable::Level& level)
{
    for (const auto& [key, value] : level) {
        if (std::holds_alternative<bool>(value))
            target[key] = std::get<bool>(value);
        else
            target[key] = std::get<double>(value);
    }
}

} // namespace

NeedleStrokeLiveTuning NeedleStrokeLiveTuning::fromJson(const Json& map)
{
    NeedleStrokeLiveTuning t;
    if (!map.is_object())
        return t;
    t.hzScale = realOr(map, "hzScale", t.hzScale);
    t.spacingScale = realOr(map, "spacingScale", t.spacingScale);
    t.spacingMinPx = realOr(map, "spacingMinPx", t.spacingMinPx);
    t.spacingMaxPxPen = realOr(map, "spacingMaxPxPen", t.spacingMaxPxPen);
    t.spacingMaxPxSim = realOr(map, "spacingMaxPxSim", t.spacingMaxPxSim);
    t.jitterScale = realOr(map, "jitterScale", t.jitterScale);
    t.radiusScale = realOr(map, "radiusScale", t.radiusScale);
    t.opacityScale = realOr(map, "opacityScale", t.opacityScale);
    t.spreadScale = realOr(map, "spreadScale", t.spreadScale);
    t.stampWidthScale = realOr(map, "stampWidthScale", t.stampWidthScale);
    t.speedFadeStrength = realOr(map, "speedFadeStrength", t.speedFadeStrength);
    t.slowBoostStrength = realOr(map, "slowBoostStrength", t.slowBoostStrength);
    t.pressureRadiusBlend = realOr(map, "pressureRadiusBlend", t.pressureRadiusBlend);
    t.jitterEnabled = boolOr(map, "jitterEnabled", t.jitterEnabled);
    t.speedFadeEnabled = boolOr(map, "speedFadeEnabled", t.speedFadeEnabled);
    t.slowBoostEnabled = boolOr(map, "slowBoostEnabled", t.slowBoostEnabled);
    t.inkSatDecayScale = realOr(map, "inkSatDecayScale", t.inkSatDecayScale);
    t.pressureOpacityBlend = realOr(map, "pressureOpacityBlend", t.pressureOpacityBlend);
    t.stampAngleJitter = realOr(map, "stampAngleJitter", t.stampAngleJitter);
    t.edgeAccumFade = realOr(map, "edgeAccumFade", t.edgeAccumFade);
    t.skinBleed = realOr(map, "skinBleed", t.skinBleed);
    return t;
}

Json NeedleStrokeLiveTuning::toJson() const
{
    Json j = Json::object();
    j["hzScale"] = hzScale;
    j["spacingScale"] = spacingScale;
    j["spacingMinPx"] = spacingMinPx;
    j["spacingMaxPxPen"] = spacingMaxPxPen;
    j["spacingMaxPxSim"] = spacingMaxPxSim;
    j["jitterScale"] = jitterScale;
    j["radiusScale"] = radiusScale;
    j["opacityScale"] = opacityScale;
    j["spreadScale"] = spreadScale;
    j["stampWidthScale"] = stampWidthScale;
    j["speedFadeStrength"] = speedFadeStrength;
    j["slowBoostStrength"] = slowBoostStrength;
    j["pressureRadiusBlend"] = pressureRadiusBlend;
    j["jitterEnabled"] = jitterEnabled;
    j["speedFadeEnabled"] = speedFadeEnabled;
    j["slowBoostEnabled"] = slowBoostEnabled;
    j["inkSatDecayScale"] = inkSatDecayScale;
    j["pressureOpacityBlend"] = pressureOpacityBlend;
    j["stampAngleJitter"] = stampAngleJitter;
    j["edgeAccumFade"] = edgeAccumFade;
    j["skinBleed"] = skinBleed;
    return j;
}

std::optional<QString> NeedleTuningTable::problem(const Json& document)
{
    if (!document.is_object())
        return QStringLiteral("non è un oggetto");
    const auto type = document.find("type");
    if (type == document.end() || !type->is_string() || type->get<std::string>() != kType)
        return QStringLiteral("type diverso da vl_design_aghi_taratura");
    const auto name = document.find("name");
    if (name == document.end() || !name->is_string())
        return QStringLiteral("name mancante");
    const QString nameText = QString::fromStdString(name->get<std::string>());
    if (nameText.isEmpty() || nameText.size() > 40)
        return QStringLiteral("name mancante");
    if (auto p = sectionProblem(document, "penna"))
        return p;
    return sectionProblem(document, "simulazione");
}

std::optional<NeedleTuningTable> NeedleTuningTable::fromJson(const Json& document)
{
    if (problem(document))
        return std::nullopt;
    NeedleTuningTable table;
    table.m_name = QString::fromStdString(document.at("name").get<std::string>());
    const auto section = document.find("simulazione");
    if (section != document.end() && section->is_object()) {
        for (const auto& [levelKey, level] : section->items()) {
            Level values;
            for (const auto& [key, value] : level.items()) {
                if (value.is_boolean())
                    values[key] = value.get<bool>();
                else
                    values[key] = value.get<double>();
            }
            table.m_simulazione[levelKey] = std::move(values);
        }
    }
    return table;
}

QString NeedleTuningTable::familyLevelKey(NeedleFamily family) { return NeedleFamilyX::code(family).toLower(); }

bool NeedleTuningTable::touches(TattooNeedlePreset preset) const
{
    return m_simulazione.contains("base")
        || m_simulazione.contains(familyLevelKey(TattooNeedlePresetX::family(preset)).toStdString())
        || m_simulazione.contains(needlePresetName(preset).toStdString());
}

std::optional<NeedleStrokeLiveTuning> NeedleTuningTable::resolve(const NeedleStrokeLiveTuning& base,
                                                                 TattooNeedlePreset preset) const
{
    if (!touches(preset))
        return std::nullopt;
    Json merged = base.toJson();
    for (const std::string& key : {std::string("base"), familyLevelKey(TattooNeedlePresetX::family(preset)).toStdString(),
                                   needlePresetName(preset).toStdString()}) {
        const auto it = m_simulazione.find(key);
        if (it != m_simulazione.end())
            overlay(merged, it->second);
    }
    return NeedleStrokeLiveTuning::fromJson(merged);
}

} // namespace veldc
