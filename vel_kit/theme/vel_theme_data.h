#pragma once
// One theme: the colour scheme, the palette and look extensions, and the settings of the
// components that draw themselves from it. Plain values: compared, copied and interpolated.

#include "vel_kit/theme/vel_palette.h"

#include <QPalette>
#include <QRgb>
#include <QString>

#include <optional>

class QWidget;

namespace vl {

struct VelThemeData;

// Whether the new look is in force; carried by a theme like the palette.
struct VelAspetto {
    bool nuovo = false;

    static VelAspetto spento() { return VelAspetto{false}; }
    static VelAspetto acceso() { return VelAspetto{true}; }

    // The look of the theme (off when it carries none); the widget form reads its scope.
    static VelAspetto of(const VelThemeData& theme);
    static VelAspetto of(const QWidget* widget);

    // A step in the middle of an animation: the other one from t = 0.5 on, when present.
    VelAspetto lerp(const VelAspetto* other, double t) const;

    bool operator==(const VelAspetto&) const = default;
};

struct VelColorScheme {
    bool dark = false;
    QRgb primary = 0;
    QRgb onPrimary = 0;
    QRgb secondary = 0;
    QRgb onSecondary = 0;
    QRgb error = 0;
    QRgb onError = 0;
    QRgb surface = 0;
    QRgb onSurface = 0;

    bool operator==(const VelColorScheme&) const = default;
};

// Filled, outlined and text buttons. A transparent colour draws nothing.
struct VelButtonStyle {
    QRgb background = 0;
    QRgb foreground = 0;
    QRgb disabledBackground = 0;
    QRgb disabledForeground = 0;
    QRgb outline = 0;
    double outlineWidth = 0;
    bool pill = false; // fully rounded ends; radius is then ignored
    double radius = 10;
    int paddingH = 14;
    int paddingV = 9;
    double labelSize = 12;
    int labelWeight = 600;

    bool operator==(const VelButtonStyle&) const = default;
};

struct VelIconButtonStyle {
    QRgb foreground = 0;
    double radius = 10;
    int padding = 8;

    bool operator==(const VelIconButtonStyle&) const = default;
};

struct VelCardStyle {
    QRgb color = 0;
    int elevation = 0;
    double radius = 10;
    QRgb border = 0;
    double borderWidth = 1;

    bool operator==(const VelCardStyle&) const = default;
};

struct VelSwitchStyle {
    QRgb thumbSelected = 0;
    QRgb thumbUnselected = 0;
    QRgb trackSelected = 0;
    QRgb trackUnselected = 0;
    QRgb trackDisabled = 0;

    bool operator==(const VelSwitchStyle&) const = default;
};

struct VelFieldStyle {
    QRgb fill = 0;
    QRgb label = 0;
    QRgb hint = 0;
    double restingRadius = 10;
    double restingWidth = 1; // 0: no line
    QRgb restingColor = 0;
    double focusedRadius = 10;
    double focusedWidth = 1;
    QRgb focusedColor = 0;

    bool operator==(const VelFieldStyle&) const = default;
};

struct VelDialogStyle {
    QRgb background = 0;
    QRgb shadow = 0;
    QRgb barrier = 0;
    double radius = 10;
    int elevation = 4;
    QRgb title = 0;
    double titleSize = 17;
    int titleWeight = 600;
    double titleLetterSpacing = 0;
    QRgb content = 0;
    double contentSize = 14;
    double contentLineHeight = 1.3;

    bool operator==(const VelDialogStyle&) const = default;
};

struct VelMenuStyle {
    QRgb background = 0;
    QRgb border = 0;
    QRgb shadow = 0;
    double radius = 10;
    double borderWidth = 0.5;
    int elevation = 3;

    bool operator==(const VelMenuStyle&) const = default;
};

struct VelChipStyle {
    QRgb background = 0;
    QRgb selected = 0;
    QRgb outline = 0; // transparent: none
    bool pill = false;
    double radius = 8;
    bool checkmark = true;

    bool operator==(const VelChipStyle&) const = default;
};

// Check boxes and radio buttons.
struct VelToggleStyle {
    QRgb fillSelected = 0;
    QRgb fillUnselected = 0;
    QRgb check = 0;
    QRgb outline = 0;
    double outlineWidth = 2;
    double radius = 2;

    bool operator==(const VelToggleStyle&) const = default;
};

struct VelProgressStyle {
    QRgb color = 0;
    QRgb linearTrack = 0;
    QRgb circularTrack = 0;

    bool operator==(const VelProgressStyle&) const = default;
};

struct VelThemeData {
    QString fontFamily = QStringLiteral("Inter");
    VelColorScheme scheme;
    QRgb pageBackground = 0;
    // Extensions: at most one of each kind.
    std::optional<VelPalette> palette;
    std::optional<VelAspetto> aspetto;

    VelCardStyle card;
    VelButtonStyle filledButton;
    VelButtonStyle outlinedButton;
    VelButtonStyle textButton;
    VelIconButtonStyle iconButton;
    VelSwitchStyle switches;
    VelFieldStyle field;
    VelDialogStyle dialog;
    VelMenuStyle menu;
    QRgb divider = 0;
    VelChipStyle chip;
    VelToggleStyle checkbox;
    VelToggleStyle radio;
    VelProgressStyle progress;

    bool isDark() const { return scheme.dark; }
    // The palette extension, else the built-in set of the scheme's brightness.
    const VelPalette& paletteInForce() const;
    bool nuovo() const { return aspetto && aspetto->nuovo; }

    // Colours interpolated at t, everything else switching to `to` at t = 0.5; the palette
    // and the look through their own lerp.
    static VelThemeData lerp(const VelThemeData& from, const VelThemeData& to, double t);

    // The same colours for plain Qt widgets (fields, lists, tooltips).
    QPalette toQPalette() const;

    bool operator==(const VelThemeData&) const = default;
};

} // namespace vl
