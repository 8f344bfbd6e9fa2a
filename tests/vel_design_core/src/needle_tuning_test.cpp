// Live tuning JSON and the tuning table's validation and resolution.

#include "vel_design_core/src/needle_tuning.h"

#include <gtest/gtest.h>

namespace needle_tuning_test {

using namespace veldc;

namespace {

Json document(Json simulazione, Json penna = nullptr)
{
    Json doc = {{"type", "vl_design_aghi_taratura"}, {"name", "studio"}};
    if (!penna.is_null())
        doc["penna"] = penna;
    if (!simulazione.is_null())
        doc["simulazione"] = simulazione;
    return doc;
}

} // namespace

TEST(NeedleTuning, LiveTuningJsonRoundTrip)
{
    const Json defaults = NeedleStrokeLiveTuning{}.toJson();
    ASSERT_EQ(defaults.size(), 21u);
    EXPECT_EQ(defaults.begin().key(), "hzScale");
    EXPECT_EQ((--defaults.end()).key(), "skinBleed");
    EXPECT_DOUBLE_EQ(defaults["spacingMinPx"].get<double>(), 0.12);
    EXPECT_DOUBLE_EQ(defaults["edgeAccumFade"].get<double>(), 0.5);

    NeedleStrokeLiveTuning changed;
    changed.hzScale = 2;
    changed.jitterEnabled = false;
    changed.skinBleed = 0.4;
    EXPECT_EQ(NeedleStrokeLiveTuning::fromJson(changed.toJson()), changed);
    EXPECT_EQ(NeedleStrokeLiveTuning::fromJson(Json::object()), NeedleStrokeLiveTuning{});
    EXPECT_DOUBLE_EQ(NeedleStrokeLiveTuning::fromJson(Json{{"hzScale", 2}}).hzScale, 2.0);
}

TEST(NeedleTuning, ProblemsAreReportedInOrder)
{
    struct Case {
        Json doc;
        const char* problem; // nullptr: valid
    };
    const std::string name40(40, 'x');
    const std::string name41(41, 'x');
    const Case cases[] = {
        {Json::array(), "non è un oggetto"},
        {Json{{"type", "altro"}, {"name", "a"}}, "type diverso da vl_design_aghi_taratura"},
        {Json{{"type", "vl_design_aghi_taratura"}}, "name mancante"},
        {Json{{"type", "vl_design_aghi_taratura"}, {"name", name41}}, "name mancante"},
        {Json{{"type", "vl_design_aghi_taratura"}, {"name", name40}}, nullptr},
        {document(Json{{"RL7", Json::object()}}), "simulazione: ago o famiglia sconosciuta «RL7»"},
        {document(Json{{"rl7", 3}}), "simulazione.rl7 non è un oggetto"},
        {document(Json{{"rl7", {{"spacingMaxPxSim", 90}}}}), "simulazione.rl7.spacingMaxPxSim=90 fuori da 1.0–64.0"},
        {document(Json{{"base", {{"hzScale", 0.1}}}}), "simulazione.base.hzScale=0.1 fuori da 0.15–3.5"},
        {document(Json{{"rl", {{"hzScale", "2"}}}}), "simulazione.rl.hzScale non è un numero"},
        {document(Json{{"f", {{"jitterEnabled", 1}}}}), "simulazione.f.jitterEnabled non è vero/falso"},
        {document(Json{{"mg", {{"colore", 1}}}}), "simulazione.mg: parametro sconosciuto «colore»"},
        {document(Json{{"base", {{"hzScale", 2}}}}), nullptr},
        {document(nullptr, Json{{"rl", {{"hzScale", 9}}}}), "penna.rl.hzScale=9 fuori da 0.15–3.5"},
        {document("x"), "simulazione non è un oggetto"},
    };
    for (const Case& c : cases) {
        const auto problem = NeedleTuningTable::problem(c.doc);
        if (c.problem == nullptr) {
            EXPECT_FALSE(problem.has_value()) << c.doc.dump() << " -> " << problem.value_or(QString()).toStdString();
            EXPECT_TRUE(NeedleTuningTable::fromJson(c.doc).has_value());
        } else {
            EXPECT_EQ(problem.value_or(QString()), QString::fromUtf8(c.problem)) << c.doc.dump();
            EXPECT_FALSE(NeedleTuningTable::fromJson(c.doc).has_value());
        }
    }
}

TEST(NeedleTuning, ResolveLayersBaseFamilyAndPreset)
{
    const auto table = NeedleTuningTable::fromJson(
        document(Json{{"base", {{"hzScale", 1.5}, {"jitterScale", 0.5}}},
                      {"rl", {{"jitterScale", 0.8}, {"speedFadeEnabled", false}}},
                      {"rl7", {{"jitterScale", 1.2}}}},
                 Json{{"rl7", {{"radiusScale", 2.0}}}}));
    ASSERT_TRUE(table.has_value());
    const NeedleStrokeLiveTuning base;

    const auto rl7 = table->resolve(base, TattooNeedlePreset::rl7);
    ASSERT_TRUE(rl7.has_value());
    EXPECT_DOUBLE_EQ(rl7->hzScale, 1.5);
    EXPECT_DOUBLE_EQ(rl7->jitterScale, 1.2);  // preset wins over family and base
    EXPECT_FALSE(rl7->speedFadeEnabled);
    EXPECT_DOUBLE_EQ(rl7->radiusScale, 1.0); // the pen section is never applied

    const auto rs7 = table->resolve(base, TattooNeedlePreset::rs7);
    ASSERT_TRUE(rs7.has_value());
    EXPECT_DOUBLE_EQ(rs7->jitterScale, 0.5);
    EXPECT_TRUE(rs7->speedFadeEnabled);

    const auto flOnly = NeedleTuningTable::fromJson(document(Json{{"f", {{"hzScale", 2}}}}));
    ASSERT_TRUE(flOnly.has_value());
    EXPECT_TRUE(flOnly->touches(TattooNeedlePreset::fl9));
    EXPECT_FALSE(flOnly->touches(TattooNeedlePreset::fm11)); // legacy flats belong to "mg"
    EXPECT_FALSE(flOnly->resolve(base, TattooNeedlePreset::rl3).has_value());
}

} // namespace needle_tuning_test
