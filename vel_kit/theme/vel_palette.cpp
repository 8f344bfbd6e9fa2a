#include "vel_kit/theme/vel_palette.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace vl {

namespace {

int lerpChannel(int from, int to, double t)
{
    return std::clamp(static_cast<int>(std::lround(from + (to - from) * t)), 0, 255);
}

} // namespace

QRgb lerpRgb(QRgb from, QRgb to, double t)
{
    return qRgba(lerpChannel(qRed(from), qRed(to), t), lerpChannel(qGreen(from), qGreen(to), t),
                 lerpChannel(qBlue(from), qBlue(to), t), lerpChannel(qAlpha(from), qAlpha(to), t));
}

QRgb withOpacity(QRgb colour, double opacity)
{
    const int alpha = std::clamp(static_cast<int>(std::lround(qAlpha(colour) * opacity)), 0, 255);
    return qRgba(qRed(colour), qGreen(colour), qBlue(colour), alpha);
}

const VelPalette& VelPalette::dark()
{
    static const VelPalette palette{
        0xFF050505, 0xFF111111, 0xFF1A1A1A, 0xFF0D0D0D, 0xFF222222, 0xFF333333,
        0xFFE8E8E8, 0xFF999999, 0xFF888888, 0xFFE8E8E8, 0xFF999999,
    };
    return palette;
}

const VelPalette& VelPalette::light()
{
    static const VelPalette palette{
        0xFFF5F5F7, 0xFFFFFFFF, 0xFFF0F0F2, 0xFFFFFFFF, 0xFFE0E0E4, 0xFFD0D0D5,
        0xFF1A1A24, 0xFF5A5A70, 0xFF6A6A7C, 0xFF1A1A24, 0xFF5A5A70,
    };
    return palette;
}

VelPalette VelPalette::lerp(const VelPalette* other, double t) const
{
    if (!other)
        return *this;
    return VelPalette{
        lerpRgb(background, other->background, t),
        lerpRgb(surface, other->surface, t),
        lerpRgb(surfaceVariant, other->surfaceVariant, t),
        lerpRgb(card, other->card, t),
        lerpRgb(border, other->border, t),
        lerpRgb(borderLight, other->borderLight, t),
        lerpRgb(textPrimary, other->textPrimary, t),
        lerpRgb(textSecondary, other->textSecondary, t),
        lerpRgb(textMuted, other->textMuted, t),
        lerpRgb(accent, other->accent, t),
        lerpRgb(accentSecondary, other->accentSecondary, t),
    };
}

} // namespace vl
