#pragma once
// The enumerations of the design records, stored by their exact (case-sensitive) names.

#include <QString>

#include <array>
#include <optional>

namespace veldc {

enum class ImageBlendMode {
    normal, darken, multiply, colorBurn, lighten, screen, colorDodge, linearDodge, overlay,
    softLight, hardLight, vividLight, linearLight, pinLight, difference, exclusion, hue,
    saturation, color, luminosity
};

enum class DesignLayerKind {
    clientPhoto, reference, measures, draft, migliora, variant, ink, geometry, stencil, text, corpo3d
};

enum class ImageElementRole { content, reference };

enum class TextElementMode { normal, vertical, circular, mirrored, line };

enum class TextAlignment { left, right, center, justify, start, end };

QString blendModeName(ImageBlendMode mode);
// Exact match; none or an unknown name gives normal.
ImageBlendMode blendModeFromName(const std::optional<QString>& name);

struct DesignLayerKindCodec {
    static QString name(DesignLayerKind kind);
    // Exact match; none, an empty text or an unknown name gives draft.
    static DesignLayerKind fromName(const std::optional<QString>& name);
};

QString imageRoleName(ImageElementRole role);
// "reference" gives the reference role, anything else content.
ImageElementRole imageRoleFromName(const std::optional<QString>& name);

QString textModeName(TextElementMode mode);
// Exact match; anything else gives normal.
TextElementMode textModeFromName(const std::optional<QString>& name);

// The stored alignment: left, right, center and end keep their names, everything else
// (justify among them) is written "start".
QString textAlignmentStoredName(TextAlignment align);
TextAlignment textAlignmentFromName(const std::optional<QString>& name);

} // namespace veldc
