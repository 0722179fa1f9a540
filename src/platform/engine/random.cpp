#include "platform/engine/random.hpp"

#include <algorithm>

namespace eng {

void Random::reseed(std::uint64_t seed) {
    m_state = 0;
    m_inc = (seed << 1u) | 1u;
    next();
    m_state += seed ^ 0x853c49e6748fea9bULL;
    next();
}

std::uint32_t Random::next() {
    const std::uint64_t old = m_state;
    m_state = old * 6364136223846793005ULL + m_inc;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::intRange(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-shift with rejection: unbiased and identical everywhere.
    const std::uint64_t threshold = (0x100000000ULL - span) % span;
    for (;;) {
        const std::uint64_t m = static_cast<std::uint64_t>(next()) * span;
        // Added in 64 bits: the offset alone can exceed int for a range wider than half of it.
        if ((m & 0xffffffffULL) >= threshold)
            return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(m >> 32u));
    }
}

float Random::floatRange(float min, float max) {
    // 24 random bits over 2^24 - 1 steps reach both ends exactly.
    const float unit = static_cast<float>(next() >> 8u) / 16777215.0f;
    // Rounding can step one float past an end (0.7 + 1.2 * 1 is 1.9000001); the range is closed.
    return std::clamp(min + (max - min) * unit, std::min(min, max), std::max(min, max));
}

}  // namespace eng
