#include "vel_kit/theme/vel_theme_data.h"

namespace vl {

namespace {

// Non-colour settings switch at the middle of an animation, like the look itself.
template<typename T>
T step(const T& from, const T& to, double t)
{
    return t < 0.5 ? from : to;
}

QRgb mix(QRgb from, QRgb to, double t)
{
    return lerpRgb(from, to, t);
}

VelColorScheme lerpScheme(const VelColorScheme& a, const VelColorScheme& b, double t)
{
    return VelColorScheme{step(a.dark, b.dark, t),        mix(a.primary, b.primary, t),
                          mix(a.onPrimary, b.onPrimary, t), mix(a.secondary, b.secondary, t),
                          mix(a.onSecondary, b.onSecondary, t), mix(a.error, b.error, t),
                          mix(a.onError, b.onError, t),   mix(a.surface, b.surface, t),
                          mix(a.onSurface, b.onSurface, t)};
}

VelButtonStyle lerpButton(const VelButtonStyle& a, const VelButtonStyle& b, double t)
{
    VelButtonStyle s = step(a, b, t);
    s.background = mix(a.background, b.background, t);
    s.foreground = mix(a.foreground, b.foreground, t);
    s.disabledBackground = mix(a.disabledBackground, b.disabledBackground, t);
    s.disabledForeground = mix(a.disabledForeground, b.disabledForeground, t);
    s.outline = mix(a.outline, b.outline, t);
    return s;
}

VelToggleStyle lerpToggle(const VelToggleStyle& a, const VelToggleStyle& b, double t)
{
    VelToggleStyle s = step(a, b, t);
    s.fillSelected = mix(a.fillSelected, b.fillSelected, t);
    s.fillUnselected = mix(a.fillUnselected, b.fillUnselected, t);
    s.check = mix(a.check, b.check, t);
    s.outline = mix(a.outline, b.outline, t);
    return s;
}

} // namespace

VelAspetto VelAspetto::lerp(const VelAspetto* other, double t) const
{
    if (other && t >= 0.5)
        return *other;
    return *this;
}

const VelPalette& VelThemeData::paletteInForce() const
{
    return palette ? *palette : VelPalette::forBrightness(scheme.dark);
}

VelThemeData VelThemeData::lerp(const VelThemeData& a, const VelThemeData& b, double t)
{
    VelThemeData r = step(a, b, t);
    r.scheme = lerpScheme(a.scheme, b.scheme, t);
    r.pageBackground = mix(a.pageBackground, b.pageBackground, t);
    if (a.palette)
        r.palette = a.palette->lerp(b.palette ? &*b.palette : nullptr, t);
    else
        r.palette = b.palette;
    if (a.aspetto)
        r.aspetto = a.aspetto->lerp(b.aspetto ? &*b.aspetto : nullptr, t);
    else
        r.aspetto = step(a.aspetto, b.aspetto, t);

    r.card.color = mix(a.card.color, b.card.color, t);
    r.card.border = mix(a.card.border, b.card.border, t);
    r.filledButton = lerpButton(a.filledButton, b.filledButton, t);
    r.outlinedButton = lerpButton(a.outlinedButton, b.outlinedButton, t);
    r.textButton = lerpButton(a.textButton, b.textButton, t);
    r.iconButton.foreground = mix(a.iconButton.foreground, b.iconButton.foreground, t);
    r.switches = VelSwitchStyle{mix(a.switches.thumbSelected, b.switches.thumbSelected, t),
                                mix(a.switches.thumbUnselected, b.switches.thumbUnselected, t),
                                mix(a.switches.trackSelected, b.switches.trackSelected, t),
                                mix(a.switches.trackUnselected, b.switches.trackUnselected, t),
                                mix(a.switches.trackDisabled, b.switches.trackDisabled, t)};
    r.field.fill = mix(a.field.fill, b.field.fill, t);
    r.field.label = mix(a.field.label, b.field.label, t);
    r.field.hint = mix(a.field.hint, b.field.hint, t);
    r.field.restingColor = mix(a.field.restingColor, b.field.restingColor, t);
    r.field.focusedColor = mix(a.field.focusedColor, b.field.focusedColor, t);
    r.dialog.background = mix(a.dialog.background, b.dialog.background, t);
    r.dialog.shadow = mix(a.dialog.shadow, b.dialog.shadow, t);
    r.dialog.barrier = mix(a.dialog.barrier, b.dialog.barrier, t);
    r.dialog.title = mix(a.dialog.title, b.dialog.title, t);
    r.dialog.content = mix(a.dialog.content, b.dialog.content, t);
    r.menu.background = mix(a.menu.background, b.menu.background, t);
    r.menu.border = mix(a.menu.border, b.menu.border, t);
    r.menu.shadow = mix(a.menu.shadow, b.menu.shadow, t);
    r.divider = mix(a.divider, b.divider, t);
    r.chip.background = mix(a.chip.background, b.chip.background, t);
    r.chip.selected = mix(a.chip.selected, b.chip.selected, t);
    r.chip.outline = mix(a.chip.outline, b.chip.outline, t);
    r.checkbox = lerpToggle(a.checkbox, b.checkbox, t);
    r.radio = lerpToggle(a.radio, b.radio, t);
    r.progress = VelProgressStyle{mix(a.progress.color, b.progress.color, t),
                                  mix(a.progress.linearTrack, b.progress.linearTrack, t),
                                  mix(a.progress.circularTrack, b.progress.circularTrack, t)};
    return r;
}

QPalette VelThemeData::toQPalette() const
{
    const VelPalette& p = paletteInForce();
    QPalette q;
    const auto set = [&q](QPalette::ColorRole role, QRgb colour) { q.setColor(role, QColor::fromRgba(colour)); };
    set(QPalette::Window, pageBackground);
    set(QPalette::WindowText, p.textPrimary);
    set(QPalette::Base, field.fill);
    set(QPalette::AlternateBase, p.surface);
    set(QPalette::Text, p.textPrimary);
    set(QPalette::Button, p.surface);
    set(QPalette::ButtonText, p.textPrimary);
    set(QPalette::BrightText, 0xFFFFFFFF);
    set(QPalette::Highlight, scheme.primary);
    set(QPalette::HighlightedText, scheme.onPrimary);
    set(QPalette::PlaceholderText, p.textMuted);
    set(QPalette::ToolTipBase, p.surface);
    set(QPalette::ToolTipText, p.textPrimary);
    set(QPalette::Light, p.borderLight);
    set(QPalette::Midlight, p.borderLight);
    set(QPalette::Mid, p.border);
    set(QPalette::Dark, p.border);
    set(QPalette::Shadow, 0xFF000000);
    set(QPalette::Link, p.accent);
    q.setColor(QPalette::Disabled, QPalette::Text, QColor::fromRgba(p.textMuted));
    q.setColor(QPalette::Disabled, QPalette::WindowText, QColor::fromRgba(p.textMuted));
    q.setColor(QPalette::Disabled, QPalette::ButtonText, QColor::fromRgba(p.textMuted));
    return q;
}

} // namespace vl
