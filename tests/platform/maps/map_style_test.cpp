#include "platform/maps/map_style.h"
#include "platform/maps/style_expression.h"

#include <gtest/gtest.h>

#include <cmath>

namespace map_style_test {

namespace {

using json = nlohmann::ordered_json;
using velplat::GeometryType;
using velplat::StyleContext;
using velplat::StyleLayerType;

const char* kStyle = R"json({
  "version": 8,
  "name": "Prova",
  "sources": {
    "base": {"type": "vector", "tiles": ["tiles/{z}/{x}/{y}.pbf"], "maxzoom": 14},
    "described": {"type": "vector", "url": "https://tiles.example/planet"},
    "hills": {"type": "raster-dem", "url": "https://tiles.example/dem"}
  },
  "layers": [
    {"id": "bg", "type": "background", "paint": {"background-color": "#f0f0f0"}},
    {"id": "parks", "type": "fill", "source": "base", "source-layer": "landuse",
     "filter": ["==", "class", "park"], "paint": {"fill-color": "rgba(0, 128, 0, 0.5)"}},
    {"id": "shade", "type": "hillshade", "source": "hills"},
    {"id": "roads", "type": "line", "source": "base", "source-layer": "transportation", "minzoom": 5,
     "layout": {"line-cap": "round"},
     "paint": {"line-width": {"base": 1.2, "stops": [[5, 1], [15, 8]]}}},
    {"id": "hidden", "type": "line", "source": "base", "source-layer": "boundary", "layout": {"visibility": "none"}},
    {"id": "nowhere", "type": "fill", "source": "missing", "source-layer": "x"},
    {"id": "names", "type": "symbol", "source": "described", "source-layer": "place",
     "layout": {"text-field": "{name}"}}
  ]
})json";

velplat::VectorFeature feature(GeometryType type, std::vector<std::pair<std::string, json>> properties,
                               std::optional<std::uint64_t> id = std::nullopt)
{
    velplat::VectorFeature made;
    made.type = type;
    made.id = id;
    made.properties = std::move(properties);
    return made;
}

} // namespace

TEST(MapStyle, SourcesAndDrawableLayersAreReadInOrder)
{
    const velplat::MapStyle style =
        velplat::parseMapStyle(QByteArray(kStyle), QUrl(QStringLiteral("https://maps.example/styles/prova")), {.logging = false});
    EXPECT_EQ(style.name, "Prova");
    ASSERT_EQ(style.sources.size(), 2u) << "the raster source is left out";
    const velplat::MapSource* base = style.source("base");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->tiles, QStringList{QStringLiteral("https://maps.example/styles/tiles/{z}/{x}/{y}.pbf")});
    EXPECT_EQ(base->maxZoom, 14);
    const velplat::MapSource* described = style.source("described");
    ASSERT_NE(described, nullptr);
    EXPECT_TRUE(described->tiles.isEmpty());
    EXPECT_EQ(described->tileJson, QUrl(QStringLiteral("https://tiles.example/planet")));

    std::vector<std::string> ids;
    for (const velplat::StyleLayer& layer : style.layers)
        ids.push_back(layer.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"bg", "parks", "roads", "hidden", "names"}));
    EXPECT_EQ(style.layers[1].type, StyleLayerType::Fill);
    EXPECT_EQ(style.layers[1].sourceLayer, "landuse");
    EXPECT_EQ(style.layers[2].type, StyleLayerType::Line);
    EXPECT_FALSE(style.layers[2].shownAt(4.9));
    EXPECT_TRUE(style.layers[2].shownAt(5));
    EXPECT_FALSE(style.layers[3].shownAt(10)) << "visibility none";
    EXPECT_EQ(style.layers[4].type, StyleLayerType::Symbol);
}

