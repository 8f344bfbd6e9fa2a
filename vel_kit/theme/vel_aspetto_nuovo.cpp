#include "vel_kit/theme/vel_aspetto_nuovo.h"

#include "vel_kit/theme/tinte_fisse.h"
#include "vel_kit/theme/vel_theme.h"

#include <QEvent>
#include <QVBoxLayout>

namespace vl {

namespace {

using tinte::kWhite;
using tinte::kBlack;
using tinte::kTransparent;
using tinte::kVerdeScuro;
using tinte::kVerdeChiaro;

} // namespace

VelAspetto VelAspetto::of(const VelThemeData& theme)
{
    return theme.aspetto.value_or(VelAspetto::spento());
}

VelAspetto VelAspetto::of(const QWidget* widget)
{
    return of(VelTheme::of(widget)->data());
}

VelThemeData temaAspettoNuovo(const VelThemeData& base)
{
    const bool dark = base.scheme.dark;
    const VelPalette& p = base.paletteInForce();
    const QRgb accent = dark ? kVelAccentoNuovoScuro : kVelAccentoNuovoChiaro;

    VelThemeData t = base;
    VelPalette palette = p;
    palette.accent = accent;
    t.palette = palette;
    t.aspetto = VelAspetto::acceso();
    t.scheme.primary = accent;
    t.scheme.onPrimary = kWhite;

    t.filledButton.background = accent;
    t.filledButton.disabledBackground = p.border;
    t.filledButton.foreground = kWhite;
    t.filledButton.disabledForeground = p.textMuted;
    t.filledButton.outline = kTransparent;
    t.filledButton.outlineWidth = 0;
    t.filledButton.pill = true;
    t.outlinedButton.pill = true;
    t.textButton.pill = true;

    t.switches.thumbSelected = kWhite;
    t.switches.thumbUnselected = kWhite;
    t.switches.trackDisabled = withOpacity(p.border, 0.5);
    t.switches.trackSelected = dark ? kVerdeScuro : kVerdeChiaro;
    t.switches.trackUnselected = p.border;

    t.field.restingRadius = 12;
    t.field.restingWidth = 0;
    t.field.focusedRadius = 12;
    t.field.focusedWidth = 1.5;
    t.field.focusedColor = accent;

    t.checkbox = VelToggleStyle{accent, kTransparent, kWhite, p.textMuted, 1.4, 5};
    t.radio.fillSelected = accent;
    t.radio.fillUnselected = p.textMuted;
    t.progress = VelProgressStyle{accent, p.border, kTransparent};

    t.dialog.radius = 20;
    t.dialog.elevation = 24;
    t.dialog.barrier = withOpacity(kBlack, dark ? 0.50 : 0.28);
    t.dialog.title = p.textPrimary;
    t.dialog.titleSize = 17;
    t.dialog.titleWeight = 700;
    t.dialog.titleLetterSpacing = -0.2;
    t.dialog.content = p.textSecondary;
    t.dialog.contentSize = 15;
    t.dialog.contentLineHeight = 1.4;

    t.chip = VelChipStyle{p.surfaceVariant, withOpacity(accent, 0.14), kTransparent, true, base.chip.radius, false};

    t.menu.radius = 14;
    t.menu.borderWidth = 0.5;
    t.menu.border = withOpacity(p.border, 0.60);
    t.menu.elevation = 12;
    t.menu.shadow = withOpacity(kBlack, 0.22);

    t.divider = withOpacity(p.border, 0.70);
    return t;
}

VelAspettoNuovo::VelAspettoNuovo(QWidget* child, QWidget* parent)
    : QWidget(parent)
    , m_scope(new VelTheme(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    followParentScope();
    setChild(child);
}

void VelAspettoNuovo::setChild(QWidget* child)
{
    if (child == m_child)
        return;
    if (m_child)
        m_child->deleteLater();
    m_child = child;
    if (m_child)
        layout()->addWidget(m_child);
}

bool VelAspettoNuovo::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange)
        followParentScope();
    return QWidget::event(event);
}

void VelAspettoNuovo::followParentScope()
{
    // Derived each time the theme above changes; a subtree already new passes through.
    m_scope->follow(VelTheme::of(parentWidget()), [](const VelThemeData& above) {
        return above.nuovo() ? above : temaAspettoNuovo(above);
    });
}

} // namespace vl

#include "moc_vel_aspetto_nuovo.cpp"
