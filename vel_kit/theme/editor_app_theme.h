#pragma once
// The design editor's own theme: a complete light and dark theme close to the new look (blue
// accent in the light theme, pill buttons, borderless fields, green switches), with no palette
// and no look extension, so studio components placed inside the editor read the built-in
// studio palettes by brightness and see the classic look. Its getters work from the brightness
// alone; DVel reads the theme's colour scheme.
//
//   auto* scope = new VelTheme(editorRoot);
//   scope->setData(editor::AppTheme::lightTheme());
//   painter.fillRect(rect(), QColor::fromRgba(editor::velSurface(this)));

#include "vel_kit/theme/vel_theme_data.h"

#include <QRgb>

class QWidget;

namespace vl::editor {

class AppTheme {
public:
    AppTheme() = delete;

    // Each call builds a new editor theme of that brightness.
    static VelThemeData lightTheme();
    static VelThemeData darkTheme();

private:
    static VelThemeData buildTheme(bool dark);
};

// The editor's colours: the dark or the light value, chosen by the scheme's brightness only.
QRgb velBackground(const VelThemeData& theme);
QRgb velSurface(const VelThemeData& theme);
QRgb velSurfaceVariant(const VelThemeData& theme);
QRgb velCard(const VelThemeData& theme);
QRgb velBorder(const VelThemeData& theme);
QRgb velTextPrimary(const VelThemeData& theme);
QRgb velTextSecondary(const VelThemeData& theme);
QRgb velTextMuted(const VelThemeData& theme);

// The same for the theme in force at `widget`.
QRgb velBackground(const QWidget* widget);
QRgb velSurface(const QWidget* widget);
QRgb velSurfaceVariant(const QWidget* widget);
QRgb velCard(const QWidget* widget);
QRgb velBorder(const QWidget* widget);
QRgb velTextPrimary(const QWidget* widget);
QRgb velTextSecondary(const QWidget* widget);
QRgb velTextMuted(const QWidget* widget);

// The small set of the editor's needle picker, read from the theme's colour scheme.
struct DVel {
    DVel() = delete;

    static QRgb textPrimary(const VelThemeData& theme);   // on-surface
    static QRgb textSecondary(const VelThemeData& theme); // on-surface at 72 %
    static QRgb textMuted(const VelThemeData& theme);     // on-surface at 55 %
    // The scheme sets no container colours: the surface.
    static QRgb card(const VelThemeData& theme);
    // The scheme sets no outline: on-background, white in the dark theme, black in the light.
    static QRgb border(const VelThemeData& theme);
    static QRgb accent(const VelThemeData& theme); // primary

    static QRgb textPrimary(const QWidget* widget);
    static QRgb textSecondary(const QWidget* widget);
    static QRgb textMuted(const QWidget* widget);
    static QRgb card(const QWidget* widget);
    static QRgb border(const QWidget* widget);
    static QRgb accent(const QWidget* widget);
};

} // namespace vl::editor
