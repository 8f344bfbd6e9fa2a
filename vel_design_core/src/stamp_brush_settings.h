#pragma once
// The settings a stamp brush and its stored record share, declared once: the record copies
// them to and from a brush as one piece, so a new setting cannot be forgotten in one of the
// copies.

#include <QString>

#include <optional>

namespace veldc {

struct StampBrushSettings {
    double spacing = 0.12;
    double scatter = 0;
    double sizeJitter = 0;
    double angleJitter = 0;
    double flow = 1;
    double hardness = 0.8;
    double streamline = 0.35;
    int correzioneModo = 0;
    bool completaLinea = true;
    bool lisciaSpessore = false;
    double taperIn = 0;
    double taperOut = 0;
    double pressureToSize = 1;
    double pressureToOpacity = 0;
    double tiltToAngle = 0;
    bool followDirection = true;
    // Grain: with the brush's tile, the only settings written after construction.
    bool grainEnabled = false;
    std::optional<QString> grainAssetId;
    double grainScale = 1;
    double grainRotationRad = 0;
    double grainDepth = 0.35;
    double grainBrightness = 0.5;
    double grainContrast = 0.5;

    bool operator==(const StampBrushSettings&) const = default;
};

} // namespace veldc
