// Small pictures share pages: each gets its own rectangle with a texel of rim on every side, none
// overlaps another or leaves the page, and a page that is full says so instead of overlapping. A
// list laid out at once packs closer than its pictures coming one by one, and its pages are only
// as tall as what they hold.
#include "platform/sdl/atlas.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace {

using sdl::AtlasLayout;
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

// Each picture of the list has a place of its size and rim on a page, inside the rows the page
// says it uses, over no other.
void expectSound(const AtlasLayout& layout, const std::vector<std::pair<int, int>>& sizes, int width, int height) {
    ASSERT_EQ(layout.places.size(), sizes.size());
    std::vector<std::vector<AtlasSpot>> onPage(layout.pages.size());
    std::vector<int> lowest(layout.pages.size(), 0);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const AtlasLayout::Place& p = layout.places[i];
        const auto [w, h] = sizes[i];
        if (w + 2 > width || h + 2 > height) {
            EXPECT_EQ(p.page, -1) << "picture " << i << " is larger than a page";
            continue;
        }
        ASSERT_GE(p.page, 0) << "picture " << i;
        ASSERT_LT(p.page, static_cast<int>(layout.pages.size())) << "picture " << i;
        EXPECT_EQ(p.spot.w, w + 2) << "picture " << i;
        EXPECT_EQ(p.spot.h, h + 2) << "picture " << i;
        EXPECT_TRUE(p.spot.x >= 0 && p.spot.y >= 0 && p.spot.x + p.spot.w <= width) << "picture " << i;
        auto& others = onPage[static_cast<std::size_t>(p.page)];
        for (const AtlasSpot& other : others) ASSERT_FALSE(overlap(p.spot, other)) << "picture " << i;
        others.push_back(p.spot);
        int& low = lowest[static_cast<std::size_t>(p.page)];
        low = std::max(low, p.spot.y + p.spot.h);
    }
    for (std::size_t page = 0; page < layout.pages.size(); ++page) {
        EXPECT_EQ(layout.pages[page].used(), lowest[page]) << "page " << page << " uses the rows down to its lowest picture";
        EXPECT_LE(layout.pages[page].used(), height);
    }
}

TEST(Atlas, ALayoutPacksCloserThanPicturesAsTheyComeAndFitsItsPages) {
    // Wide tall pictures and a few short ones between them, as art comes in the order the game
    // names it: one by one, the short ones open a shelf of their own, where laid out at once they
    // fill what the tall ones leave of their shelves.
    const std::vector<std::pair<int, int>> sizes{{100, 60}, {40, 12}, {100, 60}, {40, 12}, {100, 60}, {100, 60}};
    AtlasPacker asTheyCome(256, 1024);
    for (const auto& [w, h] : sizes) ASSERT_TRUE(asTheyCome.place(w, h));
    const AtlasLayout layout(sizes, 256, 1024);
    expectSound(layout, sizes, 256, 1024);
    ASSERT_EQ(layout.pages.size(), 1u);
    EXPECT_EQ(layout.pages[0].used(), 124) << "two shelves of tall ones";
    EXPECT_EQ(asTheyCome.used(), 138) << "and one of short ones";

    // The pages a layout needs (0: several, each but the last mostly full), and the rows its last
    // one uses (-1: any).
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> sizes;
        std::size_t pages;
        int lastUsed;
    };
    std::mt19937 random(11);
    std::uniform_int_distribution<int> side(1, 100);
    std::vector<std::pair<int, int>> many;
    for (int i = 0; i < 300; ++i) many.emplace_back(side(random), side(random));
    std::vector<std::pair<int, int>> pageAndABit(16, {62, 62});  // four shelves of four fill the page
    pageAndABit.emplace_back(30, 8);
    for (const Case& c : {Case{"nothing", {}, 0, -1}, Case{"one picture", {{10, 20}}, 1, 22},
                          Case{"one too large among others", {{10, 10}, {255, 20}, {20, 10}}, 1, 12},
                          Case{"a page and a small one", pageAndABit, 2, 10}, Case{"many of all sizes", many, 0, -1}}) {
        const AtlasLayout l(c.sizes, 256, 256);
        expectSound(l, c.sizes, 256, 256);
        if (c.lastUsed >= 0 && !l.pages.empty()) {
            EXPECT_EQ(l.pages.back().used(), c.lastUsed) << c.name;
        }
        if (c.pages > 0 || c.sizes.empty()) {
            EXPECT_EQ(l.pages.size(), c.pages) << c.name;
            continue;
        }
        ASSERT_GT(l.pages.size(), 1u) << c.name;
        long long pictures = 0;  // texels of the pictures and rims on the full pages
        for (const AtlasLayout::Place& p : l.places)
            if (p.page >= 0 && p.page + 1 < static_cast<int>(l.pages.size())) pictures += static_cast<long long>(p.spot.w) * p.spot.h;
        EXPECT_GT(pictures * 100, 256LL * 256 * static_cast<long long>(l.pages.size() - 1) * 80) << c.name << ": the full pages are four fifths used";
    }
}

TEST(Atlas, APageFittedToItsContentKeepsOnlyTheRowsLeft) {
    AtlasPacker page(128, 1024);
    ASSERT_TRUE(page.place(124, 40));  // a shelf of 42 rows with no room beside
    EXPECT_EQ(page.used(), 42);
    page.setHeight(10);
    EXPECT_EQ(page.height(), 42) << "never shorter than what it holds";
    page.setHeight(page.used() + 20);
    EXPECT_EQ(page.height(), 62);
    EXPECT_FALSE(page.place(10, 19)) << "a new shelf of 21 rows is more than the 20 left";
    const auto below = page.place(10, 18);
    ASSERT_TRUE(below) << "one of 20 fits";
    EXPECT_EQ(below->y, 42);
    const auto beside = page.place(10, 18);
    ASSERT_TRUE(beside) << "and another beside it";
    EXPECT_EQ(beside->y, 42);
    EXPECT_EQ(beside->x, 12);
    EXPECT_EQ(page.used(), 62);
}

}  // namespace