TEST(MapStyle, DocumentsThatAreNotStylesAreRefused)
{
    for (const char* document : {"", "{", "[]", R"({"version": 8})", R"({"layers": {}})"}) {
        SCOPED_TRACE(document);
        EXPECT_THROW(velplat::parseMapStyle(QByteArray(document), QUrl(), {.logging = false}), velplat::MapStyleError);
    }
}

TEST(StyleExpression, FiltersInLegacyAndExpressionForms)
{
    const velplat::VectorFeature park =
        feature(GeometryType::Polygon, {{"class", "park"}, {"rank", 3}, {"name", "Sempione"}}, 7);
    struct Case {
        const char* filter;
        bool expected;
    };
    const Case cases[] = {
        {R"(["==", "class", "park"])", true},
        {R"(["==", "class", "forest"])", false},
        {R"(["!=", "class", "forest"])", true},
        {R"(["==", "missing", "x"])", false},
        {R"(["!=", "missing", "x"])", true},
        {R"(["in", "class", "wood", "park"])", true},
        {R"(["!in", "class", "wood", "park"])", false},
        {R"(["has", "name"])", true},
        {R"(["!has", "name"])", false},
        {R"(["has", "name:en"])", false},
        {R"(["==", "$type", "Polygon"])", true},
        {R"(["==", "$type", "LineString"])", false},
        {R"(["==", "$id", 7])", true},
        {R"([">=", "rank", 3])", true},
        {R"(["<", "rank", 3])", false},
        {R"(["all", ["==", "class", "park"], ["<=", "rank", 5]])", true},
        {R"(["all", ["==", "class", "park"], ["<=", "rank", 2]])", false},
        {R"(["any", ["==", "class", "wood"], ["==", "rank", 3]])", true},
        {R"(["none", ["==", "class", "wood"], ["==", "rank", 4]])", true},
        {R"(["==", ["get", "class"], "park"])", true},
        {R"(["==", ["geometry-type"], "Polygon"])", true},
        {R"(["in", ["get", "class"], ["literal", ["wood", "park"]]])", true},
        {R"(["!", ["in", ["get", "class"], ["literal", ["wood", "grass"]]]])", true},
        {R"(["match", ["get", "class"], ["wood", "park"], true, false])", true},
        {R"(["match", ["get", "class"], "wood", true, false])", false},
        {R"(["all", ["has", "name"], [">", ["get", "rank"], 2], ["<", ["zoom"], 12]])", true},
        {R"(["unknown-operator", 1])", false},
        {"null", true},
    };
    const StyleContext context{&park, 10};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(velplat::filterMatches(json::parse(c.filter), context), c.expected);
    }
}

