#pragma once
// The simulated tattoo machine: needle grouping, voltage, needle travel, ink, needle
// diameter and blow-out tendency, plus the values callers derive from them to size and fade
// the strokes that carry the machine's impacts. Units: volts, millimetres, cycles per second,
// canvas logical pixels.

#include "vel_design_core/src/tattoo_needle_preset.h"

#include <QColor>

#include <optional>

namespace veldc {

// Cycles per second of a machine at `voltage` (clamped to 4..12 V, three linear segments).
double tattooMachineHzFromVoltage(double voltage);

struct TattooMachineSettings {
    TattooNeedlePreset preset = TattooNeedlePreset::rl7;
    double voltage = 7;
    double strokeMm = 3.2;
    QColor color = QColor(0, 0, 0);
    double opacity = 0.9;
    double blowoutControl = 0.5;
    double needleDiameterMm = 0.35;
    bool senzaBlowout = false;
    // Size of one needle on the current sheet; callers set it just before sampling.
    std::optional<double> needlePx;

    static TattooMachineSettings forPenNeedle(QColor color, TattooNeedlePreset preset, double needleDiameterMm = 0.35,
                                              double strokeMm = 3.2, double voltage = 11.5);
    // The same machine made as a pen needle: blow-outs off, pen opacity, no needle size.
    TattooMachineSettings simSenzaBlowout() const;

    double cyclesPerSecond() const;
    double voltageNorm() const;
    double diameterScale() const;
    // Width (px) of the draw stroke that carries this machine's impacts.
    double stampBrushWidth() const;
    // Opacity scale of that draw stroke.
    double voltageOpacityScale() const;

    static double blowoutRisk(double pressure, double blowoutControl, double strokeMm);
};

} // namespace veldc
