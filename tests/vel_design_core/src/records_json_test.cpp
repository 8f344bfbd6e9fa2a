// The stored JSON forms of layers, strokes, machine strokes, texts, images and masks.

#include "vel_design_core/src/drawing_models.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

namespace records_json_test {

using namespace veldc;

namespace {

Json loadFixture(const char* name)
{
    QFile file(QStringLiteral(VEL_SOURCE_TESTDATA "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return Json::parse(file.readAll().toStdString());
}

DrawStroke strokeFrom(const char* text)
{
    return DrawStroke::fromJson(Json::parse(text));
}

} // namespace

TEST(RecordsJson, LayerFixtureReadsAndWritesBackIdentically)
{
    const Json stored = loadFixture("design_layer.json");
    const DesignLayer layer = DesignLayer::fromJson(stored);

    EXPECT_EQ(layer.id, "layer_1700000000000");
    EXPECT_EQ(layer.name, "Linee");
    EXPECT_EQ(layer.blendMode, ImageBlendMode::multiply);
    EXPECT_EQ(layer.groupId, QString("grp_1"));
    EXPECT_DOUBLE_EQ(layer.opacitaGruppo, 0.5);
    EXPECT_EQ(layer.fusioneGruppo, ImageBlendMode::screen);
    EXPECT_EQ(layer.layerKind, DesignLayerKind::variant);
    ASSERT_EQ(layer.strokes.size(), 2u);
    const DrawStroke& s = *layer.strokes[0];
    EXPECT_EQ(s.color, QColor(255, 0, 0));
    EXPECT_EQ(s.brushId, QString("stamp.inker"));
    EXPECT_EQ(s.seed, 123456);
    ASSERT_TRUE(s.zona.has_value());
    EXPECT_TRUE(s.zona->invertita());
    EXPECT_EQ(s.zona->pezzi().size(), 2u);
    ASSERT_TRUE(s.regolazioni.has_value());
    EXPECT_DOUBLE_EQ(s.regolazioni->flusso(), 0.5);
    ASSERT_TRUE(s.vivo);
    EXPECT_EQ(s.vivo->sampleCount(), 1u);
    EXPECT_EQ(s.points[1].machineCoverage, 0.9);
    ASSERT_EQ(layer.machineStrokes.size(), 1u);
    EXPECT_TRUE(layer.machineStrokes[0]->dots[0].blowout);
    ASSERT_EQ(layer.texts.size(), 1u);
    EXPECT_EQ(layer.texts[0]->mode, TextElementMode::line);
    ASSERT_EQ(layer.images.size(), 1u);
    EXPECT_EQ(layer.images[0]->role, ImageElementRole::reference);
    ASSERT_TRUE(layer.images[0]->corpo3d.has_value());
    EXPECT_TRUE(layer.images[0]->corpo3d->bloccata());
    ASSERT_TRUE(layer.maschera);
    EXPECT_TRUE(layer.maschera->invertita);

    // Same keys, same order, same integer/real kinds.
    EXPECT_EQ(layer.toJson().dump(), stored.dump());
}

TEST(RecordsJson, LayerBuiltInMemoryRoundTrips)
{
    DesignLayer::Options o;
    o.opacity = 0.4;
    o.alphaLock = true;
    o.layerKind = DesignLayerKind::measures;
    DrawStroke::Options so;
    so.seed = 77;
    so.aghi = 9;
    so.zona = ZonaScelta({PezzoZona(FormaZona::ovale, {QPointF(0, 0), QPointF(10, 20)})});
    o.strokes.push_back(std::make_shared<DrawStroke>(QColor(1, 2, 3, 4),
                                                     std::vector<StrokePoint>{{QPointF(1, 2), 0.5, 0.2, 0.1, {}, {}}},
                                                     3.0, so));
    o.machineStrokes.push_back(std::make_shared<MachineStroke>(std::vector<MachineDot>{MachineDot{}}, QColor(9, 9, 9)));
    o.maschera = std::make_shared<MascheraLivello>();
    o.maschera->accesa = false;
    const DesignLayer layer(QStringLiteral("Uno"), o);

    const Json first = layer.toJson();
    const DesignLayer back = DesignLayer::fromJson(first);
    EXPECT_EQ(back.id, layer.id);
    EXPECT_EQ(back.layerKind, DesignLayerKind::measures);
    EXPECT_EQ(back.strokes[0]->seed, 77);
    EXPECT_EQ(back.strokes[0]->aghi, 9);
    EXPECT_EQ(back.strokes[0]->zona, layer.strokes[0]->zona);
    EXPECT_FALSE(back.maschera->accesa);
    EXPECT_EQ(back.toJson().dump(), first.dump());
}

TEST(RecordsJson, LayerHeaderDefaultsAndConditionalKeys)
{
    const DesignLayer plain(QStringLiteral("A"));
    const Json json = plain.toJson();
    for (const char* absent : {"groupId", "groupOpacity", "groupBlend", "parentLayerId", "maschera"})
        EXPECT_FALSE(json.contains(absent)) << absent;

    DesignLayer nearlyFull(QStringLiteral("B"));
    nearlyFull.opacitaGruppo = 0.999;
    nearlyFull.groupId = QString();
    EXPECT_TRUE(nearlyFull.toJson().contains("groupOpacity"));
    EXPECT_FALSE(nearlyFull.toJson().contains("groupId"));

    const DesignLayer read = DesignLayer::fromJson(Json::object());
    EXPECT_EQ(read.name, "Layer");
    EXPECT_TRUE(read.visible);
    EXPECT_TRUE(read.id.startsWith("layer_"));
    EXPECT_NE(DesignLayer::fromJson(Json::object()).id, read.id);
}

TEST(RecordsJson, LayerHeaderReadingRules)
{
    struct Case {
        const char* json;
        std::function<void(const DesignLayer&)> check;
    };
    const std::vector<Case> cases = {
        {R"({"groupOpacity": 1.7})", [](const DesignLayer& l) { EXPECT_DOUBLE_EQ(l.opacitaGruppo, 1); }},
        {R"({"groupOpacity": -0.2})", [](const DesignLayer& l) { EXPECT_DOUBLE_EQ(l.opacitaGruppo, 0); }},
        {R"({"groupId": "  g1  "})", [](const DesignLayer& l) { EXPECT_EQ(l.groupId, QString("g1")); }},
        {R"({"groupId": "   "})", [](const DesignLayer& l) { EXPECT_FALSE(l.groupId); }},
        {R"({"groupId": 5})", [](const DesignLayer& l) { EXPECT_FALSE(l.groupId); }},
        {R"({"layerKind": "ink"})", [](const DesignLayer& l) { EXPECT_EQ(l.layerKind, DesignLayerKind::draft); }},
        {R"({"layerKind": "Text"})", [](const DesignLayer& l) { EXPECT_EQ(l.layerKind, DesignLayerKind::draft); }},
        {R"({"layerKind": "text"})", [](const DesignLayer& l) { EXPECT_EQ(l.layerKind, DesignLayerKind::text); }},
        {R"({"blendMode": "Multiply"})", [](const DesignLayer& l) { EXPECT_EQ(l.blendMode, ImageBlendMode::normal); }},
        {R"({"blendMode": "multiply"})", [](const DesignLayer& l) { EXPECT_EQ(l.blendMode, ImageBlendMode::multiply); }},
        {R"({"opacity": 2})", [](const DesignLayer& l) { EXPECT_DOUBLE_EQ(l.opacity, 2); }},
        {R"({"maschera": "x"})", [](const DesignLayer& l) { EXPECT_FALSE(l.maschera); }},
        {R"({"maschera": {"tratti": []}})",
         [](const DesignLayer& l) {
             ASSERT_TRUE(l.maschera);
             EXPECT_TRUE(l.maschera->accesa);
             EXPECT_FALSE(l.maschera->invertita);
         }},
        {R"({"strokes": [3, {"points": [[1, 2]]}]})",
         [](const DesignLayer& l) { EXPECT_EQ(l.strokes.size(), 1u); }},
        {R"({"id": "../../etc"})", [](const DesignLayer& l) { EXPECT_TRUE(l.id.startsWith("layer_")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        c.check(DesignLayer::fromJson(Json::parse(c.json)));
    }
}

TEST(RecordsJson, WrongTypesFailTheRecordWithAClearError)
{
    for (const char* json : {R"({"strokes": {}})", R"({"visible": "yes"})", R"({"opacity": "1"})",
                             R"({"name": 3})", R"({"blendMode": 1})", R"({"strokes": [{"isEraser": 1}]})",
                             R"({"strokes": [{"points": [["a", 2]]}]})", R"({"texts": [{"x": "1"}]})",
                             R"({"images": [{"flipX": "no"}]})", R"({"maschera": {"tratti": 1}})"}) {
        SCOPED_TRACE(json);
        try {
            DesignLayer::fromJson(Json::parse(json));
            ADD_FAILURE() << "accepted";
        } catch (const RecordFormatError& e) {
            EXPECT_NE(std::string(e.what()).find("must be"), std::string::npos);
        }
    }
}

TEST(RecordsJson, ColourForms)
{
    const std::vector<std::pair<QColor, const char*>> written = {
        {QColor(255, 0, 0), "#ffff0000"}, {QColor(0, 0, 0, 0), "#00000000"}, {QColor(128, 0, 0, 255), "#ff800000"}};
    for (const auto& [color, text] : written)
        EXPECT_EQ(colorToHex(color), QLatin1String(text));

    const std::vector<std::pair<const char*, QColor>> read = {
        {"#ff0000", QColor(255, 0, 0)},   {"ff0000", QColor(255, 255, 255)}, {"#FFFF0000", QColor(255, 0, 0)},
        {"#abc", QColor(255, 255, 255)}, {"#zzzzzz", QColor(255, 255, 255)}};
    for (const auto& [text, color] : read)
        EXPECT_EQ(colorFromHex(QString::fromLatin1(text)).rgba(), color.rgba()) << text;
    EXPECT_EQ(colorFromHex(std::nullopt).rgba(), QColor(255, 255, 255).rgba());
}

TEST(RecordsJson, PointArrays)
{
    const auto read = [](const char* text) { return StrokePoint::fromJson(Json::parse(text)); };
    const auto p = read("[10, 20]");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->pressure, 1);
    EXPECT_EQ(p->tilt, 0);
    EXPECT_EQ(p->azimuth, 0);
    const auto six = read("[10, 20, 0.5, 0.1, 1.2, 0.3]");
    ASSERT_TRUE(six);
    EXPECT_FALSE(six->machinePressure);
    EXPECT_FALSE(read("[10]"));
    EXPECT_FALSE(read("{}"));
    EXPECT_THROW(read(R"(["a", 1])"), RecordFormatError);
    const auto seven = read("[1, 2, 0.5, 0.1, 1.2, 0.3, 0.7]");
    ASSERT_TRUE(seven);
    EXPECT_EQ(seven->toJson().dump(), "[1.0,2.0,0.5,0.1,1.2,0.3,0.7]");
}

TEST(RecordsJson, StrokeKeysAndDefaults)
{
    const DrawStroke blank = strokeFrom("{}");
    EXPECT_EQ(blank.width, 2);
    EXPECT_TRUE(blank.penSpeedOpacity);
    EXPECT_EQ(blank.color.rgba(), QColor(255, 255, 255).rgba());

    DrawStroke::Options o;
    o.brushId = QStringLiteral("stamp.inker");
    o.wetMix = 0.0001;
    const DrawStroke brushed(Qt::black, {}, 2, o);
    Json json = brushed.toJson();
    EXPECT_EQ(json["brushId"], "stamp.inker");
    EXPECT_EQ(json["brushRef"], "stamp.inker");
    EXPECT_FALSE(json.contains("wetMix"));
    const DrawStroke noBrush(Qt::black, {}, 2);
    json = noBrush.toJson();
    EXPECT_TRUE(json["brushId"].is_null());
    EXPECT_FALSE(json.contains("brushRef"));
    o.wetMix = 0.00011;
    EXPECT_TRUE(DrawStroke(Qt::black, {}, 2, o).toJson().contains("wetMix"));

    EXPECT_EQ(strokeFrom(R"({"brushRef": "stamp.x"})").brushId, QString("stamp.x"));
    EXPECT_EQ(strokeFrom(R"({"aghi": 7.9, "seed": 12.7})").aghi, 7);
    EXPECT_EQ(strokeFrom(R"({"seed": 12.7})").seed, 12);
    EXPECT_FALSE(strokeFrom(R"({"zona": 3, "regolazioni": {"flusso": 1}, "vivo": {"v": 2}})").zona);
    EXPECT_FALSE(strokeFrom(R"({"brushId": "../x\u0001"})").brushId);
}

TEST(RecordsJson, HostileValuesAreBounded)
{
    Json record = Json::object();
    record["aghi"] = 1e300;
    record["seed"] = -1e300;
    record["width"] = 1e300;
    record["points"] = Json::array({Json::array({1e300, -1e300})});
    const DrawStroke s = DrawStroke::fromJson(record);
    EXPECT_EQ(s.aghi, 1000);
    EXPECT_LT(s.seed, 0);
    EXPECT_LE(s.width, 1e5);
    EXPECT_LE(s.points[0].position.x(), 1e7);

    Json many = Json::object();
    many["points"] = Json::array();
    for (int i = 0; i < 200'100; ++i)
        many["points"].push_back(Json::array({i, i}));
    EXPECT_EQ(DrawStroke::fromJson(many).points.size(), 200'000u);

    const TextElement text = TextElement::fromJson(
        Json::parse(R"({"fontSize": -5, "fontFamily": "../../fonts/evil", "circularRadius": 1e300})"));
    EXPECT_GT(text.fontSize, 0);
    EXPECT_EQ(text.fontFamily, "Inter");
    EXPECT_LE(text.circularRadius, 1e5);
}

TEST(RecordsJson, MachineStrokeDefaults)
{
    const MachineStroke s = MachineStroke::fromJson(Json::parse(R"({"dots": [{}, 4]})"));
    ASSERT_EQ(s.dots.size(), 1u);
    const MachineDot& d = s.dots[0];
    EXPECT_EQ(d.position, QPointF(0, 0));
    EXPECT_EQ(d.radius, 2);
    EXPECT_EQ(d.opacity, 0.9);
    EXPECT_FALSE(d.blowout);
    EXPECT_EQ(d.stretch, 1);
    EXPECT_EQ(d.speed, 0);
    EXPECT_EQ(d.angle, 0);
    EXPECT_EQ(s.color.rgba(), QColor(255, 255, 255).rgba());
    EXPECT_TRUE(MachineStroke::fromJson(Json::parse(R"({"dots": "x"})")).dots.empty());
}

TEST(RecordsJson, TextRecordRules)
{
    TextElement t(QPointF(1, 2), "a", Qt::red, 16, "Inter", 0, TextElementMode::normal, 120, TextAlignment::justify);
    t.rotation = -0.0;
    Json json = t.toJson();
    for (const char* absent : {"lineHeight", "rotation", "outlineWidth", "outlineColor", "linePoints", "wrapWidth"})
        EXPECT_FALSE(json.contains(absent)) << absent;
    EXPECT_EQ(json["textAlign"], "start");
    EXPECT_EQ(TextElement::fromJson(json).textAlign, TextAlignment::start);

    t.outlineWidth = 2;
    json = t.toJson();
    EXPECT_TRUE(json.contains("outlineWidth"));
    EXPECT_TRUE(json.contains("outlineColor"));

    const TextElement noColour = TextElement::fromJson(Json::parse(R"({"outlineWidth": 2})"));
    EXPECT_EQ(noColour.outlineColor.rgba(), QColor(0, 0, 0).rgba());
    EXPECT_TRUE(QRegularExpression("^txt_\\d+_[0-9a-f]{6}$").match(noColour.id).hasMatch()) << noColour.id.toStdString();
    const TextElement points = TextElement::fromJson(Json::parse(R"({"linePoints": [[1, 2], [3], "x", [4, 5]]})"));
    EXPECT_EQ(points.linePoints.size(), 2u);
}

TEST(RecordsJson, ImageRecordRules)
{
    const ImageElement plain = ImageElement::fromJson(Json::object());
    EXPECT_EQ(plain.size, QSizeF(100, 100));
    EXPECT_TRUE(plain.id.startsWith("img_"));
    const Json json = plain.toJson();
    EXPECT_TRUE(json["url"].is_null());
    EXPECT_FALSE(json.contains("aiJobId"));

    struct Case {
        const char* json;
        std::function<void(const ImageElement&)> check;
    };
    const std::vector<Case> cases = {
        {R"({"artoStesoCm": {"w": 10, "h": 0}})", [](const ImageElement& e) { EXPECT_FALSE(e.artoStesoCm); }},
        {R"({"artoCono": {"sopra": 10, "sotto": 8}})", [](const ImageElement& e) { EXPECT_FALSE(e.artoCono); }},
        {R"({"role": "Reference"})", [](const ImageElement& e) { EXPECT_EQ(e.role, ImageElementRole::content); }},
        {R"({"blend": "nope"})", [](const ImageElement& e) { EXPECT_EQ(e.blendMode, ImageBlendMode::normal); }},
        {R"({"corpo3d": {"file": ""}})", [](const ImageElement& e) { EXPECT_FALSE(e.corpo3d); }},
        {R"({"w": 0, "h": -3})", [](const ImageElement& e) { EXPECT_GT(e.size.width(), 0); EXPECT_GT(e.size.height(), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        c.check(ImageElement::fromJson(Json::parse(c.json)));
    }
}

TEST(RecordsJson, DecodeLayersSkipsNonObjects)
{
    const auto layers = DesignLayer::decodeLayers(Json::parse(R"(["x", {"name": "L"}])"));
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0]->name, "L");
    EXPECT_TRUE(DesignLayer::decodeLayers(Json::object()).empty());
    EXPECT_EQ(DesignLayer::encodeLayers(layers).size(), 1u);
}

} // namespace records_json_test
