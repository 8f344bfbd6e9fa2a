#include "vel_design_core/src/design_enums.h"

namespace veldc {

namespace {

constexpr std::array<const char*, 20> kBlendNames = {
    "normal", "darken", "multiply", "colorBurn", "lighten", "screen", "colorDodge", "linearDodge",
    "overlay", "softLight", "hardLight", "vividLight", "linearLight", "pinLight", "difference",
    "exclusion", "hue", "saturation", "color", "luminosity"};

constexpr std::array<const char*, 11> kKindNames = {
    "clientPhoto", "reference", "measures", "draft", "migliora", "variant", "ink", "geometry",
    "stencil", "text", "corpo3d"};

constexpr std::array<const char*, 5> kModeNames = {"normal", "vertical", "circular", "mirrored", "line"};

template<std::size_t N>
std::optional<std::size_t> indexOf(const std::array<const char*, N>& names, const std::optional<QString>& name)
{
    if (!name)
        return std::nullopt;
    for (std::size_t i = 0; i < N; ++i) {
        if (*name == QLatin1String(names[i]))
            return i;
    }
    return std::nullopt;
}

} // namespace

QString blendModeName(ImageBlendMode mode)
{
    return QLatin1String(kBlendNames.at(static_cast<std::size_t>(mode)));
}

ImageBlendMode blendModeFromName(const std::optional<QString>& name)
{
    const auto index = indexOf(kBlendNames, name);
    return index ? static_cast<ImageBlendMode>(*index) : ImageBlendMode::normal;
}

QString DesignLayerKindCodec::name(DesignLayerKind kind)
{
    return QLatin1String(kKindNames.at(static_cast<std::size_t>(kind)));
}

DesignLayerKind DesignLayerKindCodec::fromName(const std::optional<QString>& name)
{
    const auto index = indexOf(kKindNames, name);
    return index ? static_cast<DesignLayerKind>(*index) : DesignLayerKind::draft;
}

QString imageRoleName(ImageElementRole role)
{
    return role == ImageElementRole::reference ? QStringLiteral("reference") : QStringLiteral("content");
}

ImageElementRole imageRoleFromName(const std::optional<QString>& name)
{
    return name && *name == QLatin1String("reference") ? ImageElementRole::reference : ImageElementRole::content;
}

QString textModeName(TextElementMode mode)
{
    return QLatin1String(kModeNames.at(static_cast<std::size_t>(mode)));
}

TextElementMode textModeFromName(const std::optional<QString>& name)
{
    const auto index = indexOf(kModeNames, name);
    return index ? static_cast<TextElementMode>(*index) : TextElementMode::normal;
}

QString textAlignmentStoredName(TextAlignment align)
{
    switch (align) {
    case TextAlignment::left: return QStringLiteral("left");
    case TextAlignment::right: return QStringLiteral("right");
    case TextAlignment::center: return QStringLiteral("center");
    case TextAlignment::end: return QStringLiteral("end");
    case TextAlignment::justify:
    case TextAlignment::start: break;
    }
    return QStringLiteral("start");
}

TextAlignment textAlignmentFromName(const std::optional<QString>& name)
{
    if (name) {
        if (*name == QLatin1String("left")) return TextAlignment::left;
        if (*name == QLatin1String("right")) return TextAlignment::right;
        if (*name == QLatin1String("center")) return TextAlignment::center;
        if (*name == QLatin1String("end")) return TextAlignment::end;
    }
    return TextAlignment::start;
}

} // namespace veldc
