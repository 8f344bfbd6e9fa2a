// The brush engine configuration: JSON reading rules, round trips, sanity bounds and applying
// configurations to the registry.

#include "vel_design_core/src/brush_engine_config.h"

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace brush_engine_config_test {

using namespace veldc;

TEST(BrushEngineConfig, EmptyObjectGivesDefaults)
{
    const BrushEngineConfig c = BrushEngineConfig::fromJson(Json::object());
    EXPECT_EQ(c, BrushEngineConfig{});
    EXPECT_EQ(c.id, QStringLiteral("brush.unknown"));
    EXPECT_EQ(c.displayName, QStringLiteral("Brush"));
    EXPECT_DOUBLE_EQ(c.spacing, 0.12);
    EXPECT_DOUBLE_EQ(c.grainDepth, 0.35);
    EXPECT_TRUE(c.completaLinea);
    EXPECT_FALSE(c.grainAssetId.has_value());

    const Json j = c.toJson();
    ASSERT_EQ(j.size(), 32u);
    EXPECT_EQ(j.begin().key(), "schemaVersion");
    EXPECT_EQ((--j.end()).key(), "brightnessJitter");
    EXPECT_TRUE(j["grainAssetId"].is_null());
    EXPECT_TRUE(j["spacing"].is_number_float());
    EXPECT_TRUE(j["blendModeIndex"].is_number_integer());
}

TEST(BrushEngineConfig, ReaderRules)
{
    struct Case {
        Json json;
        std::function<bool(const BrushEngineConfig&)> check;
        const char* what;
    };
    const Case cases[] = {
        {{{"correzione_modo", 2.6}}, [](const auto& c) { return c.correzioneModo == 2; }, "mode rounds then clamps"},
        {{{"correzione_modo", -1}}, [](const auto& c) { return c.correzioneModo == 0; }, "mode floor"},
        {{{"blendModeIndex", 9}}, [](const auto& c) { return c.blendModeIndex == 6; }, "blend clamp"},
        {{{"blendModeIndex", 3.5}}, [](const auto& c) { return c.blendModeIndex == 4; }, "blend halves away"},
        {{{"spacing", "0.2"}}, [](const auto& c) { return c.spacing == 0.12; }, "string spacing"},
        {{{"flow", 2}}, [](const auto& c) { return c.flow == 2.0; }, "integer flow"},
        {{{"id", nullptr}}, [](const auto& c) { return c.id == QStringLiteral("brush.unknown"); }, "null id"},
        {{{"grainAssetId", 5}}, [](const auto& c) { return !c.grainAssetId; }, "number asset"},
        {{{"completa_linea", 0}}, [](const auto& c) { return c.completaLinea; }, "only booleans"},
        {{{"schemaVersion", 2.5}}, [](const auto& c) { return c.schemaVersion == 3; }, "schema rounds"},
        // Bounds against hostile files.
        {{{"spacing", 0}}, [](const auto& c) { return c.spacing == 0.01; }, "spacing floor"},
        {{{"spacing", -4}}, [](const auto& c) { return c.spacing == 0.01; }, "negative spacing"},
        {{{"spacing", 1e300}}, [](const auto& c) { return c.spacing == 20; }, "huge spacing"},
        {{{"grainAssetId", "../../secret"}}, [](const auto& c) { return !c.grainAssetId; }, "unsafe asset"},
        {{{"grainAssetId", "carta_fine"}}, [](const auto& c) { return c.grainAssetId == QStringLiteral("carta_fine"); }, "safe asset"},
        {{{"id", "a/b\n"}}, [](const auto& c) { return c.id == QStringLiteral("brush.unknown"); }, "unsafe id"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.check(BrushEngineConfig::fromJson(c.json))) << c.what;

    EXPECT_THROW(BrushEngineConfig::fromJson(Json{{"id", 5}}), RecordFormatError);
    EXPECT_THROW(BrushEngineConfig::fromJson(Json{{"displayName", true}}), RecordFormatError);
}

TEST(BrushEngineConfig, RoundTripsAndStampBrushConversion)
{
    const Json stored = Json::parse(R"({"schemaVersion":1,"id":"stamp.inker","displayName":"Inker","spacing":0.06,
        "scatter":0.0,"sizeJitter":0.0,"angleJitter":0.0,"flow":1.0,"hardness":0.8,"streamline":0.35,
        "correzione_modo":1,"completa_linea":false,"liscia_spessore":true,"taperIn":0.08,"taperOut":0.12,
        "pressureToSize":0.9,"pressureToOpacity":0.15,"tiltToAngle":0.0,"followDirection":true,"blendModeIndex":2,
        "grainEnabled":true,"grainAssetId":"carta","grainScale":1.2,"grainRotationRad":0.1,"grainDepth":0.12,
        "grainBrightness":0.52,"grainContrast":0.45,"wetMix":0.3,"smudge":0.1,"hueJitter":0.05,
        "saturationJitter":0.02,"brightnessJitter":0.01})");
    const BrushEngineConfig c = BrushEngineConfig::fromJson(stored);
    EXPECT_EQ(c.toJson(), stored);
    EXPECT_EQ(BrushEngineConfig::fromJson(c.toJson()), c);

    const StampBrush brush = c.toStampBrush(QImage(8, 8, QImage::Format_ARGB32_Premultiplied));
    EXPECT_EQ(brush.blendMode, StampBlendMode::screen);
    EXPECT_FALSE(brush.grainFromImage);
    EXPECT_EQ(brush.grainTileSize, 0);
    EXPECT_EQ(brush.tipImage.width(), 8);
    const BrushEngineConfig back = BrushEngineConfig::fromStampBrush(brush);
    BrushEngineConfig expected = c;
    expected.wetMix = expected.smudge = expected.hueJitter = expected.saturationJitter = expected.brightnessJitter = 0;
    EXPECT_EQ(back, expected);
}

TEST(BrushEngineConfig, StoredTextKeepsItsBytesThroughTheRecordAndABrush)
{
    // The text a project file or brush pack holds: key order, number kinds and null exactly so.
    const std::string defaults =
        R"({"schemaVersion":1,"id":"brush.unknown","displayName":"Brush","spacing":0.12,"scatter":0.0,)"
        R"("sizeJitter":0.0,"angleJitter":0.0,"flow":1.0,"hardness":0.8,"streamline":0.35,"correzione_modo":0,)"
        R"("completa_linea":true,"liscia_spessore":false,"taperIn":0.0,"taperOut":0.0,"pressureToSize":1.0,)"
        R"("pressureToOpacity":0.0,"tiltToAngle":0.0,"followDirection":true,"blendModeIndex":0,)"
        R"("grainEnabled":false,"grainAssetId":null,"grainScale":1.0,"grainRotationRad":0.0,"grainDepth":0.35,)"
        R"("grainBrightness":0.5,"grainContrast":0.5,"wetMix":0.0,"smudge":0.0,"hueJitter":0.0,)"
        R"("saturationJitter":0.0,"brightnessJitter":0.0})";
    EXPECT_EQ(BrushEngineConfig{}.toJson().dump(), defaults);

    // Every brush setting away from its default; the five engine values are the record's alone.
    const std::string edited =
        R"({"schemaVersion":1,"id":"stamp.dryink","displayName":"Dry Ink","spacing":0.08,"scatter":0.12,)"
        R"("sizeJitter":0.22,"angleJitter":0.35,"flow":0.75,"hardness":0.6,"streamline":0.5,"correzione_modo":2,)"
        R"("completa_linea":false,"liscia_spessore":true,"taperIn":0.1,"taperOut":0.2,"pressureToSize":0.85,)"
        R"("pressureToOpacity":0.5,"tiltToAngle":0.3,"followDirection":false,"blendModeIndex":5,)"
        R"("grainEnabled":true,"grainAssetId":"carta","grainScale":1.05,"grainRotationRad":0.4,"grainDepth":0.42,)"
        R"("grainBrightness":0.48,"grainContrast":0.62,"wetMix":0.0,"smudge":0.0,"hueJitter":0.0,)"
        R"("saturationJitter":0.0,"brightnessJitter":0.0})";
    const BrushEngineConfig read = BrushEngineConfig::fromJson(Json::parse(edited));
    EXPECT_EQ(read.toJson().dump(), edited);
    const StampBrush brush = read.toStampBrush(QImage());
    EXPECT_EQ(brush.blendMode, StampBlendMode::darken);
    EXPECT_EQ(brush.grainAssetId, QStringLiteral("carta"));
    EXPECT_EQ(BrushEngineConfig::fromStampBrush(brush).toJson().dump(), edited);
}

TEST(BrushEngineConfig, ApplyingToTheRegistry)
{
    auto& registry = BrushRegistry::instance();
    BrushEngineConfig unknown;
    unknown.id = QStringLiteral("test.config.unregistered");
    EXPECT_EQ(applyBrushEngineConfigsToRegistry({unknown}), 0);
    EXPECT_EQ(registry.byId(unknown.id), nullptr);

    // A brush holding the user's grain tile keeps it (and grain on) whatever the record says.
    auto old = std::make_shared<StampBrush>();
    old->id = QStringLiteral("test.config.user");
    old->tipImage = QImage(4, 4, QImage::Format_ARGB32_Premultiplied);
    old->grainEnabled = true;
    old->grainFromImage = true;
    old->grainTileLuma = std::make_shared<const QByteArray>(256 * 256, '\x20');
    old->grainTileSize = 256;
    registry.registerBrush(old);
    const GrainTile tile = old->grainTileLuma;

    BrushEngineConfig edit = BrushEngineConfig::fromStampBrush(*old);
    edit.grainEnabled = false;
    edit.spacing = 0.3;
    EXPECT_EQ(applyBrushEngineConfigsToRegistry({edit}), 1);
    const StampBrushPtr now = registry.byId(old->id);
    ASSERT_NE(now, old);
    EXPECT_DOUBLE_EQ(now->spacing, 0.3);
    EXPECT_TRUE(now->grainEnabled);
    EXPECT_TRUE(now->grainFromImage);
    EXPECT_EQ(now->grainTileLuma, tile);
    EXPECT_EQ(now->tipImage.constBits(), old->tipImage.constBits());
    EXPECT_FALSE(old->grainTileLuma); // one owner
    EXPECT_FALSE(old->grainFromImage);

    // A grained brush without the user's tile gets its procedural tile in the background.
    auto plain = std::make_shared<StampBrush>();
    plain->id = QStringLiteral("test.config.plain");
    registry.registerBrush(plain);
    BrushEngineConfig grained = BrushEngineConfig::fromStampBrush(*plain);
    grained.grainEnabled = true;
    EXPECT_EQ(applyBrushEngineConfigsToRegistry({grained}), 1);
    const StampBrushPtr replaced = registry.byId(plain->id);
    // Whether the tile is there when apply returns depends on the worker's speed (a finished
    // job is taken without waiting), so only its arrival is checked.
    EXPECT_TRUE(veltest::waitUntil([&] { return replaced->grainTileSize == 256; }));
    registry.removeById(old->id);
    registry.removeById(plain->id);
}

} // namespace brush_engine_config_test
