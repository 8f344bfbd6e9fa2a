#pragma once
// The colour getters every component reads instead of fixed colours. The widget forms use the
// theme of the widget's scope (VelTheme::of); the theme forms serve painters and tests.

#include "vel_kit/theme/vel_theme_data.h"

#include <QRgb>

class QWidget;

namespace vl {

// Fixed colours with one meaning each.
inline constexpr QRgb kVelRosso = 0xFFEF4444;  // delete, error
inline constexpr QRgb kVelVerde = 0xFF22C55E;  // working
inline constexpr QRgb kVelAmbra = 0xFFF59E0B;  // missing, needs attention
inline constexpr QRgb kVelBlu = 0xFF3B82F6;    // affiliated studio, FAQ entry
inline constexpr QRgb kVelTestoScuro = 0xFF1A1A24; // text on light colours
inline constexpr QRgb kVelBianco = 0xFFFFFFFF;
inline constexpr QRgb kVelNero = 0xFF000000;

const VelThemeData& velThemeOf(const QWidget* widget);

QRgb velBackground(const VelThemeData& theme);
QRgb velSurface(const VelThemeData& theme);
QRgb velSurfaceVariant(const VelThemeData& theme);
QRgb velCard(const VelThemeData& theme);
QRgb velBorder(const VelThemeData& theme);
QRgb velBorderLight(const VelThemeData& theme);
QRgb velTextPrimary(const VelThemeData& theme);
QRgb velTextSecondary(const VelThemeData& theme);
QRgb velTextMuted(const VelThemeData& theme);
QRgb velAccent(const VelThemeData& theme);
// White in the new look, else the palette's background.
QRgb velOnAccent(const VelThemeData& theme);
// The colour of something switched on: the accent, or the switch green in the new look.
QRgb velAcceso(const VelThemeData& theme);
// Text or icons on `colour`: velOnAccent for the accent itself, else white on dark colours
// and kVelTestoScuro on light ones.
QRgb velOnColor(const VelThemeData& theme, QRgb colour);

QRgb velBackground(const QWidget* widget);
QRgb velSurface(const QWidget* widget);
QRgb velSurfaceVariant(const QWidget* widget);
QRgb velCard(const QWidget* widget);
QRgb velBorder(const QWidget* widget);
QRgb velBorderLight(const QWidget* widget);
QRgb velTextPrimary(const QWidget* widget);
QRgb velTextSecondary(const QWidget* widget);
QRgb velTextMuted(const QWidget* widget);
QRgb velAccent(const QWidget* widget);
QRgb velOnAccent(const QWidget* widget);
QRgb velAcceso(const QWidget* widget);
QRgb velOnColor(const QWidget* widget, QRgb colour);

} // namespace vl
