#pragma once
// Reading the answers of each desktop's settings source: pure functions, so every format is
// tested without the desktop that writes it.

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace velplat {

// What one source said; nothing for what it did not say.
struct SettingsAnswer {
    std::optional<bool> reducedMotion;
    std::optional<double> textScale;
};

// A gsettings boolean as printed by `gsettings get`: "true" or "false" (surrounding blanks
// allowed); anything else is no answer.
std::optional<bool> parseGsettingsBool(const QString& output);
// A gsettings double as printed by `gsettings get` ("1.25", "1.0"); a value that is not a
// plausible text scale (0.5 to 3.0) is no answer.
std::optional<double> parseGsettingsScale(const QString& output);
// GNOME's org.gnome.desktop.interface: enable-animations false means reduced motion;
// text-scaling-factor is the text scale.
SettingsAnswer parseGnomeSettings(const QString& enableAnimations, const QString& textScalingFactor);

// A KDE configuration file (kdeglobals, kcmfonts): [KDE] AnimationDurationFactor=0 means
// reduced motion, above 0 means animations on; [General] forceFontDPI above 0 gives the text
// scale as DPI / 96.
SettingsAnswer parseKdeConfig(const QString& content);

// Windows' HKCU\Software\Microsoft\Accessibility TextScaleFactor: a percentage from 100 to
// 225; anything else is no answer.
std::optional<double> parseWindowsTextScaleFactor(const QVariant& value);

// The sources together: reduced motion when any source asks for it; the text scale of the
// first source that gives one other than 1.0, else 1.0.
struct SystemSettingsValues {
    bool reducedMotion = false;
    double textScale = 1.0;

    bool operator==(const SystemSettingsValues&) const = default;
};
SystemSettingsValues combineAnswers(const std::vector<SettingsAnswer>& answers);

} // namespace velplat
