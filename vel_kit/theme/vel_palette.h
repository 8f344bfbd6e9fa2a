#pragma once
// The eleven colours every theme carries and every component reads instead of fixed colours.

#include <QRgb>

namespace vl {

// Interpolates each channel (alpha, red, green, blue) at t.
QRgb lerpRgb(QRgb from, QRgb to, double t);
// `colour` with its alpha multiplied by `opacity` (0..1).
QRgb withOpacity(QRgb colour, double opacity);

struct VelPalette {
    QRgb background;
    QRgb surface;
    QRgb surfaceVariant;
    QRgb card;
    QRgb border;
    QRgb borderLight;
    QRgb textPrimary;
    QRgb textSecondary;
    QRgb textMuted;
    QRgb accent;
    // Carried and interpolated with the others; no getter reads it.
    QRgb accentSecondary;

    static const VelPalette& dark();
    static const VelPalette& light();
    static const VelPalette& forBrightness(bool dark) { return dark ? VelPalette::dark() : VelPalette::light(); }

    // Every slot interpolated at t; without another palette, this one unchanged.
    VelPalette lerp(const VelPalette* other, double t) const;

    bool operator==(const VelPalette&) const = default;
};

} // namespace vl
