// Machine settings: the voltage curve and the derived sizes, fades and blow-out risk.

#include "vel_design_core/src/tattoo_machine_settings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tattoo_machine_settings_test {

using namespace veldc;

TEST(TattooMachineSettings, FrequencyFromVoltage)
{
    struct Case {
        double volts;
        double hz;
    };
    const Case cases[] = {{3, 40}, {4, 40}, {7, 40 + 80 * 3 / 3.5}, {7.5, 120}, {8.25, 128}, {11.5, 166}, {12, 172}, {20, 172}};
    for (const Case& c : cases)
        EXPECT_NEAR(tattooMachineHzFromVoltage(c.volts), c.hz, 1e-9) << c.volts;
}

TEST(TattooMachineSettings, DerivedValues)
{
    TattooMachineSettings machine;
    EXPECT_DOUBLE_EQ(machine.voltageNorm(), 0.375);
    // 1.06 * 1 * 2.6 * 1 * (1 + 0.1 * (0.375 - 0.5))
    EXPECT_NEAR(machine.stampBrushWidth(), 1.06 * 2.6 * 0.9875, 1e-12);
    EXPECT_NEAR(machine.voltageOpacityScale(), 0.9 * (0.65 + 0.35 * 0.375), 1e-12);

    struct Diameter {
        double mm;
        double scale;
    };
    for (const Diameter d : {Diameter{1.0, 1.2}, Diameter{0.1, 0.55}, Diameter{0.35, 1.0}}) {
        machine.needleDiameterMm = d.mm;
        EXPECT_DOUBLE_EQ(machine.diameterScale(), d.scale);
    }

    const auto pen = TattooMachineSettings::forPenNeedle(QColor(0x12, 0x12, 0x1A), TattooNeedlePreset::rl7);
    EXPECT_DOUBLE_EQ(pen.voltageNorm(), 0.9375);
    EXPECT_TRUE(pen.senzaBlowout);
    EXPECT_DOUBLE_EQ(pen.opacity, 0.92);

    TattooMachineSettings tool;
    tool.preset = TattooNeedlePreset::mg9;
    tool.needlePx = 3.5;
    tool.opacity = 0.5;
    const auto sim = tool.simSenzaBlowout();
    EXPECT_FALSE(sim.needlePx.has_value());
    EXPECT_TRUE(sim.senzaBlowout);
    EXPECT_EQ(sim.preset, TattooNeedlePreset::mg9);
    EXPECT_DOUBLE_EQ(sim.voltage, 7);
    EXPECT_DOUBLE_EQ(sim.opacity, 0.92);
}

TEST(TattooMachineSettings, BlowoutRisk)
{
    // s = 1.4 / 2.7; p = 0: depth = 0.38 s, risk = 0.28 s + 0.09 - 0.12 (1 - |depth - 0.52| / 0.48)
    const double s = 1.4 / 2.7;
    const double depth0 = 0.38 * s;
    const double risk0 = 0.28 * s + 0.09 - 0.12 * (1 - std::abs(depth0 - 0.52) / 0.48);
    EXPECT_NEAR(TattooMachineSettings::blowoutRisk(0, 0.5, 3.2), risk0, 1e-12);
    EXPECT_NEAR(risk0, 0.196, 5e-4);
    EXPECT_NEAR(TattooMachineSettings::blowoutRisk(1, 0.5, 3.2), 0.767, 5e-4);
    EXPECT_DOUBLE_EQ(TattooMachineSettings::blowoutRisk(5, 0, 9), 1);
}

} // namespace tattoo_machine_settings_test
