#pragma once
// The seeded generator behind every procedural recipe (brush tips, grain tiles) and the
// stable string hash their seeds come from. Same seed, same draws, on every run and platform:
// only fixed-width integer arithmetic is used.

#include <QString>

#include <cstdint>

namespace veldc {

class SeededRandom {
public:
    explicit SeededRandom(std::int64_t seed);

    // A double in [0, 1) made of 53 random bits: a 26-bit integer times 2^27 plus a 27-bit
    // integer, divided by 2^53.
    double nextDouble();
    // A uniform integer in 0..n-1; n must be in 1..2^32 (0 or less answers 0).
    std::uint32_t nextInt(std::int64_t n);

private:
    std::uint32_t next32();

    std::uint64_t m_state;
};

// FNV-1a over the UTF-16 units of `text`, folded to the low 31 bits: a seed that stays the
// same across runs and builds.
std::int32_t stableStringHash(const QString& text);

} // namespace veldc
