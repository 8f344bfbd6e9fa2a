// Needle presets: derived values, bundle layouts and the family pickers.

#include "vel_design_core/src/tattoo_needle_preset.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tattoo_needle_preset_test {

using namespace veldc;
using P = TattooNeedlePreset;
using X = TattooNeedlePresetX;

TEST(TattooNeedlePreset, DerivedValuesOfSampleRows)
{
    struct Row {
        P preset;
        NeedleFamily family;
        int count;
        double spread;
        double radius;
        const char* label;
        const char* code;
        NeedleTipFootprint footprint;
        bool parity;
        bool legacy;
    };
    const Row rows[] = {
        {P::rl7, NeedleFamily::rl, 7, 2.1, 1.06, "RL 7", "1207RL", NeedleTipFootprint::roundLiner, false, false},
        {P::rl14, NeedleFamily::rl, 14, 3.4, 1.28, "RL 14", "1214RL", NeedleTipFootprint::roundLiner, false, false},
        {P::rs9, NeedleFamily::rs, 9, 2.6 + 4 * 0.23076923076923078, 1.16, "RS 9", "1209RS", NeedleTipFootprint::roundShader, true, false},
        {P::rm49, NeedleFamily::rm, 49, 27.0, 1.28, "RM 49", "1249RM", NeedleTipFootprint::roundMagnum, true, false},
        {P::fm7, NeedleFamily::mg, 7, 7.0, 1.32, "MG 7", "1207MG", NeedleTipFootprint::flatMagnum, false, true},
        {P::mg7, NeedleFamily::mg, 7, 6.0, 1.06, "MG 7", "1207MG", NeedleTipFootprint::flatMagnum, true, false},
        {P::mg5, NeedleFamily::mg, 5, 4.7, 1.06, "MG 5", "1205MG", NeedleTipFootprint::flatMagnum, true, false},
        {P::fl11, NeedleFamily::fl, 11, 11.0, 1.52, "F 11", "1211F", NeedleTipFootprint::flatSingle, false, false},
        {P::fl15, NeedleFamily::fl, 15, 15.0, 1.58, "F 15", "1215F", NeedleTipFootprint::flatSingle, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        EXPECT_EQ(X::family(r.preset), r.family);
        EXPECT_EQ(X::needleCount(r.preset), r.count);
        EXPECT_NEAR(X::barSpreadPx(r.preset), r.spread, 1e-12);
        EXPECT_NEAR(X::baseDotRadius(r.preset), r.radius, 1e-12);
        EXPECT_EQ(X::label(r.preset), QString::fromLatin1(r.label));
        EXPECT_EQ(X::industryCode(r.preset), QString::fromLatin1(r.code));
        EXPECT_EQ(X::tipFootprint(r.preset), r.footprint);
        EXPECT_EQ(X::usesRlEngineParity(r.preset), r.parity);
        EXPECT_EQ(X::isLegacy(r.preset), r.legacy);
    }
    EXPECT_EQ(X::penBrushId(P::rl7), QStringLiteral("pen.tip.rl7"));
    EXPECT_EQ(X::machineBrushId(P::fm11), QStringLiteral("machine.tip.fm11"));
    EXPECT_EQ(needlePresetFromName(QStringLiteral("rs14")), P::rs14);
    EXPECT_FALSE(needlePresetFromName(QStringLiteral("RL7")).has_value());
}

TEST(TattooNeedlePreset, EveryBundleHasOneTrackPerNeedle)
{
    for (const P preset : allNeedlePresets())
        EXPECT_EQ(static_cast<int>(X::trackConfigs(preset).size()), X::needleCount(preset)) << needlePresetName(preset).toStdString();
}

TEST(TattooNeedlePreset, BundleBuilderEdgeCases)
{
    const NeedleTrackConfig unit{};
    EXPECT_EQ(rlCircleBundle(1), std::vector<NeedleTrackConfig>{unit});
    EXPECT_EQ(rsShaderCircleBundle(1), std::vector<NeedleTrackConfig>{unit});
    EXPECT_EQ(rmCurvedBundle(0), std::vector<NeedleTrackConfig>{unit});

    const auto two = rlCircleBundle(2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_DOUBLE_EQ(two[0].across, -0.5);
    EXPECT_DOUBLE_EQ(two[1].across, 0.5);

    const auto fm2 = fmFlatBundle(2);
    ASSERT_EQ(fm2.size(), 2u);
    EXPECT_DOUBLE_EQ(fm2[0].across, 0);
    EXPECT_DOUBLE_EQ(fm2[0].lag, 0);
    EXPECT_DOUBLE_EQ(fm2[1].across, 0);
    EXPECT_DOUBLE_EQ(fm2[1].lag, 0.5);
    EXPECT_DOUBLE_EQ(fm2[1].flowScale, 0.9);

    const auto fm1 = fmFlatBundle(1);
    ASSERT_EQ(fm1.size(), 1u);
    EXPECT_DOUBLE_EQ(fm1[0].sizeScale, 0.94);

    // Round magnum row: ends at -1 and +1, shrinking, odd needles lag 0.4.
    const auto rm = rmCurvedBundle(5);
    EXPECT_DOUBLE_EQ(rm[0].across, -1);
    EXPECT_DOUBLE_EQ(rm[4].across, 1);
    EXPECT_DOUBLE_EQ(rm[1].lag, 0.4);
    EXPECT_DOUBLE_EQ(rm[2].lag, 0);
    EXPECT_DOUBLE_EQ(rm[0].sizeScale, 0.82);
    EXPECT_DOUBLE_EQ(rm[0].flowScale, 0.84);

    // rl14: centre, inner ring of 6 at half radius, outer ring of 7 at flow 0.96.
    const auto rl14 = rlCircleBundle(14);
    EXPECT_EQ(rl14[0], unit);
    EXPECT_NEAR(std::hypot(rl14[1].across, rl14[1].along), 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(rl14[13].flowScale, 0.96);
    // Odd shader: bigger centre needle, ring offset by pi / (2 (n - 1)).
    const auto rs5 = rsShaderCircleBundle(5);
    EXPECT_DOUBLE_EQ(rs5[0].sizeScale, 1.06);
    EXPECT_NEAR(rs5[1].across, std::cos(M_PI / 8), 1e-12);
    EXPECT_DOUBLE_EQ(rs5[1].sizeScale, 0.92);
}

TEST(TattooNeedlePreset, FamilyPickers)
{
    EXPECT_EQ(NeedleFamilyX::presetForCount(NeedleFamily::rl, 14), P::rl14);
    EXPECT_EQ(NeedleFamilyX::presetForCount(NeedleFamily::rl, 8), P::rl9);
    EXPECT_EQ(NeedleFamilyX::presetForCount(NeedleFamily::rl, 4), P::rl9);
    EXPECT_EQ(NeedleFamilyX::presetForCount(NeedleFamily::rm, 2), P::rm21);
    EXPECT_EQ(NeedleFamilyX::presetForCount(NeedleFamily::fl, 2), P::fl11);

    struct Slider {
        NeedleFamily family;
        double position;
        int count;
    };
    const Slider sliders[] = {{NeedleFamily::rl, 0, 3},  {NeedleFamily::rl, 1, 25}, {NeedleFamily::rm, 1, 49},
                              {NeedleFamily::mg, 1, 31}, {NeedleFamily::fl, -2, 3}, {NeedleFamily::rl, 0.5, 14}};
    for (const Slider& s : sliders)
        EXPECT_EQ(NeedleFamilyX::penCountForSlider(s.family, s.position), s.count);
    EXPECT_EQ(NeedleFamilyX::availableCounts(NeedleFamily::rs), (std::vector<int>{5, 7, 9, 11, 14, 18}));
}

} // namespace tattoo_needle_preset_test
