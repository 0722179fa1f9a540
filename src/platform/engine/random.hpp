#pragma once
// The game's one seeded random source. Ranges are mapped from the raw 32-bit output by our own
// arithmetic (not std:: distributions, which differ between standard libraries), so a seed gives
// the same run on every platform.
#include <cstdint>

namespace eng {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }

    void reseed(std::uint64_t seed);
    std::uint32_t next();  // PCG32 (XSH RR)

    // A whole number in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int intRange(int minInclusive, int maxExclusive);
    // A float in the closed range [min, max].
    float floatRange(float min, float max);

private:
    std::uint64_t m_state = 0;
    std::uint64_t m_inc = 0;
};

}  // namespace eng
