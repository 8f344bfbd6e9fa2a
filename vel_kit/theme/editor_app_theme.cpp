#include "vel_kit/theme/editor_app_theme.h"

#include "vel_kit/theme/tinte_fisse.h"
#include "vel_kit/theme/vel_colors.h"

namespace vl::editor {

namespace {

using tinte::kBlack;
using tinte::kTransparent;
using tinte::kWhite;

// The editor's colours of one brightness; muted and the light accent differ from the studio.
struct EditorColours {
    QRgb background;
    QRgb surface;
    QRgb surfaceVariant;
    QRgb card;
    QRgb border;
    QRgb textPrimary;
    QRgb textSecondary;
    QRgb textMuted;
    QRgb accent;
    QRgb onAccent;
};

constexpr EditorColours kEditorScuro{0xFF050505, 0xFF111111, 0xFF1A1A1A, 0xFF0D0D0D, 0xFF222222,
                                     0xFFE8E8E8, 0xFF999999, 0xFF666666, 0xFFE8E8E8, 0xFF050505};
constexpr EditorColours kEditorChiaro{0xFFF5F5F7, kWhite,     0xFFF0F0F2, kWhite,     0xFFE0E0E4,
                                      0xFF1A1A24, 0xFF5A5A70, 0xFF8A8AA0, 0xFF2563EB, kWhite};
constexpr QRgb kEditorErrore = 0xFFEF4444;

const EditorColours& editorColours(const VelThemeData& theme)
{
    return theme.isDark() ? kEditorScuro : kEditorChiaro;
}

VelButtonStyle editorPill(QRgb background, QRgb foreground, QRgb onSurface)
{
    VelButtonStyle b;
    b.background = background;
    b.foreground = foreground;
    b.disabledBackground = background == kTransparent ? kTransparent : withOpacity(onSurface, 0.12);
    b.disabledForeground = withOpacity(onSurface, 0.38);
    b.outline = kTransparent;
    b.pill = true;
    b.paddingH = 24;
    b.paddingV = 14;
    b.labelWeight = 700;
    return b;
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
    const EditorColours& c = dark ? kEditorScuro : kEditorChiaro;
    VelThemeData t;
    t.fontFamily = QStringLiteral("Inter");
    t.scheme = dark ? VelColorScheme{true, 0xFFE8E8E8, 0xFF050505, 0xFF999999, kBlack, kEditorErrore, kBlack,
                                     0xFF111111, 0xFFE8E8E8}
                    : VelColorScheme{false, 0xFF2563EB, kWhite, 0xFF5A5A70, kBlack, kEditorErrore, kWhite, kWhite,
                                     0xFF1A1A24};
    t.pageBackground = c.background;
    // No palette and no look: studio components inside the editor fall back to the built-in sets.
    t.palette.reset();
    t.aspetto.reset();

    t.card = VelCardStyle{c.card, dark ? 0 : 1, 10, c.border, 1};

    // Elevated and filled buttons share one style here; both are accent pills.
    t.filledButton = editorPill(c.accent, c.onAccent, t.scheme.onSurface);
    t.textButton = editorPill(kTransparent, c.accent, t.scheme.onSurface);
    t.outlinedButton = editorPill(kTransparent, c.textPrimary, t.scheme.onSurface);
    t.outlinedButton.outline = c.border;
    t.outlinedButton.outlineWidth = 1;

    t.iconButton = VelIconButtonStyle{c.textPrimary, 10, 8};

    const QRgb verde = dark ? tinte::kVerdeScuro : tinte::kVerdeChiaro;
    t.switches = VelSwitchStyle{kWhite, kWhite, verde, c.border, withOpacity(c.border, 0.5)};

    // Borderless at rest, a 1.5 accent line when focused.
    t.field = VelFieldStyle{c.surfaceVariant, c.textSecondary, c.textMuted, 12, 0, kTransparent, 12, 1.5, c.accent};

    t.dialog.background = c.surface;
    t.dialog.radius = 20;
    t.dialog.shadow = withOpacity(kBlack, 0.30);
    t.dialog.barrier = withOpacity(kBlack, 0.54);
    t.dialog.title = c.textPrimary;
    t.dialog.content = c.textSecondary;

    t.menu = VelMenuStyle{c.surface, c.border, withOpacity(kBlack, 0.25), 10, 0.5, 3};
    t.divider = c.border;
    t.chip = VelChipStyle{c.surfaceVariant, withOpacity(c.textPrimary, 0.12), c.border, false, 8, true};
    t.checkbox = VelToggleStyle{c.accent, kTransparent, c.onAccent, c.textMuted, 1.4, 5};
    t.radio = VelToggleStyle{c.accent, c.textMuted, c.onAccent, c.textMuted, 2, 0};
    t.progress = VelProgressStyle{c.accent, c.border, kTransparent};
    return t;
}

QRgb velBackground(const VelThemeData& t) { return editorColours(t).background; }
QRgb velSurface(const VelThemeData& t) { return editorColours(t).surface; }
QRgb velSurfaceVariant(const VelThemeData& t) { return editorColours(t).surfaceVariant; }
QRgb velCard(const VelThemeData& t) { return editorColours(t).card; }
QRgb velBorder(const VelThemeData& t) { return editorColours(t).border; }
QRgb velTextPrimary(const VelThemeData& t) { return editorColours(t).textPrimary; }
QRgb velTextSecondary(const VelThemeData& t) { return editorColours(t).textSecondary; }
QRgb velTextMuted(const VelThemeData& t) { return editorColours(t).textMuted; }

QRgb velBackground(const QWidget* w) { return editor::velBackground(velThemeOf(w)); }
QRgb velSurface(const QWidget* w) { return editor::velSurface(velThemeOf(w)); }
QRgb velSurfaceVariant(const QWidget* w) { return editor::velSurfaceVariant(velThemeOf(w)); }
QRgb velCard(const QWidget* w) { return editor::velCard(velThemeOf(w)); }
QRgb velBorder(const QWidget* w) { return editor::velBorder(velThemeOf(w)); }
QRgb velTextPrimary(const QWidget* w) { return editor::velTextPrimary(velThemeOf(w)); }
QRgb velTextSecondary(const QWidget* w) { return editor::velTextSecondary(velThemeOf(w)); }
QRgb velTextMuted(const QWidget* w) { return editor::velTextMuted(velThemeOf(w)); }

QRgb DVel::textPrimary(const VelThemeData& t) { return t.scheme.onSurface; }
QRgb DVel::textSecondary(const VelThemeData& t) { return withOpacity(t.scheme.onSurface, 0.72); }
QRgb DVel::textMuted(const VelThemeData& t) { return withOpacity(t.scheme.onSurface, 0.55); }
QRgb DVel::card(const VelThemeData& t) { return t.scheme.surface; }
QRgb DVel::border(const VelThemeData& t) { return t.isDark() ? kWhite : kBlack; }
QRgb DVel::accent(const VelThemeData& t) { return t.scheme.primary; }

QRgb DVel::textPrimary(const QWidget* w) { return DVel::textPrimary(velThemeOf(w)); }
QRgb DVel::textSecondary(const QWidget* w) { return DVel::textSecondary(velThemeOf(w)); }
QRgb DVel::textMuted(const QWidget* w) { return DVel::textMuted(velThemeOf(w)); }
QRgb DVel::card(const QWidget* w) { return DVel::card(velThemeOf(w)); }
QRgb DVel::border(const QWidget* w) { return DVel::border(velThemeOf(w)); }
QRgb DVel::accent(const QWidget* w) { return DVel::accent(velThemeOf(w)); }

} // namespace vl::editor
