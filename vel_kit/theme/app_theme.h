#pragma once
// The studio's light and dark themes, the text scale rule and the tappable row height.

#include "vel_kit/theme/vel_theme_data.h"

#include <QSizeF>

class QWidget;

namespace vl {

class AppTheme {
public:
    AppTheme() = delete;

    // Each call builds a new theme of that brightness.
    static VelThemeData lightTheme();
    static VelThemeData darkTheme();

    // The text scale of the whole application: the system scale clamped to 0.85..2.0, times
    // the user's size and the phone factor, clamped to 0.85..2.0 again.
    static double scalaTestoFinale(QSizeF screen, double userScale, double systemScale);
    // 15/14 when the shorter side of the screen is under 600 logical pixels, else 1.0.
    static double scalaTestoTelefono(QSizeF screen);

    // The minimum height of a tappable row: 44 when the shorter side of the screen is at
    // least 600 logical pixels, else 48. The widget form measures its window.
    static int rigaDaToccare(QSizeF screen);
    static int rigaDaToccare(const QWidget* widget);

private:
    static VelThemeData buildTheme(bool dark);
};

} // namespace vl
