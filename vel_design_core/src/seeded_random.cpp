#include "vel_design_core/src/seeded_random.h"

namespace veldc {

SeededRandom::SeededRandom(std::int64_t seed) : m_state(static_cast<std::uint64_t>(seed)) {}

std::uint32_t SeededRandom::next32()
{
    // SplitMix64: every seed, zero included, gives a full-period well-mixed stream.
    m_state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return static_cast<std::uint32_t>(z >> 32);
}

double SeededRandom::nextDouble()
{
    const std::uint64_t high = next32() >> 6; // 26 bits
    const std::uint64_t low = next32() >> 5;  // 27 bits
    return static_cast<double>((high << 27) + low) / 9007199254740992.0;
}

std::uint32_t SeededRandom::nextInt(std::int64_t n)
{
    if (n <= 1)
        return 0;
    const std::uint64_t range = static_cast<std::uint64_t>(n > 0x100000000LL ? 0x100000000LL : n);
    // Rejection keeps the draw exactly uniform: values at or above the last whole multiple of
    // the range are drawn again.
    const std::uint64_t limit = (0x100000000ULL / range) * range;
    for (;;) {
        const std::uint64_t value = next32();
        if (value < limit)
            return static_cast<std::uint32_t>(value % range);
    }
}

std::int32_t stableStringHash(const QString& text)
{
    std::uint32_t hash = 2166136261u;
    for (const QChar unit : text) {
        hash ^= unit.unicode();
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash & 0x7FFFFFFFu);
}

} // namespace veldc
