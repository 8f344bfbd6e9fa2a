// Stroke adjustments, live samples and body placement values.

#include "vel_design_core/src/campioni_dal_vivo.h"
#include "vel_design_core/src/corpo3d.h"
#include "vel_design_core/src/regolazioni_tratto.h"

#include <gtest/gtest.h>

namespace design_values_test {

using namespace veldc;

TEST(RegolazioniTratto, JsonForm)
{
    EXPECT_EQ(RegolazioniTratto(1.00005, 1, 0, 0, 0.3).toJson().dump(), R"({"rotazione":0.3})");
    EXPECT_FALSE(RegolazioniTratto::fromJson(Json::parse(R"({"spaziatura": "2"})")));
    EXPECT_FALSE(RegolazioniTratto::fromJson(Json::array()));
    const auto half = RegolazioniTratto::fromJson(Json::parse(R"({"flusso": 0.5})"));
    ASSERT_TRUE(half);
    EXPECT_EQ(*half, RegolazioniTratto(0.5));
    const RegolazioniTratto all(0.5, 2, 0.1, 0.2, 0.3);
    EXPECT_EQ(all.toJson().dump(), R"({"flusso":0.5,"spaziatura":2.0,"dispersione":0.1,"variazione":0.2,"rotazione":0.3})");
    EXPECT_EQ(RegolazioniTratto::fromJson(all.toJson()), all);
    EXPECT_FALSE(RegolazioniTratto(std::nan(""), 1).neutre());
}

TEST(RegolazioniTratto, Between)
{
    RegolazioniTratto::ValoriPennello factory;
    factory.flow = 0;
    RegolazioniTratto::ValoriPennello current;
    current.flow = 0.4;
    current.scatter = 0.2;
    const auto d = RegolazioniTratto::tra(factory, current);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->flusso(), 1);
    EXPECT_DOUBLE_EQ(d->dispersione(), 0.2);
    EXPECT_FALSE(RegolazioniTratto::tra(current, current));
    factory.flow = 0.8;
    EXPECT_DOUBLE_EQ(RegolazioniTratto::tra(factory, current)->flusso(), 0.5);
}

TEST(CampioniDalVivo, WritesLittleEndianFloatsInBase64)
{
    std::vector<double> samples;
    for (int i = 0; i < 60; ++i)
        samples.push_back(i * 0.5);
    const CampioniDalVivo live(samples, {QPointF(1, 2), QPointF(3, 4), QPointF(5, 6)});
    const Json json = live.toJson();
    EXPECT_EQ(json.begin().key(), "v");
    const QByteArray decoded = QByteArray::fromBase64(QByteArray::fromStdString(json["c"].get<std::string>()));
    EXPECT_EQ(decoded.size(), 240);
    EXPECT_EQ(json["c"].get<std::string>().size() % 4, 0u);
    EXPECT_EQ(json["r"].dump(), "[1.0,2.0,3.0,4.0,5.0,6.0]");
    const auto back = CampioniDalVivo::fromJson(json);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->colpi(), samples);
    EXPECT_EQ(back->riferimento()[2], QPointF(5, 6));
    // One float 1.0f little-endian is 00 00 80 3f.
    EXPECT_EQ(encodeFloat32Base64({1.0}), QByteArray("AACAPw=="));
}

TEST(CampioniDalVivo, RejectsMalformedRecords)
{
    const std::string oneSample = encodeFloat32Base64(std::vector<double>(6, 1.0)).toStdString();
    const std::string fiveFloats = encodeFloat32Base64(std::vector<double>(5, 1.0)).toStdString();
    const Json r = Json::array({0, 0, 1, 1, 2, 2});
    const std::vector<std::pair<const char*, Json>> bad = {
        {"version 2", Json{{"v", 2}, {"c", oneSample}, {"r", r}}},
        {"not a multiple of 24", Json{{"v", 1}, {"c", fiveFloats}, {"r", r}}},
        {"not base64", Json{{"v", 1}, {"c", "@@@@"}, {"r", r}}},
        {"five references", Json{{"v", 1}, {"c", oneSample}, {"r", Json::array({0, 0, 1, 1, 2})}}},
        {"text reference", Json{{"v", 1}, {"c", oneSample}, {"r", Json::array({0, 0, 1, 1, 2, "2"})}}},
        {"samples not text", Json{{"v", 1}, {"c", 5}, {"r", r}}},
    };
    for (const auto& [what, json] : bad)
        EXPECT_FALSE(CampioniDalVivo::fromJson(json)) << what;
    EXPECT_TRUE(CampioniDalVivo::fromJson(Json{{"v", 1}, {"c", oneSample}, {"r", r}}));
}

