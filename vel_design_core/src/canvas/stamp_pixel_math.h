#pragma once
// The pixel arithmetic of the stamp compositor, the raster engine's own: premultiplied ARGB32
// pixels spread to one channel per 16-bit lane, its byte multiply and truncating bilinear
// weights, source-over with coverage; and the same on two neighbouring pixels at once with
// SSE2. Included only by the compositor, which is built optimised.

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace veldc::canvas::stamp_pixels {

constexpr std::uint64_t kLanes = 0x00ff00ff00ff00ffULL;

// A premultiplied ARGB32 pixel spread to one channel per 16-bit lane, and back.
inline std::uint64_t spread(std::uint32_t p)
{
    return (std::uint64_t(p) | (std::uint64_t(p) << 24)) & kLanes;
}

inline std::uint32_t gather(std::uint64_t lanes)
{
    return std::uint32_t(lanes) | std::uint32_t(lanes >> 24);
}

// x * a / 255 per channel, rounded the way the raster engine's byte multiply rounds.
inline std::uint32_t byteMul(std::uint32_t p, std::uint32_t a)
{
    std::uint64_t t = spread(p) * a;
    t = ((t + ((t >> 8) & kLanes) + 0x0080008000800080ULL) >> 8) & kLanes;
    return gather(t);
}

// (x * (256 - w) + y * w) / 256 per channel, truncated, on spread pixels.
inline std::uint64_t lerp256(std::uint64_t x, std::uint64_t y, std::uint32_t w)
{
    return ((x * (256 - w) + y * w) >> 8) & kLanes;
}

// Bilinear with 4-bit weights (0..16 each way), one truncation, on spread pixels.
inline std::uint64_t bilinear16(std::uint64_t tl, std::uint64_t tr, std::uint64_t bl, std::uint64_t br,
                                std::uint32_t dx, std::uint32_t dy)
{
    const std::uint32_t xy = dx * dy;
    const std::uint64_t sum = tl * (256 - 16 * dx - 16 * dy + xy) + tr * (16 * dx - xy) + bl * (16 * dy - xy) + br * xy;
    return (sum >> 8) & kLanes;
}

// Source-over with the pixel's coverage (0..255).
inline void blendOver(std::uint32_t& d, std::uint32_t s, std::uint32_t coverage)
{
    if (coverage < 255)
        s = byteMul(s, coverage);
    if (s >= 0xff000000u)
        d = s;
    else if (s != 0)
        d = s + byteMul(d, 255 - (s >> 24));
}

#if defined(__SSE2__)
// Two pixels side by side in one register, one channel per 16-bit lane (the spread order),
// with the same arithmetic as the one-pixel functions above, lane by lane.
inline __m128i pairOf(std::uint64_t first, std::uint64_t second)
{
    return _mm_set_epi64x(std::int64_t(second), std::int64_t(first));
}

inline __m128i weightsOf(std::uint32_t first, std::uint32_t second)
{
    return _mm_set_epi16(short(second), short(second), short(second), short(second), short(first), short(first),
                         short(first), short(first));
}

inline __m128i byteMulPair(__m128i x, __m128i a)
{
    const __m128i t = _mm_mullo_epi16(x, a);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), _mm_set1_epi16(0x80)), 8);
}

inline __m128i lerp256Pair(__m128i x, __m128i y, __m128i w)
{
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(x, _mm_sub_epi16(_mm_set1_epi16(256), w)),
                                        _mm_mullo_epi16(y, w)),
                          8);
}

// blendOver on two neighbours. Without its branches: a transparent sample or no coverage
// leaves the pixel as it is, an opaque one replaces it, as there.
inline void blendOverPair(std::uint32_t* d, __m128i s, std::uint32_t coverage0, std::uint32_t coverage1)
{
    s = byteMulPair(s, weightsOf(coverage0, coverage1));
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
    // Bytes B G R A to lanes B R G A and back: the same lane swap both ways.
    const auto swapMiddle = [](__m128i v) {
        return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(3, 1, 2, 0)), _MM_SHUFFLE(3, 1, 2, 0));
    };
    auto* pixels = reinterpret_cast<__m128i*>(d);
    const __m128i under = swapMiddle(_mm_unpacklo_epi8(_mm_loadl_epi64(pixels), _mm_setzero_si128()));
    const __m128i r = _mm_add_epi16(s, byteMulPair(under, _mm_sub_epi16(_mm_set1_epi16(255), alpha)));
    const __m128i bytes = swapMiddle(r);
    _mm_storel_epi64(pixels, _mm_packus_epi16(bytes, bytes));
}
#endif

} // namespace veldc::canvas::stamp_pixels
