// The game's seeded random source: repeatable, and its ranges mapped by our own arithmetic.
#include "platform/engine/random.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "platform/engine/engine.hpp"

namespace {

TEST(Random, TheSameSeedGivesTheSameSequence) {
    eng::Random a(77), b(77), other(78);
    int differs = 0;
    for (int i = 0; i < 1000; ++i) {
        const std::uint32_t x = a.next();
        EXPECT_EQ(x, b.next()) << "draw " << i;
        if (x != other.next()) ++differs;
    }
    EXPECT_GT(differs, 990) << "a different seed should give a different sequence";

    eng::Random c(5), d(5);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(c.intRange(-10, 10), d.intRange(-10, 10));
        EXPECT_EQ(c.floatRange(-1, 1), d.floatRange(-1, 1));
    }
    c.reseed(77);
    eng::Random e(77);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(c.next(), e.next()) << "reseeding must restart the sequence";
}

TEST(Random, ASeedGivesTheSameRunEverywhere) {
    // Fixed values: a change here changes every recorded run and every script that relies on a seed.
    eng::Random r(12345);
    std::vector<int> got;
    for (int i = 0; i < 8; ++i) got.push_back(r.intRange(0, 100));
    EXPECT_EQ(got, (std::vector<int>{57, 14, 14, 86, 36, 12, 74, 45}));

    eng::Engine engine(eng::EngineConfig{12345});
    EXPECT_EQ(engine.random().next(), 2476761756u);
}

TEST(Random, IntRangeIsHalfOpenAndCoversItsRange) {
    const struct {
        int min, max;
    } cases[] = {{0, 2}, {0, 10}, {-3, 4}, {5, 6}, {-100, -90}, {0, 21}};
    eng::Random r(9);
    for (const auto& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 5000; ++i) {
            const int v = r.intRange(c.min, c.max);
            ASSERT_GE(v, c.min) << "[" << c.min << ", " << c.max << ")";
            ASSERT_LT(v, c.max) << "[" << c.min << ", " << c.max << ")";
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << "[" << c.min << ", " << c.max << ") not covered";
    }
    // An empty or reversed range gives its lower bound; the widest range does not overflow.
    EXPECT_EQ(r.intRange(4, 4), 4);
    EXPECT_EQ(r.intRange(4, 1), 4);
    for (int i = 0; i < 100; ++i) EXPECT_LT(r.intRange(INT_MIN, INT_MAX), INT_MAX);
}

TEST(Random, FloatRangeIsClosedAndReachesItsTop) {
    const struct {
        float min, max;
    } cases[] = {{0, 1}, {-1.3f, 2.7f}, {0.7f, 1.9f}, {-5.2f, -1.1f}, {2, 2}};
    eng::Random r(3);
    for (const auto& c : cases) {
        float lo = c.max, hi = c.min;
        for (int i = 0; i < 20000; ++i) {
            const float v = r.floatRange(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, c.max);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        const float span = c.max - c.min;
        EXPECT_LE(lo, c.min + span * 0.001f) << "[" << c.min << ", " << c.max << "]";
        EXPECT_GE(hi, c.max - span * 0.001f) << "[" << c.min << ", " << c.max << "]";
    }
    // The top comes once in 2^24 draws; find it and check it lands on the end exactly, not past it.
    eng::Random scan(1);
    bool found = false;
    for (long i = 0; i < (1L << 26) && !found; ++i) {
        const eng::Random before = scan;
        if ((scan.next() >> 8) != 0xFFFFFFu) continue;
        found = true;
        for (const auto& c : cases) {
            eng::Random at = before;
            EXPECT_EQ(at.floatRange(c.min, c.max), c.max) << "[" << c.min << ", " << c.max << "] at its top";
        }
        eng::Random at = before;
        EXPECT_EQ(at.floatRange(0, 1), 1.0f);
    }
    EXPECT_TRUE(found);
}

}  // namespace