TEST(CampioniDalVivo, BoundsTheDecodedSizeBeforeDecoding)
{
    const QByteArray text = encodeFloat32Base64(std::vector<double>(60, 1.0)); // 240 bytes
    EXPECT_TRUE(decodeFloat32Base64(text, 24, 240));
    EXPECT_FALSE(decodeFloat32Base64(text, 24, 216));
    const QByteArray huge(64 * 1024 * 1024, 'A');
    EXPECT_FALSE(decodeFloat32Base64(huge, 24, 24 * 1000));
    EXPECT_FALSE(decodeFloat32Base64(text, 0, 240));
}

TEST(Corpo3d, JsonForm)
{
    const Corpo3d body(QStringLiteral("braccio.glb"), 0.1, 0.2, 1.5, 2, 40);
    const Json json = body.toJson();
    EXPECT_EQ(json.dump(),
              R"({"file":"braccio.glb","imbardata":0.1,"inclinazione":0.2,"zoom":1.5,"cmPerUnita":2.0,"pxPerUnita":40.0})");
    const auto back = Corpo3d::daJson(json);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->toJson().dump(), json.dump());
    Corpo3d::Modifiche lock;
    lock.bloccata = true;
    EXPECT_TRUE(body.copia(lock).toJson()["bloccata"].get<bool>());
    EXPECT_EQ(body.copia(lock).file(), body.file());

    struct Case {
        const char* json;
        bool read;
        double zoom;
    };
    const std::vector<Case> cases = {
        {R"({"file": ""})", false, 0},
        {R"({"file": 3})", false, 0},
        {R"({"file": "../../secret"})", false, 0},
        {R"({"file": "/etc/passwd"})", false, 0},
        {R"({"file": "a.glb", "zoom": "2"})", true, 1},
        {R"({"file": "a.glb", "zoom": 2})", true, 2},
    };
    for (const Case& c : cases) {
        const auto read = Corpo3d::daJson(Json::parse(c.json));
        EXPECT_EQ(read.has_value(), c.read) << c.json;
        if (read) {
            EXPECT_EQ(read->zoom(), c.zoom) << c.json;
        }
    }
    const auto defaults = Corpo3d::daJson(Json::parse(R"({"file": "a.glb", "bloccata": 1})"));
    EXPECT_EQ(defaults->imbardata(), 0.35);
    EXPECT_EQ(defaults->inclinazione(), -0.15);
    EXPECT_FALSE(defaults->bloccata());
}

TEST(Corpo3d, MeasuresAndCone)
{
    const Corpo3d body(QStringLiteral("a.glb"), 0.35, -0.15, 1, 1.5, 30);
    EXPECT_EQ(body.misuraCm(QSizeF(300, 150)), QSizeF(15, 7.5));
    EXPECT_FALSE(Corpo3d(QStringLiteral("a.glb"), 0.35, -0.15, 1, 1.5, 0).misuraCm(QSizeF(300, 150)));

    EXPECT_TRUE(ArtoConoCm(30, 25, 18).valido());
    for (const ArtoConoCm& bad : {ArtoConoCm(30, 25, 0), ArtoConoCm(std::nan(""), 25, 18),
                                  ArtoConoCm(30, std::numeric_limits<double>::infinity(), 18)})
        EXPECT_FALSE(bad.valido());
    EXPECT_EQ(ArtoConoCm::fromJson(ArtoConoCm(30, 25, 18).toJson()), ArtoConoCm(30, 25, 18));
    EXPECT_EQ(mannequinJointName(MannequinJointId::rAnkle), "rAnkle");
    EXPECT_EQ(mannequinJointFromName(QStringLiteral("lElbow")), MannequinJointId::lElbow);
    EXPECT_FALSE(mannequinJointFromName(QStringLiteral("tail")));
}

} // namespace design_values_test
