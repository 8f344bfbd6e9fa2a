#include "vel_design_core/src/brush_engine_config.h"

#include "platform/async/zone_handler.h"
#include "vel_design_core/src/record_limits.h"
#include "vel_design_core/src/stamp_brush_grain.h"

#include <algorithm>
#include <cmath>

namespace veldc {

namespace {

// Stamps per stroke width are bounded by the spacing floor; the other bounds only keep
// arithmetic finite and images of sane size.
constexpr double kMinSpacing = 0.01;
constexpr double kMaxSpacing = 20;
constexpr double kMaxJitter = 10;
constexpr double kMaxMagnitude = 1000;

double number(const Json& object, const char* key, double fallback, double low, double high)
{
    const auto it = object.find(key);
    if (it == object.end())
        return fallback;
    const auto value = finiteNumber(*it);
    if (!value)
        return fallback;
    return std::clamp(*value, low, high);
}

int roundedInt(const Json& object, const char* key, int fallback, int low, int high)
{
    const auto it = object.find(key);
    if (it == object.end())
        return fallback;
    const auto value = finiteNumber(*it);
    if (!value)
        return fallback;
    return static_cast<int>(std::clamp<qint64>(roundHalfAway(*value), low, high));
}

bool boolean(const Json& object, const char* key, bool fallback)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

QString text(const Json& object, const char* key, const QString& fallback, int maxLength)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return fallback;
    if (!it->is_string())
        throw RecordFormatError(std::string("brush config: \"") + key + "\" is not a string");
    return fromStd(it->get<std::string>()).left(maxLength);
}

} // namespace

Json BrushEngineConfig::toJson() const
{
    Json j = Json::object();
    j["schemaVersion"] = schemaVersion;
    j["id"] = toStd(id);
    j["displayName"] = toStd(displayName);
    j["spacing"] = spacing;
    j["scatter"] = scatter;
    j["sizeJitter"] = sizeJitter;
    j["angleJitter"] = angleJitter;
    j["flow"] = flow;
    j["hardness"] = hardness;
    j["streamline"] = streamline;
    j["correzione_modo"] = correzioneModo;
    j["completa_linea"] = completaLinea;
    j["liscia_spessore"] = lisciaSpessore;
    j["taperIn"] = taperIn;
    j["taperOut"] = taperOut;
    j["pressureToSize"] = pressureToSize;
    j["pressureToOpacity"] = pressureToOpacity;
    j["tiltToAngle"] = tiltToAngle;
    j["followDirection"] = followDirection;
    j["blendModeIndex"] = blendModeIndex;
    j["grainEnabled"] = grainEnabled;
    j["grainAssetId"] = grainAssetId ? Json(toStd(*grainAssetId)) : Json(nullptr);
    j["grainScale"] = grainScale;
    j["grainRotationRad"] = grainRotationRad;
    j["grainDepth"] = grainDepth;
    j["grainBrightness"] = grainBrightness;
    j["grainContrast"] = grainContrast;
    j["wetMix"] = wetMix;
    j["smudge"] = smudge;
    j["hueJitter"] = hueJitter;
    j["saturationJitter"] = saturationJitter;
    j["brightnessJitter"] = brightnessJitter;
    return j;
}

BrushEngineConfig BrushEngineConfig::fromJson(const Json& o)
{
    if (!o.is_object())
        throw RecordFormatError("brush config: not an object");
    BrushEngineConfig c;
    c.schemaVersion = roundedInt(o, "schemaVersion", 1, -1'000'000, 1'000'000);
    c.id = text(o, "id", c.id, limits::kMaxIdLength);
    // A brush id only matches a registered brush; one that could never be a key is a miss.
    if (!isSafeIdentifier(c.id))
        c.id = QStringLiteral("brush.unknown");
    c.displayName = text(o, "displayName", c.displayName, limits::kMaxNameLength);
    const double m = kMaxMagnitude;
    c.spacing = number(o, "spacing", c.spacing, kMinSpacing, kMaxSpacing);
    c.scatter = number(o, "scatter", c.scatter, -kMaxJitter, kMaxJitter);
    c.sizeJitter = number(o, "sizeJitter", c.sizeJitter, -kMaxJitter, kMaxJitter);
    c.angleJitter = number(o, "angleJitter", c.angleJitter, -kMaxJitter, kMaxJitter);
    c.flow = number(o, "flow", c.flow, -m, m);
    c.hardness = number(o, "hardness", c.hardness, -m, m);
    c.streamline = number(o, "streamline", c.streamline, -m, m);
    c.correzioneModo = roundedInt(o, "correzione_modo", 0, 0, 2);
    c.completaLinea = boolean(o, "completa_linea", true);
    c.lisciaSpessore = boolean(o, "liscia_spessore", false);
    c.taperIn = number(o, "taperIn", c.taperIn, -m, m);
    c.taperOut = number(o, "taperOut", c.taperOut, -m, m);
    c.pressureToSize = number(o, "pressureToSize", c.pressureToSize, -m, m);
    c.pressureToOpacity = number(o, "pressureToOpacity", c.pressureToOpacity, -m, m);
    c.tiltToAngle = number(o, "tiltToAngle", c.tiltToAngle, -m, m);
    c.followDirection = boolean(o, "followDirection", true);
    c.blendModeIndex = roundedInt(o, "blendModeIndex", 0, 0, 6);
    c.grainEnabled = boolean(o, "grainEnabled", false);
    if (const auto it = o.find("grainAssetId"); it != o.end() && it->is_string()) {
        // The id names an asset file: only safe file names are kept.
        const QString asset = fromStd(it->get<std::string>());
        if (isSafeFileName(asset.trimmed()) || asset.trimmed().isEmpty())
            c.grainAssetId = asset;
    }
    c.grainScale = number(o, "grainScale", c.grainScale, -m, m);
    c.grainRotationRad = number(o, "grainRotationRad", c.grainRotationRad, -m, m);
    c.grainDepth = number(o, "grainDepth", c.grainDepth, -m, m);
    c.grainBrightness = number(o, "grainBrightness", c.grainBrightness, -m, m);
    c.grainContrast = number(o, "grainContrast", c.grainContrast, -m, m);
    c.wetMix = number(o, "wetMix", c.wetMix, -m, m);
    c.smudge = number(o, "smudge", c.smudge, -m, m);
    c.hueJitter = number(o, "hueJitter", c.hueJitter, -m, m);
    c.saturationJitter = number(o, "saturationJitter", c.saturationJitter, -m, m);
    c.brightnessJitter = number(o, "brightnessJitter", c.brightnessJitter, -m, m);
    return c;
}

