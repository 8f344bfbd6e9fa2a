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

// What a stored value is kept within: bounds for numbers, a length for texts.
struct StoredLimit {
    double low = 0;
    double high = 0;
    int maxLength = 0;
};

// Every stored field in its stored order, with its key and limit: the one list the writer and
// the reader walk. `visit(key, field, limit)`.
template<typename Config, typename Visit>
void forEachStoredField(Config& c, Visit&& visit)
{
    const double m = kMaxMagnitude;
    visit("schemaVersion", c.schemaVersion, StoredLimit{-1'000'000, 1'000'000});
    visit("id", c.id, StoredLimit{.maxLength = limits::kMaxIdLength});
    visit("displayName", c.displayName, StoredLimit{.maxLength = limits::kMaxNameLength});
    visit("spacing", c.spacing, StoredLimit{kMinSpacing, kMaxSpacing});
    visit("scatter", c.scatter, StoredLimit{-kMaxJitter, kMaxJitter});
    visit("sizeJitter", c.sizeJitter, StoredLimit{-kMaxJitter, kMaxJitter});
    visit("angleJitter", c.angleJitter, StoredLimit{-kMaxJitter, kMaxJitter});
    visit("flow", c.flow, StoredLimit{-m, m});
    visit("hardness", c.hardness, StoredLimit{-m, m});
    visit("streamline", c.streamline, StoredLimit{-m, m});
    visit("correzione_modo", c.correzioneModo, StoredLimit{0, 2});
    visit("completa_linea", c.completaLinea, StoredLimit{});
    visit("liscia_spessore", c.lisciaSpessore, StoredLimit{});
    visit("taperIn", c.taperIn, StoredLimit{-m, m});
    visit("taperOut", c.taperOut, StoredLimit{-m, m});
    visit("pressureToSize", c.pressureToSize, StoredLimit{-m, m});
    visit("pressureToOpacity", c.pressureToOpacity, StoredLimit{-m, m});
    visit("tiltToAngle", c.tiltToAngle, StoredLimit{-m, m});
    visit("followDirection", c.followDirection, StoredLimit{});
    visit("blendModeIndex", c.blendModeIndex, StoredLimit{0, 6});
    visit("grainEnabled", c.grainEnabled, StoredLimit{});
    visit("grainAssetId", c.grainAssetId, StoredLimit{});
    visit("grainScale", c.grainScale, StoredLimit{-m, m});
    visit("grainRotationRad", c.grainRotationRad, StoredLimit{-m, m});
    visit("grainDepth", c.grainDepth, StoredLimit{-m, m});
    visit("grainBrightness", c.grainBrightness, StoredLimit{-m, m});
    visit("grainContrast", c.grainContrast, StoredLimit{-m, m});
    visit("wetMix", c.wetMix, StoredLimit{-m, m});
    visit("smudge", c.smudge, StoredLimit{-m, m});
    visit("hueJitter", c.hueJitter, StoredLimit{-m, m});
    visit("saturationJitter", c.saturationJitter, StoredLimit{-m, m});
    visit("brightnessJitter", c.brightnessJitter, StoredLimit{-m, m});
}

Json storedValue(double value) { return value; }
Json storedValue(int value) { return value; }
Json storedValue(bool value) { return value; }
Json storedValue(const QString& value) { return toStd(value); }
// Written as null when absent.
Json storedValue(const std::optional<QString>& value) { return value ? Json(toStd(*value)) : Json(nullptr); }

// The value stored under `key`, or null when there is none.
const Json* storedAt(const Json& object, const char* key)
{
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// A missing or wrongly typed value leaves the field as it is (its default).
void readStored(const Json& object, const char* key, double& field, const StoredLimit& limit)
{
    const Json* value = storedAt(object, key);
    if (const auto number = value ? finiteNumber(*value) : std::nullopt)
        field = std::clamp(*number, limit.low, limit.high);
}

void readStored(const Json& object, const char* key, int& field, const StoredLimit& limit)
{
    const Json* value = storedAt(object, key);
    if (const auto number = value ? finiteNumber(*value) : std::nullopt)
        field = static_cast<int>(std::clamp<qint64>(roundHalfAway(*number), static_cast<qint64>(limit.low),
                                                    static_cast<qint64>(limit.high)));
}

void readStored(const Json& object, const char* key, bool& field, const StoredLimit&)
{
    const Json* value = storedAt(object, key);
    if (value && value->is_boolean())
        field = value->get<bool>();
}

void readStored(const Json& object, const char* key, QString& field, const StoredLimit& limit)
{
    const Json* value = storedAt(object, key);
    if (!value || value->is_null())
        return;
    if (!value->is_string())
        throw RecordFormatError(std::string("brush config: \"") + key + "\" is not a string");
    field = fromStd(value->get<std::string>()).left(limit.maxLength);
}

// The id names an asset file: only safe file names are kept.
void readStored(const Json& object, const char* key, std::optional<QString>& field, const StoredLimit&)
{
    const Json* value = storedAt(object, key);
    if (!value || !value->is_string())
        return;
    const QString asset = fromStd(value->get<std::string>());
    if (isSafeFileName(asset.trimmed()) || asset.trimmed().isEmpty())
        field = asset;
}

} // namespace

Json BrushEngineConfig::toJson() const
{
    Json j = Json::object();
    forEachStoredField(*this, [&j](const char* key, const auto& field, const StoredLimit&) {
        j[key] = storedValue(field);
    });
    return j;
}

BrushEngineConfig BrushEngineConfig::fromJson(const Json& o)
{
    if (!o.is_object())
        throw RecordFormatError("brush config: not an object");
    BrushEngineConfig c;
    forEachStoredField(c, [&o](const char* key, auto& field, const StoredLimit& limit) {
        readStored(o, key, field, limit);
    });
    // A brush id only matches a registered brush; one that could never be a key is a miss.
    if (!isSafeIdentifier(c.id))
        c.id = QStringLiteral("brush.unknown");
    return c;
}

BrushEngineConfig BrushEngineConfig::fromStampBrush(const StampBrush& b)
{
    BrushEngineConfig c;
    static_cast<StampBrushSettings&>(c) = b;
    c.id = b.id;
    c.displayName = b.name;
    c.blendModeIndex = blendModeToIndex(b.blendMode);
    return c;
}

// A fresh brush: its grain tile is made later from the asset, never taken from a record.
StampBrush BrushEngineConfig::toStampBrush(const QImage& tipImage) const
{
    StampBrush b;
    static_cast<StampBrushSettings&>(b) = *this;
    b.id = id;
    b.name = displayName;
    b.tipImage = tipImage;
    b.blendMode = blendModeFromIndex(blendModeIndex);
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
