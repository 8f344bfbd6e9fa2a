#include "vel_kit/theme/app_theme.h"

#include "vel_kit/theme/tinte_fisse.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace vl {

namespace {

constexpr double kMinScale = 0.85;
constexpr double kMaxScale = 2.0;
constexpr double kPhoneSide = 600.0;
constexpr QRgb kError = 0xFFEF4444;
using tinte::kWhite;
using tinte::kBlack;
using tinte::kTransparent;

double shorterSide(QSizeF screen)
{
    return std::min(screen.width(), screen.height());
}

} // namespace

VelThemeData AppTheme::lightTheme()
{
    return buildTheme(false);
}

VelThemeData AppTheme::darkTheme()
{
    return buildTheme(true);
}

VelThemeData AppTheme::buildTheme(bool dark)
{
    const VelPalette& p = VelPalette::forBrightness(dark);
    VelThemeData t;
    t.fontFamily = QStringLiteral("Inter");
    t.scheme = dark ? VelColorScheme{true, 0xFFE8E8E8, 0xFF050505, 0xFF999999, kBlack, kError, kBlack, 0xFF111111,
                                     0xFFE8E8E8}
                    : VelColorScheme{false, 0xFF1A1A24, 0xFFF5F5F7, 0xFF5A5A70, kBlack, kError, kWhite, kWhite,
                                     0xFF1A1A24};
    t.pageBackground = p.background;
    t.palette = p;

    t.card = VelCardStyle{p.card, dark ? 0 : 1, 10, p.border, 1};

    // One shape for every classic button; disabled colours are the toolkit's usual ones.
    VelButtonStyle button;
    button.radius = 10;
    button.paddingH = 14;
    button.paddingV = 9;
    button.labelSize = 12;
    button.labelWeight = 600;
    button.disabledForeground = withOpacity(t.scheme.onSurface, 0.38);
    button.background = kTransparent;
    button.disabledBackground = kTransparent;
    button.outline = kTransparent;

    t.filledButton = button;
    t.filledButton.background = p.accent;
    t.filledButton.foreground = p.background;
    t.filledButton.disabledBackground = withOpacity(t.scheme.onSurface, 0.12);

    t.outlinedButton = button;
    t.outlinedButton.foreground = p.accent;
    t.outlinedButton.outline = p.border;
    t.outlinedButton.outlineWidth = 1;

    t.textButton = button;
    t.textButton.foreground = p.accent;

    t.iconButton = VelIconButtonStyle{p.textPrimary, 10, 8};

    t.switches = VelSwitchStyle{p.background, dark ? p.textSecondary : kWhite, p.textPrimary, p.border,
                                withOpacity(p.border, 0.5)};

    t.field = VelFieldStyle{p.surfaceVariant, p.textSecondary, p.textMuted, 10, 1, p.border, 10, 1, p.accent};

    t.dialog.background = p.surface;
    t.dialog.elevation = 4;
    t.dialog.shadow = withOpacity(kBlack, 0.30);
    t.dialog.barrier = withOpacity(kBlack, 0.54);
    t.dialog.radius = 10;
    t.dialog.title = p.textPrimary;
    t.dialog.content = p.textSecondary;

    t.menu = VelMenuStyle{p.surface, p.border, withOpacity(kBlack, 0.25), 10, 0.5, 3};
    t.divider = p.border;
    t.chip = VelChipStyle{p.surfaceVariant, withOpacity(p.textPrimary, 0.12), p.border, false, 8, true};
    t.checkbox = VelToggleStyle{p.accent, kTransparent, t.scheme.onPrimary, p.textSecondary, 2, 2};
    t.radio = VelToggleStyle{p.accent, p.textSecondary, t.scheme.onPrimary, p.textSecondary, 2, 0};
    t.progress = VelProgressStyle{p.accent, p.surfaceVariant, kTransparent};
    return t;
}

double AppTheme::scalaTestoTelefono(QSizeF screen)
{
    return shorterSide(screen) < kPhoneSide ? 15.0 / 14.0 : 1.0;
}

double AppTheme::scalaTestoFinale(QSizeF screen, double userScale, double systemScale)
{
    // A damaged stored size must not blow the interface up or away.
    const double user = std::isfinite(userScale) ? userScale : 1.0;
    const double system = std::clamp(std::isfinite(systemScale) ? systemScale : 1.0, kMinScale, kMaxScale);
    return std::clamp(user * system * scalaTestoTelefono(screen), kMinScale, kMaxScale);
}

int AppTheme::rigaDaToccare(QSizeF screen)
{
    return shorterSide(screen) >= kPhoneSide ? 44 : 48;
}

int AppTheme::rigaDaToccare(const QWidget* widget)
{
    if (!widget)
        return 48;
    return rigaDaToccare(QSizeF(widget->window()->size()));
}

} // namespace vl
