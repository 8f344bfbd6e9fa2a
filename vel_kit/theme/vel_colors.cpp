#include "vel_kit/theme/vel_colors.h"

#include "vel_kit/theme/tinte_fisse.h"
#include "vel_kit/theme/vel_theme.h"

#include <cmath>

namespace vl {

namespace {

using tinte::kVerdeScuro;
using tinte::kVerdeChiaro;

double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

bool isLight(QRgb colour)
{
    const double luminance =
        0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
    return (luminance + 0.05) * (luminance + 0.05) > 0.15;
}

} // namespace

const VelThemeData& velThemeOf(const QWidget* widget)
{
    return VelTheme::of(widget)->data();
}

QRgb velBackground(const VelThemeData& t) { return t.paletteInForce().background; }
QRgb velSurface(const VelThemeData& t) { return t.paletteInForce().surface; }
QRgb velSurfaceVariant(const VelThemeData& t) { return t.paletteInForce().surfaceVariant; }
QRgb velCard(const VelThemeData& t) { return t.paletteInForce().card; }
QRgb velBorder(const VelThemeData& t) { return t.paletteInForce().border; }
QRgb velBorderLight(const VelThemeData& t) { return t.paletteInForce().borderLight; }
QRgb velTextPrimary(const VelThemeData& t) { return t.paletteInForce().textPrimary; }
QRgb velTextSecondary(const VelThemeData& t) { return t.paletteInForce().textSecondary; }
QRgb velTextMuted(const VelThemeData& t) { return t.paletteInForce().textMuted; }
QRgb velAccent(const VelThemeData& t) { return t.paletteInForce().accent; }

QRgb velOnAccent(const VelThemeData& t)
{
    return t.nuovo() ? kVelBianco : t.paletteInForce().background;
}

QRgb velAcceso(const VelThemeData& t)
{
    if (!t.nuovo())
        return t.paletteInForce().accent;
    return t.isDark() ? kVerdeScuro : kVerdeChiaro;
}

QRgb velOnColor(const VelThemeData& t, QRgb colour)
{
    if (colour == t.paletteInForce().accent)
        return velOnAccent(t);
    return isLight(colour) ? kVelTestoScuro : kVelBianco;
}

QRgb velBackground(const QWidget* w) { return velBackground(velThemeOf(w)); }
QRgb velSurface(const QWidget* w) { return velSurface(velThemeOf(w)); }
QRgb velSurfaceVariant(const QWidget* w) { return velSurfaceVariant(velThemeOf(w)); }
QRgb velCard(const QWidget* w) { return velCard(velThemeOf(w)); }
QRgb velBorder(const QWidget* w) { return velBorder(velThemeOf(w)); }
QRgb velBorderLight(const QWidget* w) { return velBorderLight(velThemeOf(w)); }
QRgb velTextPrimary(const QWidget* w) { return velTextPrimary(velThemeOf(w)); }
QRgb velTextSecondary(const QWidget* w) { return velTextSecondary(velThemeOf(w)); }
QRgb velTextMuted(const QWidget* w) { return velTextMuted(velThemeOf(w)); }
QRgb velAccent(const QWidget* w) { return velAccent(velThemeOf(w)); }
QRgb velOnAccent(const QWidget* w) { return velOnAccent(velThemeOf(w)); }
QRgb velAcceso(const QWidget* w) { return velAcceso(velThemeOf(w)); }
QRgb velOnColor(const QWidget* w, QRgb colour) { return velOnColor(velThemeOf(w), colour); }

} // namespace vl
