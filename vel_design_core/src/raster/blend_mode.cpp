#include "vel_design_core/src/raster/blend_mode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace veldc::raster {

namespace {

struct Px {
    float r, g, b, a;
};

struct Rgb {
    float r, g, b;
};

inline Px load(QRgb p)
{
    constexpr float k = 1.0f / 255.0f;
    return {qRed(p) * k, qGreen(p) * k, qBlue(p) * k, qAlpha(p) * k};
}

// Rounds half up; truncation equals floor wherever the result survives the clamp, and avoids
// a library call per channel.
inline int toByte(float v)
{
    const int i = static_cast<int>(v * 255.0f + 0.5f);
    return std::clamp(i, 0, 255);
}

// Colour channels never exceed alpha: the premultiplied format relies on it.
inline QRgb store(const Px& p)
{
    const int a = toByte(p.a);
    return qRgba(std::min(toByte(p.r), a), std::min(toByte(p.g), a), std::min(toByte(p.b), a), a);
}

inline float divOrZero(float c, float a)
{
    return a > 0.0f ? std::min(c / a, 1.0f) : 0.0f;
}

// --- separable blend functions on straight colours -------------------------------------

inline float hardLight(float cb, float cs)
{
    if (cs <= 0.5f)
        return cb * 2.0f * cs;
    const float s = 2.0f * cs - 1.0f;
    return cb + s - cb * s;
}

inline float colorDodge(float cb, float cs)
{
    if (cb <= 0.0f)
        return 0.0f;
    if (cs >= 1.0f)
        return 1.0f;
    return std::min(1.0f, cb / (1.0f - cs));
}

inline float colorBurn(float cb, float cs)
{
    if (cb >= 1.0f)
        return 1.0f;
    if (cs <= 0.0f)
        return 0.0f;
    return 1.0f - std::min(1.0f, (1.0f - cb) / cs);
}

inline float softLight(float cb, float cs)
{
    if (cs <= 0.5f)
        return cb - (1.0f - 2.0f * cs) * cb * (1.0f - cb);
    const float d = cb <= 0.25f ? ((16.0f * cb - 12.0f) * cb + 4.0f) * cb : std::sqrt(cb);
    return cb + (2.0f * cs - 1.0f) * (d - cb);
}

template <BlendMode M>
inline float separable(float cb, float cs)
{
    if constexpr (M == BlendMode::Multiply)
        return cb * cs;
    else if constexpr (M == BlendMode::Screen)
        return cb + cs - cb * cs;
    else if constexpr (M == BlendMode::Overlay)
        return hardLight(cs, cb);
    else if constexpr (M == BlendMode::Darken)
        return std::min(cb, cs);
    else if constexpr (M == BlendMode::Lighten)
        return std::max(cb, cs);
    else if constexpr (M == BlendMode::ColorDodge)
        return colorDodge(cb, cs);
    else if constexpr (M == BlendMode::ColorBurn)
        return colorBurn(cb, cs);
    else if constexpr (M == BlendMode::HardLight)
        return hardLight(cb, cs);
    else if constexpr (M == BlendMode::SoftLight)
        return softLight(cb, cs);
    else if constexpr (M == BlendMode::Difference)
        return std::fabs(cb - cs);
    else
        return cb + cs - 2.0f * cb * cs; // Exclusion
}

// --- non-separable helpers (Lum, ClipColor, SetLum, Sat, SetSat) --------------------------

inline float lum(const Rgb& c)
{
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

inline Rgb clipColor(Rgb c)
{
    const float l = lum(c);
    const float n = std::min({c.r, c.g, c.b});
    const float x = std::max({c.r, c.g, c.b});
    if (n < 0.0f) {
        const float k = l / (l - n);
        c = {l + (c.r - l) * k, l + (c.g - l) * k, l + (c.b - l) * k};
    }
    if (x > 1.0f) {
        const float k = (1.0f - l) / (x - l);
        c = {l + (c.r - l) * k, l + (c.g - l) * k, l + (c.b - l) * k};
    }
    return c;
}

inline Rgb setLum(const Rgb& c, float l)
{
    const float d = l - lum(c);
    return clipColor({c.r + d, c.g + d, c.b + d});
}

inline float sat(const Rgb& c)
{
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

inline Rgb setSat(Rgb c, float s)
{
    float* ch[3] = {&c.r, &c.g, &c.b};
    // Order the three channels as min, mid, max without moving their values.
    if (*ch[0] > *ch[1])
        std::swap(ch[0], ch[1]);
    if (*ch[1] > *ch[2])
        std::swap(ch[1], ch[2]);
    if (*ch[0] > *ch[1])
        std::swap(ch[0], ch[1]);
    float& cmin = *ch[0];
    float& cmid = *ch[1];
    float& cmax = *ch[2];
    if (cmax > cmin) {
        cmid = (cmid - cmin) * s / (cmax - cmin);
        cmax = s;
    } else {
        cmid = 0.0f;
        cmax = 0.0f;
    }
    cmin = 0.0f;
    return c;
}

template <BlendMode M>
inline Rgb nonSeparable(const Rgb& cb, const Rgb& cs)
{
    if constexpr (M == BlendMode::Hue)
        return setLum(setSat(cs, sat(cb)), lum(cb));
    else if constexpr (M == BlendMode::Saturation)
        return setLum(setSat(cb, sat(cs)), lum(cb));
    else if constexpr (M == BlendMode::Color)
        return setLum(cs, lum(cb));
    else
        return setLum(cb, lum(cs)); // Luminosity
}

constexpr bool isSeparable(BlendMode m)
{
    return m >= BlendMode::Multiply && m <= BlendMode::Exclusion;
}

constexpr bool isNonSeparable(BlendMode m)
{
    return m >= BlendMode::Hue;
}

// Modes where a transparent source pixel leaves the destination as it is.
constexpr bool transparentSourceKeepsDestination(BlendMode m)
{
    return m != BlendMode::Clear && m != BlendMode::Source && m != BlendMode::DestinationIn;
}

template <BlendMode M>
inline Px blend(const Px& s, const Px& d)
{
    if constexpr (M == BlendMode::Clear) {
        return {0, 0, 0, 0};
    } else if constexpr (M == BlendMode::Source) {
        return s;
    } else if constexpr (M == BlendMode::SourceOver) {
        const float k = 1.0f - s.a;
        return {s.r + d.r * k, s.g + d.g * k, s.b + d.b * k, s.a + d.a * k};
    } else if constexpr (M == BlendMode::DestinationOver) {
        const float k = 1.0f - d.a;
        return {d.r + s.r * k, d.g + s.g * k, d.b + s.b * k, d.a + s.a * k};
    } else if constexpr (M == BlendMode::SourceAtop) {
        const float k = 1.0f - s.a;
        return {s.r * d.a + d.r * k, s.g * d.a + d.g * k, s.b * d.a + d.b * k, d.a};
    } else if constexpr (M == BlendMode::DestinationIn) {
        return {d.r * s.a, d.g * s.a, d.b * s.a, d.a * s.a};
    } else if constexpr (M == BlendMode::DestinationOut) {
        const float k = 1.0f - s.a;
        return {d.r * k, d.g * k, d.b * k, d.a * k};
    } else if constexpr (M == BlendMode::Plus) {
        return {std::min(s.r + d.r, 1.0f), std::min(s.g + d.g, 1.0f), std::min(s.b + d.b, 1.0f),
                std::min(s.a + d.a, 1.0f)};
    } else {
        const float ks = 1.0f - d.a; // weight of the source where the backdrop is empty
        const float kd = 1.0f - s.a;
        const float both = s.a * d.a;
        const Rgb cs{divOrZero(s.r, s.a), divOrZero(s.g, s.a), divOrZero(s.b, s.a)};
        const Rgb cb{divOrZero(d.r, d.a), divOrZero(d.g, d.a), divOrZero(d.b, d.a)};
        Rgb mixed;
        if constexpr (isSeparable(M))
            mixed = {separable<M>(cb.r, cs.r), separable<M>(cb.g, cs.g), separable<M>(cb.b, cs.b)};
        else
            mixed = nonSeparable<M>(cb, cs);
        return {s.r * ks + d.r * kd + both * mixed.r, s.g * ks + d.g * kd + both * mixed.g,
                s.b * ks + d.b * kd + both * mixed.b, s.a + d.a * kd};
    }
}

// x * a / 255 for the four bytes of x, rounded to nearest (two channels per multiply).
inline QRgb byteMul(QRgb x, unsigned a)
{
    unsigned t = (x & 0xff00ffu) * a;
    t = ((t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    unsigned u = ((x >> 8) & 0xff00ffu) * a;
    u = (u + ((u >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return t | u;
}

// Source-over without a clip edge, the most common composite, in integers. Over an opaque
// or empty backdrop it equals the float path; otherwise it may differ by one level.
void sourceOverRow(const QRgb* src, QRgb* dst, int count, float opacity)
{
    const unsigned op = static_cast<unsigned>(opacity * 255.0f + 0.5f);
    for (int i = 0; i < count; ++i) {
        QRgb s = src[i];
        if (s == 0)
            continue;
        if (op < 255)
            s = byteMul(s, op);
        const unsigned sa = qAlpha(s);
        dst[i] = sa == 255 ? s : s + byteMul(dst[i], 255 - sa);
    }
}

template <BlendMode M>
void compositeRowT(const QRgb* src, QRgb* dst, int count, float opacity, const unsigned char* coverage)
{
    constexpr float k = 1.0f / 255.0f;
    for (int i = 0; i < count; ++i) {
        const unsigned cov = coverage ? coverage[i] : 255u;
        if (cov == 0)
            continue;
        const QRgb sp = src[i];
        if constexpr (transparentSourceKeepsDestination(M)) {
            if (sp == 0)
                continue;
        }
        if constexpr (M == BlendMode::SourceOver) {
            if (qAlpha(sp) == 255 && opacity >= 1.0f && cov == 255) {
                dst[i] = sp;
                continue;
            }
        }
        Px s = load(sp);
        if (opacity < 1.0f)
            s = {s.r * opacity, s.g * opacity, s.b * opacity, s.a * opacity};
        const Px d = load(dst[i]);
        Px r = blend<M>(s, d);
        if (cov != 255) {
            const float t = cov * k;
            r = {d.r + (r.r - d.r) * t, d.g + (r.g - d.g) * t, d.b + (r.b - d.b) * t, d.a + (r.a - d.a) * t};
        }
        dst[i] = store(r);
    }
}

using RowFn = void (*)(const QRgb*, QRgb*, int, float, const unsigned char*);

template <int... I>
constexpr auto makeTable(std::integer_sequence<int, I...>)
{
    return std::array<RowFn, sizeof...(I)>{&compositeRowT<static_cast<BlendMode>(I)>...};
}

constexpr auto kRowFns = makeTable(std::make_integer_sequence<int, kBlendModeCount>{});

} // namespace

const char* blendModeName(BlendMode mode)
{
    switch (mode) {
    case BlendMode::Clear: return "clear";
    case BlendMode::Source: return "source";
    case BlendMode::SourceOver: return "source-over";
    case BlendMode::DestinationOver: return "destination-over";
    case BlendMode::SourceAtop: return "source-atop";
    case BlendMode::DestinationIn: return "destination-in";
    case BlendMode::DestinationOut: return "destination-out";
    case BlendMode::Plus: return "plus";
    case BlendMode::Multiply: return "multiply";
    case BlendMode::Screen: return "screen";
    case BlendMode::Overlay: return "overlay";
    case BlendMode::Darken: return "darken";
    case BlendMode::Lighten: return "lighten";
    case BlendMode::ColorDodge: return "color-dodge";
    case BlendMode::ColorBurn: return "color-burn";
    case BlendMode::HardLight: return "hard-light";
    case BlendMode::SoftLight: return "soft-light";
    case BlendMode::Difference: return "difference";
    case BlendMode::Exclusion: return "exclusion";
    case BlendMode::Hue: return "hue";
    case BlendMode::Saturation: return "saturation";
    case BlendMode::Color: return "color";
    case BlendMode::Luminosity: return "luminosity";
    }
    return "unknown";
}

float effectiveOpacity(double opacity)
{
    if (!(opacity < 0.9999)) // NaN counts as full, like a missing opacity
        return 1.0f;
    return static_cast<float>(std::clamp(opacity, 0.0, 254.0 / 255.0));
}

void compositeRow(BlendMode mode, const QRgb* src, QRgb* dst, int count, float opacity,
                  const unsigned char* coverage)
{
    const int index = static_cast<int>(mode);
    if (index < 0 || index >= kBlendModeCount || count <= 0)
        return;
    opacity = std::clamp(opacity, 0.0f, 1.0f);
    if (mode == BlendMode::SourceOver && coverage == nullptr) {
        sourceOverRow(src, dst, count, opacity);
        return;
    }
    kRowFns[static_cast<size_t>(index)](src, dst, count, opacity, coverage);
}

} // namespace veldc::raster
