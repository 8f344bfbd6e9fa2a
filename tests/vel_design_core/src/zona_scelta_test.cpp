// Chosen zones: validity, paths, mapping and the three stored forms.

#include "vel_design_core/src/zona_scelta.h"

#include <gtest/gtest.h>

#include <QTransform>

namespace zona_scelta_test {

using namespace veldc;

namespace {

PezzoZona rect(double x0, double y0, double x1, double y1, bool cut = false)
{
    return PezzoZona(FormaZona::rettangolo, {QPointF(x0, y0), QPointF(x1, y1)}, cut);
}

} // namespace

TEST(ZonaScelta, PieceValidity)
{
    struct Case {
        PezzoZona piece;
        bool valid;
    };
    const std::vector<Case> cases = {
        {rect(10, 10, 10, 50), false},
        {rect(10, 10, 20, 50), true},
        {PezzoZona(FormaZona::contorno, {QPointF(0, 0), QPointF(1, 1)}), false},
        {PezzoZona(FormaZona::contorno, {QPointF(0, 0), QPointF(1, 1), QPointF(0, 1)}), true},
        {PezzoZona(FormaZona::ovale, {QPointF(0, 0), QPointF(0.0000005, 5)}), false},
        {PezzoZona(FormaZona::ovale, {QPointF(0, 0), QPointF(3, 5), QPointF(4, 4)}), false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].piece.valido(), cases[i].valid) << i;
}

TEST(ZonaScelta, EmptyZonesAndInvertedPath)
{
    const ZonaScelta onlyCut({rect(0, 0, 10, 10, true)});
    EXPECT_TRUE(onlyCut.vuota());
    const QRectF sheet(0, 0, 100, 100);
    EXPECT_TRUE(onlyCut.percorso(sheet).isEmpty());
    const QPainterPath inverted = onlyCut.invertitaAlContrario().percorso(sheet);
    EXPECT_TRUE(inverted.contains(QPointF(5, 5)));
    EXPECT_TRUE(inverted.contains(QPointF(90, 90)));
}

TEST(ZonaScelta, PiecesCombineInOrder)
{
    // (A minus B) union C: C, added after the cut, fills the hole again where it covers it.
    const ZonaScelta zone({rect(0, 0, 100, 100), rect(20, 20, 80, 80, true), rect(40, 40, 60, 60)});
    const QPainterPath path = zone.percorso(QRectF(0, 0, 200, 200));
    EXPECT_TRUE(path.contains(QPointF(10, 10)));
    EXPECT_FALSE(path.contains(QPointF(30, 30)));
    EXPECT_TRUE(path.contains(QPointF(50, 50)));
    EXPECT_FALSE(zone.vuota());
}

TEST(ZonaScelta, VerticesAndMapping)
{
    const PezzoZona box = rect(10, 40, 30, 20);
    const auto corners = box.vertici();
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_EQ(corners[0], QPointF(10, 20));
    EXPECT_EQ(corners[2], QPointF(30, 40));
    const auto oval = PezzoZona(FormaZona::ovale, {QPointF(0, 0), QPointF(20, 10)}).vertici();
    ASSERT_EQ(oval.size(), 96u);
    EXPECT_NEAR(oval[0].x(), 20, 1e-9);
    EXPECT_NEAR(oval[0].y(), 5, 1e-9);
    EXPECT_GT(oval[1].y(), oval[0].y()); // clockwise on screen

    const ZonaScelta zone({box, PezzoZona(FormaZona::ovale, {QPointF(0, 0), QPointF(20, 10)})}, false, 4);
    const QTransform rotate = QTransform().rotate(30);
    const auto mapped = zone.mappata([&](QPointF p) { return rotate.map(p); }, 2);
    EXPECT_EQ(mapped.pezzi()[0].forma(), FormaZona::contorno);
    EXPECT_EQ(mapped.pezzi()[0].punti().size(), 4u);
    EXPECT_EQ(mapped.pezzi()[1].punti().size(), 96u);
    EXPECT_EQ(mapped.bordo(), 8);
    const auto axes = zone.mappata([](QPointF p) { return p * 2; }, 1, true);
    EXPECT_EQ(axes.pezzi()[1].forma(), FormaZona::ovale);
    EXPECT_EQ(axes.pezzi()[0].punti()[1], QPointF(60, 40));
}

TEST(ZonaScelta, DerivedZones)
{
    const ZonaScelta zone({rect(0, 0, 10, 10)});
    const ZonaScelta same = zone.conPezzo(rect(0, 0, 0, 10));
    EXPECT_TRUE(same.sharesPiecesWith(zone));
    EXPECT_EQ(zone.conPezzo(rect(0, 0, 5, 5)).pezzi().size(), 2u);
    EXPECT_EQ(zone.conBordo(std::nan("")).bordo(), 0);
    EXPECT_EQ(zone.conBordo(-1).bordo(), 0);
    EXPECT_EQ(zone.conBordo(3).bordo(), 3);
    EXPECT_TRUE(zone.conBordo(3).sharesPiecesWith(zone));
    EXPECT_NE(zone, zone.invertitaAlContrario());
    EXPECT_EQ(zone.pezzi()[0].hashValue(), rect(0, 0, 10, 10).hashValue());
    EXPECT_FALSE(PezzoZona(FormaZona::rettangolo, {QPointF(std::nan(""), 0), QPointF(1, 1)})
                 == PezzoZona(FormaZona::rettangolo, {QPointF(std::nan(""), 0), QPointF(1, 1)}));
}

TEST(ZonaScelta, JsonForm)
{
    const ZonaScelta zone({rect(0, 0, 10, 20), PezzoZona(FormaZona::contorno, {{1, 1}, {5, 1}, {3, 4}}, true)}, true, 2.5);
    const Json json = zone.toJson();
    EXPECT_EQ(json.dump(), R"({"inv":true,"bordo":2.5,"pezzi":[{"f":0,"p":[0.0,0.0,10.0,20.0]},)"
                           R"({"f":2,"t":true,"p":[1.0,1.0,5.0,1.0,3.0,4.0]}]})");
    EXPECT_EQ(ZonaScelta::fromJson(json), zone);
    EXPECT_EQ(ZonaScelta({rect(0, 0, 1, 1)}).toJson().dump(), R"({"pezzi":[{"f":0,"p":[0.0,0.0,1.0,1.0]}]})");

    struct Case {
        const char* json;
        std::size_t pieces;
        double bordo;
    };
    const std::vector<Case> cases = {
        {R"({"pezzi": [{"f": 1.0, "p": [0, 0, 1, 1]}]})", 0, 0},
        {R"({"pezzi": [{"f": 1, "p": [0, 0, 1]}]})", 0, 0},
        {R"({"pezzi": [{"f": 3, "p": [0, 0, 1, 1]}]})", 0, 0},
        {R"({"pezzi": [{"f": 1, "p": [0, "0", 1, 1]}]})", 0, 0},
        {R"({"pezzi": [{"f": 1, "p": [0, 0, 1, 1]}, 7], "bordo": -2})", 1, 0},
        {R"({"pezzi": "x", "bordo": 3})", 0, 3},
    };
    for (const Case& c : cases) {
        const auto read = ZonaScelta::fromJson(Json::parse(c.json));
        ASSERT_TRUE(read) << c.json;
        EXPECT_EQ(read->pezzi().size(), c.pieces) << c.json;
        EXPECT_EQ(read->bordo(), c.bordo) << c.json;
    }
    EXPECT_FALSE(ZonaScelta::fromJson(Json::array()));
    const auto notExactlyTrue = ZonaScelta::fromJson(Json::parse(R"({"inv": 1, "pezzi": [{"f": 0, "t": 1, "p": []}]})"));
    EXPECT_FALSE(notExactlyTrue->invertita());
    EXPECT_FALSE(notExactlyTrue->pezzi()[0].togli());
}

TEST(ZonaScelta, FlatNumberForm)
{
    const ZonaScelta zone({rect(0.5, 1, 10, 20), PezzoZona(FormaZona::contorno, {{1, 1}, {5, 1}, {3, 4}}, true)}, true, 2);
    const std::vector<float> flat = zone.aNumeri();
    EXPECT_EQ(flat.size(), 3u + (3 + 4) + (3 + 6));
    std::vector<double> numbers(flat.begin(), flat.end());
    EXPECT_EQ(ZonaScelta::daNumeri(numbers), zone);

    struct Case {
        const char* what;
        std::function<void(std::vector<double>&)> damage;
    };
    const std::vector<Case> broken = {
        {"extra value", [](auto& v) { v.push_back(0); }},
        {"4097 pieces", [](auto& v) { v[2] = 4097; }},
        {"shape 3", [](auto& v) { v[3] = 3; }},
        {"negative count", [](auto& v) { v[5] = -1; }},
        {"count beyond the end", [](auto& v) { v[5] = 1e18; }},
        {"count not finite", [](auto& v) { v[5] = std::nan(""); }},
        {"too short", [](auto& v) { v.resize(2); }},
        {"missing piece", [](auto& v) { v[2] = 3; }},
    };
    for (const Case& c : broken) {
        std::vector<double> copy = numbers;
        c.damage(copy);
        EXPECT_FALSE(ZonaScelta::daNumeri(copy)) << c.what;
    }
    const auto noPieces = ZonaScelta::daNumeri({0.7, -4, 0});
    ASSERT_TRUE(noPieces);
    EXPECT_TRUE(noPieces->invertita());
    EXPECT_EQ(noPieces->bordo(), 0);
}

TEST(ZonaScelta, SavedZones)
{
    const ZonaSalvata saved{QStringLiteral("Braccio"), ZonaScelta({rect(0, 0, 10, 10)})};
    const Json json = saved.toJson();
    EXPECT_EQ(json.begin().key(), "nome");
    const auto back = ZonaSalvata::fromJson(json);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->nome, "Braccio");
    EXPECT_EQ(back->zona, saved.zona);

    Json list = Json::array({json, Json::parse(R"({"nome": "vuota", "zona": {"pezzi": [{"f": 0, "t": true, "p": [0, 0, 5, 5]}]}})"),
                             Json::parse(R"({"nome": 4, "zona": {"pezzi": [{"f": 0, "p": [0, 0, 5, 5]}]}})"), "x"});
    const auto read = ZonaSalvata::listaDa(list);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].nome, "Braccio");
    EXPECT_TRUE(ZonaSalvata::listaDa(Json::object()).empty());
}

} // namespace zona_scelta_test
