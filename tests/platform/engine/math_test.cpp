// Turning a vector: an unturned one comes out with the very sums a turn by any angle makes, down
// to the sign of a zero, which a transform's later sums can carry on.
#include "platform/engine/math.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace {

std::uint32_t bitsOf(float f) { return std::bit_cast<std::uint32_t>(f); }

TEST(Math, TurningByNoAngleMakesTheSumsOfATurn) {
    const struct {
        eng::Vec2 v;
        float degrees;
        eng::Vec2 expected;  // to the bit
    } cases[] = {
        {{1, 2}, 0, {1, 2}},
        {{-3.5f, 0.25f}, 0, {-3.5f, 0.25f}},
        {{-0.0f, -1}, 0, {0.0f, -1}},       // -0 - (-1 * 0) is +0
        {{-0.0f, -0.0f}, 0, {0.0f, -0.0f}},  // -0 - (-0 * 0) is +0, -0 * 0 + -0 is -0
        {{3, -0.0f}, -0.0f, {3, -0.0f}},     // the sine of -0 is -0
        {{2, 5}, -0.0f, {2, 5}},
    };
    for (const auto& c : cases) {
        const eng::Vec2 r = eng::rotated(c.v, c.degrees);
        EXPECT_EQ(bitsOf(r.x), bitsOf(c.expected.x)) << c.v.x << ", " << c.v.y << " by " << c.degrees;
        EXPECT_EQ(bitsOf(r.y), bitsOf(c.expected.y)) << c.v.x << ", " << c.v.y << " by " << c.degrees;
    }
}

TEST(Math, ATurnGoesCounterclockwiseInDegrees) {
    const struct {
        float degrees;
        eng::Vec2 expected;
    } cases[] = {{90, {0, 1}}, {180, {-1, 0}}, {-90, {0, -1}}, {45, {0.70710678f, 0.70710678f}}, {360, {1, 0}}};
    for (const auto& c : cases) {
        const eng::Vec2 r = eng::rotated({1, 0}, c.degrees);
        EXPECT_NEAR(r.x, c.expected.x, 1e-6f) << c.degrees;
        EXPECT_NEAR(r.y, c.expected.y, 1e-6f) << c.degrees;
    }
}

}  // namespace
