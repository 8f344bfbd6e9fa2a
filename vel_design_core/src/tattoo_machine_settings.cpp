#include "vel_design_core/src/tattoo_machine_settings.h"

#include "vel_design_core/src/record_json.h"

#include <algorithm>
#include <cmath>

namespace veldc {

namespace {

double hzLerp(double x0, double y0, double x1, double y1, double x)
{
    if (std::abs(x1 - x0) < 1e-9)
        return y0;
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

} // namespace

double tattooMachineHzFromVoltage(double voltage)
{
    const double v = clampReal(voltage, 4, 12);
    double hz;
    if (v <= 7.5)
        hz = hzLerp(4, 40, 7.5, 120, v);
    else if (v <= 9)
        hz = hzLerp(7.5, 120, 9, 136, v);
    else
        hz = hzLerp(9, 136, 12, 172, v);
    return std::clamp(hz, 38.0, 175.0);
}

TattooMachineSettings TattooMachineSettings::forPenNeedle(QColor color, TattooNeedlePreset preset,
                                                          double needleDiameterMm, double strokeMm, double voltage)
{
    TattooMachineSettings settings;
    settings.preset = preset;
    settings.voltage = voltage;
    settings.strokeMm = strokeMm;
    settings.color = color;
    settings.opacity = 0.92;
    settings.blowoutControl = 0.52;
    settings.needleDiameterMm = needleDiameterMm;
    settings.senzaBlowout = true;
    return settings;
}

TattooMachineSettings TattooMachineSettings::simSenzaBlowout() const
{
    return forPenNeedle(color, preset, needleDiameterMm, strokeMm, voltage);
}

double TattooMachineSettings::cyclesPerSecond() const { return tattooMachineHzFromVoltage(voltage); }

double TattooMachineSettings::voltageNorm() const { return clampReal((voltage - 4) / 8, 0, 1); }

double TattooMachineSettings::diameterScale() const { return clampReal(needleDiameterMm / 0.35, 0.55, 1.2); }

double TattooMachineSettings::stampBrushWidth() const
{
    const double width = TattooNeedlePresetX::baseDotRadius(preset) * diameterScale() * 2.6
        * clampReal(strokeMm / 3.2, 0.75, 1.35) * (1 + 0.1 * (voltageNorm() - 0.5));
    return clampReal(width, 1.2, 48);
}

double TattooMachineSettings::voltageOpacityScale() const
{
    return clampReal(opacity * (0.65 + 0.35 * voltageNorm()), 0.3, 1.0);
}

double TattooMachineSettings::blowoutRisk(double pressure, double blowoutControl, double strokeMm)
{
    const double s = clampReal((strokeMm - 1.8) / 2.7, 0, 1);
    const double depth = clampReal(0.38 * s + 0.62 * clampReal(pressure, 0, 1), 0, 1);
    const double g = std::abs(depth - 0.52);
    const double h = clampReal(depth - 0.68, 0, 1);
    const double risk = 0.52 * pressure + 0.28 * s + 0.42 * h + 0.18 * (1 - clampReal(blowoutControl, 0, 1))
        - 0.12 * (1 - g / 0.48);
    return clampReal(risk, 0, 1);
}

} // namespace veldc
