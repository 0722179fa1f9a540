// Small pictures share pages: each gets its own rectangle with a texel of rim on every side, none
// overlaps another or leaves the page, and a page that is full says so instead of overlapping.
#include "platform/sdl/atlas.hpp"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using sdl::AtlasPacker;
using sdl::AtlasSpot;

bool overlap(const AtlasSpot& a, const AtlasSpot& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(Atlas, PicturesOfOneHeightLieSideBySideWithTheirRims) {
    AtlasPacker page(256, 256);
    struct Row {
        int w, h;
        AtlasSpot expected;
    };
    for (const Row& r : {Row{30, 40, {0, 0, 32, 42}},     // the first shelf
                         Row{50, 40, {32, 0, 52, 42}},    // beside it
                         Row{10, 100, {0, 42, 12, 102}},  // too tall: a shelf of its own below
                         Row{20, 36, {84, 0, 22, 38}},    // a little shorter: on the first shelf
                         Row{20, 10, {0, 144, 22, 12}},   // far shorter: not on a tall shelf
                         Row{200, 40, {0, 156, 202, 42}}, // the first shelf has no room left for it
                         Row{60, 96, {12, 42, 62, 98}}}) {
        const auto spot = page.place(r.w, r.h);
        ASSERT_TRUE(spot) << r.w << "x" << r.h;
        EXPECT_EQ(spot->x, r.expected.x) << r.w << "x" << r.h;
        EXPECT_EQ(spot->y, r.expected.y) << r.w << "x" << r.h;
        EXPECT_EQ(spot->w, r.expected.w) << r.w << "x" << r.h;
        EXPECT_EQ(spot->h, r.expected.h) << r.w << "x" << r.h;
    }
}

TEST(Atlas, AFullPageNeverOverlapsAndClearingFreesIt) {
    AtlasPacker page(512, 512);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> side(1, 120);
    std::vector<AtlasSpot> spots;
    int refused = 0;
    for (int i = 0; i < 400; ++i) {
        const int w = side(random), h = side(random);
        const auto spot = page.place(w, h);
        if (!spot) {
            ++refused;
            continue;
        }
        EXPECT_EQ(spot->w, w + 2);
        EXPECT_EQ(spot->h, h + 2);
        EXPECT_TRUE(spot->x >= 0 && spot->y >= 0 && spot->x + spot->w <= 512 && spot->y + spot->h <= 512)
            << "outside the page at " << spot->x << "," << spot->y;
        for (const AtlasSpot& other : spots)
            ASSERT_FALSE(overlap(*spot, other)) << "at " << spot->x << "," << spot->y << " over " << other.x << "," << other.y;
        spots.push_back(*spot);
    }
    EXPECT_GT(refused, 0) << "400 pictures of up to 120 a side are more than one page holds";
    EXPECT_GT(spots.size(), 40u) << "the page is used, not refused early";

    page.clear();
    const auto again = page.place(510, 510);
    ASSERT_TRUE(again) << "a cleared page has room for a picture as big as the page";
    EXPECT_EQ(again->x, 0);
    EXPECT_EQ(again->y, 0);
}

TEST(Atlas, PicturesThatCannotFitAreRefused) {
    AtlasPacker page(64, 64);
    for (auto [w, h] : {std::pair{63, 10}, std::pair{10, 63}, std::pair{0, 10}, std::pair{10, 0}})
        EXPECT_FALSE(page.place(w, h)) << w << "x" << h;
    EXPECT_TRUE(page.place(62, 62)) << "exactly the page with its rim";
    EXPECT_FALSE(page.place(1, 1)) << "nothing is left";
}

}  // namespace