BrushEngineConfig BrushEngineConfig::fromStampBrush(const StampBrush& b)
{
    BrushEngineConfig c;
    c.schemaVersion = 1;
    c.id = b.id;
    c.displayName = b.name;
    c.spacing = b.spacing;
    c.scatter = b.scatter;
    c.sizeJitter = b.sizeJitter;
    c.angleJitter = b.angleJitter;
    c.flow = b.flow;
    c.hardness = b.hardness;
    c.streamline = b.streamline;
    c.correzioneModo = b.correzioneModo;
    c.completaLinea = b.completaLinea;
    c.lisciaSpessore = b.lisciaSpessore;
    c.taperIn = b.taperIn;
    c.taperOut = b.taperOut;
    c.pressureToSize = b.pressureToSize;
    c.pressureToOpacity = b.pressureToOpacity;
    c.tiltToAngle = b.tiltToAngle;
    c.followDirection = b.followDirection;
    c.blendModeIndex = blendModeToIndex(b.blendMode);
    c.grainEnabled = b.grainEnabled;
    c.grainAssetId = b.grainAssetId;
    c.grainScale = b.grainScale;
    c.grainRotationRad = b.grainRotationRad;
    c.grainDepth = b.grainDepth;
    c.grainBrightness = b.grainBrightness;
    c.grainContrast = b.grainContrast;
    return c;
}

StampBrush BrushEngineConfig::toStampBrush(const QImage& tipImage) const
{
    StampBrush b;
    b.id = id;
    b.name = displayName;
    b.tipImage = tipImage;
    b.spacing = spacing;
    b.scatter = scatter;
    b.sizeJitter = sizeJitter;
    b.angleJitter = angleJitter;
    b.flow = flow;
    b.hardness = hardness;
    b.streamline = streamline;
    b.correzioneModo = correzioneModo;
    b.completaLinea = completaLinea;
    b.lisciaSpessore = lisciaSpessore;
    b.taperIn = taperIn;
    b.taperOut = taperOut;
    b.pressureToSize = pressureToSize;
    b.pressureToOpacity = pressureToOpacity;
    b.tiltToAngle = tiltToAngle;
    b.followDirection = followDirection;
    b.blendMode = blendModeFromIndex(blendModeIndex);
    b.grainEnabled = grainEnabled;
    b.grainFromImage = false;
    b.grainAssetId = grainAssetId;
    b.grainScale = grainScale;
    b.grainRotationRad = grainRotationRad;
    b.grainDepth = grainDepth;
    b.grainBrightness = grainBrightness;
    b.grainContrast = grainContrast;
    b.grainTileLuma.reset();
    b.grainTileSize = 0;
    return b;
}

int blendModeToIndex(StampBlendMode mode)
{
    const int index = static_cast<int>(mode);
    return index >= 0 && index <= 6 ? index : 0;
}

StampBlendMode blendModeFromIndex(int index)
{
    return index >= 0 && index <= 6 ? static_cast<StampBlendMode>(index) : StampBlendMode::srcOver;
}

std::vector<BrushEngineConfig> brushEngineConfigsFromRegistry()
{
    std::vector<BrushEngineConfig> configs;
    for (const auto& brush : BrushRegistry::instance().all())
        configs.push_back(BrushEngineConfig::fromStampBrush(*brush));
    return configs;
}

int applyBrushEngineConfigsToRegistry(const std::vector<BrushEngineConfig>& configs)
{
    auto& registry = BrushRegistry::instance();
    int replaced = 0;
    for (const auto& config : configs) {
        const StampBrushPtr old = registry.byId(config.id);
        if (!old)
            continue;
        auto brush = std::make_shared<StampBrush>(config.toStampBrush(old->tipImage));
        if (old->grainFromImage) {
            // The user's tile moves to the replacement, so it keeps exactly one owner.
            brush->grainEnabled = old->grainEnabled;
            brush->grainFromImage = true;
            brush->grainAssetId = old->grainAssetId;
            brush->grainTileLuma = old->grainTileLuma;
            brush->grainTileSize = old->grainTileSize;
            old->grainFromImage = false;
            old->grainTileLuma.reset();
            old->grainTileSize = 0;
        }
        registry.registerBrush(brush);
        if (!brush->grainFromImage)
            velplat::start(refreshGrainResourcesForBrush(brush));
        ++replaced;
    }
    return replaced;
}

} // namespace veldc
