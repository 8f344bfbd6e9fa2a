#include "vel_design_core/src/photo_edit_params.h"

#include <array>
#include <functional>

namespace veldc {

namespace {

struct Field {
    const char* key;
    double PhotoEditParams::Values::*member;
    double low;
    double high;
};

// Field order, JSON key and processing range.
constexpr std::array<Field, 10> kFields{{
    {"br", &PhotoEditParams::Values::brightness, -1, 1},
    {"co", &PhotoEditParams::Values::contrast, -1, 1},
    {"sa", &PhotoEditParams::Values::saturation, -1, 1},
    {"ex", &PhotoEditParams::Values::exposure, -1, 1},
    {"wa", &PhotoEditParams::Values::warmth, -1, 1},
    {"sh", &PhotoEditParams::Values::sharpness, 0, 1},
    {"hi", &PhotoEditParams::Values::highlights, -1, 1},
    {"sd", &PhotoEditParams::Values::shadows, -1, 1},
    {"vi", &PhotoEditParams::Values::vignette, 0, 1},
    {"bp", &PhotoEditParams::Values::blackPoint, 0, 0.9},
}};

} // namespace

bool PhotoEditParams::isNeutral() const
{
    for (const Field& f : kFields) {
        if (m_v.*f.member != 0)
            return false;
    }
    return true;
}

PhotoEditParams::Values PhotoEditParams::clamped() const
{
    Values out;
    for (const Field& f : kFields)
        out.*f.member = clampReal(m_v.*f.member, f.low, f.high);
    return out;
}

PhotoEditParams PhotoEditParams::copyWith(const Changes& c) const
{
    Values v = m_v;
    v.brightness = c.brightness.value_or(v.brightness);
    v.contrast = c.contrast.value_or(v.contrast);
    v.saturation = c.saturation.value_or(v.saturation);
    v.exposure = c.exposure.value_or(v.exposure);
    v.warmth = c.warmth.value_or(v.warmth);
    v.sharpness = c.sharpness.value_or(v.sharpness);
    v.highlights = c.highlights.value_or(v.highlights);
    v.shadows = c.shadows.value_or(v.shadows);
    v.vignette = c.vignette.value_or(v.vignette);
    return PhotoEditParams(v);
}

Json PhotoEditParams::toJson() const
{
    Json out = Json::object();
    for (const Field& f : kFields) {
        const double value = m_v.*f.member;
        // A NaN is not 0, so it is written too (as null: JSON has no NaN).
        if (value != 0)
            out[f.key] = value;
    }
    return out;
}

PhotoEditParams PhotoEditParams::fromJson(const Json& value)
{
    Values v;
    if (!value.is_object())
        return PhotoEditParams(v);
    for (const Field& f : kFields) {
        const auto found = value.find(f.key);
        if (found == value.end())
            continue;
        if (const std::optional<double> number = finiteNumber(*found))
            v.*f.member = clampReal(*number, f.low, f.high);
    }
    return PhotoEditParams(v);
}

bool PhotoEditParams::operator==(const PhotoEditParams& other) const
{
    for (const Field& f : kFields) {
        if (!(m_v.*f.member == other.m_v.*f.member))
            return false;
    }
    return true;
}

std::size_t PhotoEditParams::hash() const
{
    std::size_t h = 17;
    for (const Field& f : kFields)
        h = h * 31 + std::hash<double>{}(m_v.*f.member);
    return h;
}

} // namespace veldc