TEST(StyleExpression, ZoomStopsAndInterpolation)
{
    const velplat::VectorFeature road = feature(GeometryType::LineString, {{"class", "primary"}, {"rank", 2}});
    struct Case {
        const char* value;
        double zoom;
        double expected;
    };
    const Case cases[] = {
        {R"({"stops": [[10, 1], [20, 11]]})", 15, 6},
        {R"({"stops": [[10, 1], [20, 11]]})", 5, 1},
        {R"({"stops": [[10, 1], [20, 11]]})", 25, 11},
        {R"({"base": 2, "stops": [[10, 0], [12, 3]]})", 11, 1},
        {R"(["interpolate", ["linear"], ["zoom"], 10, 2, 14, 10])", 12, 6},
        {R"(["interpolate", ["exponential", 2], ["zoom"], 10, 0, 12, 3])", 11, 1},
        {R"(["step", ["zoom"], 1, 8, 2, 12, 3])", 7.9, 1},
        {R"(["step", ["zoom"], 1, 8, 2, 12, 3])", 8, 2},
        {R"(["step", ["zoom"], 1, 8, 2, 12, 3])", 13, 3},
        {R"({"property": "rank", "type": "categorical", "stops": [[1, 5], [2, 9]], "default": 1})", 0, 9},
        {R"(["match", ["get", "class"], "primary", 4, 1])", 0, 4},
        {R"(["case", [">", ["get", "rank"], 5], 10, 20])", 0, 20},
        {R"(["coalesce", ["get", "width"], 3])", 0, 3},
        {"7.5", 0, 7.5},
        {R"("wide")", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const StyleContext context{&road, c.zoom};
        EXPECT_NEAR(velplat::styleNumber(json::parse(c.value), context, -1), c.expected, 1e-9);
    }
}

TEST(StyleExpression, ColoursInEveryWrittenFormAndBetweenStops)
{
    struct Case {
        const char* text;
        QRgb expected;
    };
    const Case cases[] = {
        {"#abc", qRgb(0xAA, 0xBB, 0xCC)},
        {"#A0B1C2", qRgb(0xA0, 0xB1, 0xC2)},
        {"#10203080", qRgba(0x10, 0x20, 0x30, 0x80)},
        {"rgb(10, 20, 30)", qRgb(10, 20, 30)},
        {"rgba(10,20,30,0.5)", qRgba(10, 20, 30, 128)},
        {"hsl(120, 100%, 50%)", qRgb(0, 255, 0)},
        {"hsla(0, 100%, 50%, 0.25)", qRgba(255, 0, 0, 64)},
        {"white", qRgb(255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto color = velplat::parseStyleColor(QString::fromLatin1(c.text));
        ASSERT_TRUE(color.has_value());
        EXPECT_NEAR(color->red(), qRed(c.expected), 1);
        EXPECT_NEAR(color->green(), qGreen(c.expected), 1);
        EXPECT_NEAR(color->blue(), qBlue(c.expected), 1);
        EXPECT_NEAR(color->alpha(), qAlpha(c.expected), 1);
    }
    for (const char* bad : {"", "#12", "rgb(1,2)", "nocolour", "hsl(a, b)"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(velplat::parseStyleColor(QString::fromLatin1(bad)).has_value());
    }
    const json between = json::parse(R"({"stops": [[10, "#000000"], [20, "#ffffff"]]})");
    const QColor middle = velplat::styleColor(between, StyleContext{nullptr, 15}, Qt::red);
    EXPECT_NEAR(middle.red(), 128, 1);
    EXPECT_NEAR(middle.green(), 128, 1);
    const json interpolated = json::parse(R"json(["interpolate", ["linear"], ["zoom"], 0, "rgba(255,0,0,1)", 10, "rgba(0,0,255,0)"])json");
    const QColor quarter = velplat::styleColor(interpolated, StyleContext{nullptr, 2.5}, Qt::black);
    EXPECT_NEAR(quarter.red(), 191, 1);
    EXPECT_NEAR(quarter.blue(), 64, 1);
    EXPECT_NEAR(quarter.alphaF(), 0.75, 0.01);
    EXPECT_EQ(velplat::styleColor(json("not a colour"), StyleContext{}, Qt::red), QColor(Qt::red));
}

TEST(StyleExpression, TextFieldsFromTokensAndExpressions)
{
    const velplat::VectorFeature city = feature(GeometryType::Point, {{"name", "Milano"}, {"name:en", "Milan"}, {"rank", 1}});
    const StyleContext context{&city, 8};
    EXPECT_EQ(velplat::styleText(json("{name}"), context), QStringLiteral("Milano"));
    EXPECT_EQ(velplat::styleText(json("{name:en} ({name})"), context), QStringLiteral("Milan (Milano)"));
    EXPECT_EQ(velplat::styleText(json("{missing}"), context), QString());
    EXPECT_EQ(velplat::styleText(json::parse(R"(["coalesce", ["get", "name:it"], ["get", "name"]])"), context),
              QStringLiteral("Milano"));
    EXPECT_EQ(velplat::styleText(json::parse(R"(["concat", ["get", "name"], " ", ["to-string", ["get", "rank"]]])"), context),
              QStringLiteral("Milano 1"));
}

} // namespace map_style_test
