// The sprite registry: every sprite draws at its declared size and shows something; the
// backgrounds repeat without a seam; the helmets all differ; nothing is drawn before it is shown.
#include "content/art.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "content/canvas.hpp"

namespace content {
namespace {

// Before any test runs: create every sprite and note whether any of them drew itself already.
struct CreationCheck : ::testing::Environment {
    // Static, because GoogleTest owns the environment object and the tests read the result through
    // the class alone.
    static inline bool ran = false;
    static inline bool anyDrawn = false;
    void SetUp() override {
        // This has to come before the first image() call of any test, since later some sprites
        // have rightly been drawn.
        for (const auto& s : allSprites()) anyDrawn |= s->generated();
        ran = true;
    }
};
// GoogleTest takes ownership of the pointer. The constant exists so that the registration runs
// during static initialisation, ahead of the tests.
[[maybe_unused]] const auto* const kCreationCheck = ::testing::AddGlobalTestEnvironment(new CreationCheck);

// Pixels are packed with red in the top byte and alpha in the lowest, so channel 0 shifts by 24
// and channel 3 by 0: channel 1 of 0x11223344 is 0x22.
int channel(std::uint32_t px, int c) { return static_cast<int>((px >> (24 - 8 * c)) & 0xFF); }

// Mean absolute difference over all four channels between two columns, and the share of rows
// where some channel jumps by more than `jump`.
struct LineDiff {
    double mean = 0;
    double jumps = 0;
};
LineDiff columns(const eng::Bitmap& b, int x0, int x1, int jump = 48) {
    LineDiff d;
    for (int y = 0; y < b.height; ++y) {
        int worst = 0;
        for (int c = 0; c < 4; ++c) {
            const int v = std::abs(channel(b.at(x0, y), c) - channel(b.at(x1, y), c));
            d.mean += v;
            worst = std::max(worst, v);
        }
        // Only the largest channel step decides, so a row counts as one jump at most, however many
        // channels change.
        d.jumps += worst > jump ? 1 : 0;
    }
    // The mean is taken over rows and four channels and stays on the 0 to 255 scale, while jumps
    // becomes a share of rows from 0 to 1. The picture must have at least one row.
    d.mean /= b.height * 4.0;
    d.jumps /= b.height;
    return d;
}
// Swaps rows and columns, so that repeatsAcross can also judge the step from the bottom row to the
// top one. The new width is the old height: in a picture 3 wide and 2 high, pixel (2, 1) goes to
// index 2 * 2 + 1 = 5.
eng::Bitmap transposed(const eng::Bitmap& b) {
    eng::Bitmap t{b.height, b.width, std::vector<std::uint32_t>(b.pixels.size())};
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) t.pixels[static_cast<std::size_t>(x * b.height + y)] = b.at(x, y);
    return t;
}

// A seam is a step between the last column and the first that is larger than the steps
// between neighbouring columns inside the picture.
::testing::AssertionResult repeatsAcross(const eng::Bitmap& b) {
    LineDiff typical;
    // Stops one short of the last column, so the wrap step stays out of the average it is measured
    // against. The divisions below need at least two columns.
    for (int x = 0; x + 1 < b.width; ++x) {
        const LineDiff d = columns(b, x, x + 1);
        typical.mean += d.mean;
        typical.jumps += d.jumps;
    }
    typical.mean /= b.width - 1;
    typical.jumps /= b.width - 1;
    const LineDiff wrap = columns(b, b.width - 1, 0);
    // The factors let a busy picture have a larger wrap step, and the added constants leave room
    // for a flat one, whose typical step is near zero. With a typical mean of 2 the wrap may reach
    // 2.5 * 2 + 1.5 = 6.5.
    if (wrap.mean <= 2.5 * typical.mean + 1.5 && wrap.jumps <= 3 * typical.jumps + 0.01) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the wrap step is " << wrap.mean << " (jumps " << wrap.jumps << ") where neighbours step "
                                         << typical.mean << " (jumps " << typical.jumps << ")";
}

// Works by position in the enum: the full-screen pictures must stay together between these two
// ids, or the edge test would take in or leave out the wrong sprites.
bool isScreen(ArtId id) { return id >= ArtId::Background1 && id <= ArtId::CutSceneBackdrop; }

TEST(Art, NothingIsDrawnUntilShown) {
    // Without this, an environment that had not run would leave anyDrawn false and the test would
    // pass for nothing.
    ASSERT_TRUE(CreationCheck::ran);
    EXPECT_FALSE(CreationCheck::anyDrawn) << "creating a sprite must not draw it";
}

TEST(Art, TableIsComplete) {
    std::set<std::string> names;
    for (int i = 0; i < static_cast<int>(ArtId::Count); ++i) {
        const ArtInfo& a = info(static_cast<ArtId>(i));
        SCOPED_TRACE(std::string(a.name));
        EXPECT_FALSE(a.name.empty());
        EXPECT_TRUE(names.insert(std::string(a.name)).second) << "names are unique";
        EXPECT_GT(a.width, 0);
        EXPECT_GT(a.height, 0);
        EXPECT_GT(a.ppu, 0);
        EXPECT_GE(a.pivot.x, 0);
        EXPECT_LE(a.pivot.x, 1);
        EXPECT_GE(a.pivot.y, 0);
        EXPECT_LE(a.pivot.y, 1);
        // The two borders together must be smaller than the shorter side: a border of 10 needs a
        // side of at least 21.
        EXPECT_LT(a.sliceBorder * 2, std::min(a.width, a.height)) << "a panel keeps a middle to stretch";
        const auto s = sprite(static_cast<ArtId>(i));
        EXPECT_EQ(s->name(), a.name);
        EXPECT_EQ(s->width(), a.width);
        EXPECT_EQ(s->height(), a.height);
        // Compares pointers, so a second request has to return the same sprite object and not an
        // equal copy.
        EXPECT_EQ(s, sprite(static_cast<ArtId>(i))) << "made once";
    }
    // The helmets are not rows of the table, so they are added to its count.
    EXPECT_EQ(allSprites().size(), static_cast<std::size_t>(ArtId::Count) + kSkinCount);
}

TEST(Art, WorldSpritesSuitTheView) {
    // The camera shows about 6.4 units of height: the craft, rocks and enemies are a small part of it.
    const auto craft = saucerSprite(0)->worldSize();
    EXPECT_GT(craft.y, 0.5f);
    EXPECT_LT(craft.y, 1.5f);
    for (ArtId id : {ArtId::Asteroid1, ArtId::EnemyDrone, ArtId::EnemyJelly, ArtId::EnemyEye, ArtId::CrystalSmall, ArtId::Portal}) {
        const auto size = sprite(id)->worldSize();
        EXPECT_GT(size.y, 0.4f) << info(id).name;
        EXPECT_LT(size.y, 3.2f) << info(id).name;
    }
    const auto bg = sprite(ArtId::Background1)->worldSize();
    EXPECT_NEAR(bg.y, 6.4f, 0.01f) << "a background covers the view's height";
}

TEST(Art, EverySpriteDrawsAtItsSizeAndShowsSomething) {
    for (const auto& s : allSprites()) {
        SCOPED_TRACE(s->name());
        const eng::Bitmap& b = s->image();
        ASSERT_EQ(b.width, s->width());
        ASSERT_EQ(b.height, s->height());
        // The pixel loops below and in other tests index by width and height, so the buffer has to
        // match both.
        ASSERT_EQ(b.pixels.size(), static_cast<std::size_t>(b.width * b.height));
        // An alpha of 16 or less out of 255 is too faint to count as showing.
        const auto visible = std::count_if(b.pixels.begin(), b.pixels.end(), [](std::uint32_t p) { return (p & 0xFF) > 16; });
        EXPECT_GT(visible, static_cast<long>(b.pixels.size() / 100)) << "at least one pixel in a hundred shows";
    }
}

TEST(Art, SpritesFadeOutBeforeTheirEdges) {
    // A glow cut off by the sprite's border would show as a hard rectangle in the game.
    struct Open { bool top = true, bottom = true, sides = true; };
    auto edges = [](ArtId id) {
        Open o;
        const ArtInfo& a = info(id);
        // A picture that repeats continues into its next copy, so its edges in that direction are
        // meant to be filled.
        if (a.tilesY) o.top = o.bottom = false;
        if (a.tilesX) o.sides = false;
        if (id == ArtId::PillarCap || id == ArtId::KeltPortrait || id == ArtId::MarnPortrait) o.bottom = false;  // joined below
        if (id == ArtId::ThrustFlame) o.top = false;  // starts inside the nozzle
        return o;
    };
    auto check = [](const eng::Bitmap& b, Open o, std::string_view name) {
        int worst = 0;
        for (int x = 0; x < b.width; ++x) {
            if (o.top) worst = std::max(worst, channel(b.at(x, 0), 3));
            if (o.bottom) worst = std::max(worst, channel(b.at(x, b.height - 1), 3));
        }
        // The flag sits in the loop condition, so for a sprite with filled sides the loop does not
        // run at all.
        for (int y = 0; y < b.height && o.sides; ++y) worst = std::max({worst, channel(b.at(0, y), 3), channel(b.at(b.width - 1, y), 3)});
        EXPECT_LE(worst, 12) << name << " is still visible at its edge";
    };
    for (int i = 0; i < static_cast<int>(ArtId::Count); ++i) {
        const auto id = static_cast<ArtId>(i);
        // Full-screen pictures are meant to reach their borders.
        if (isScreen(id)) continue;
        check(sprite(id)->image(), edges(id), info(id).name);
    }
    // The empty braces give an Open with its defaults, so a helmet must be clear on every edge.
    for (int i = 0; i < kSkinCount; ++i) check(saucerSprite(i)->image(), {}, saucerSprite(i)->name());
}

TEST(Art, BackgroundsRepeatWithoutASeam) {
    int tiling = 0;
    for (int i = 0; i < static_cast<int>(ArtId::Count); ++i) {
        const auto id = static_cast<ArtId>(i);
        const ArtInfo& a = info(id);
        if (a.tilesX) {
            ++tiling;
            EXPECT_TRUE(repeatsAcross(sprite(id)->image())) << a.name << " across";
        }
        // A picture may repeat in both directions, and then it is checked once for each.
        if (a.tilesY) {
            EXPECT_TRUE(repeatsAcross(transposed(sprite(id)->image()))) << a.name << " down";
        }
    }
    EXPECT_GE(tiling, 6) << "four run backgrounds, the bonus sky, the portal streaks and the speed lines";
    // The loop above looks only at pictures flagged as repeating, so one that lost its flag would
    // drop out unnoticed without these checks.
    for (ArtId id : {ArtId::Background1, ArtId::Background2, ArtId::Background3, ArtId::Background4, ArtId::BonusBackground})
        EXPECT_TRUE(info(id).tilesX) << info(id).name;
    EXPECT_TRUE(info(ArtId::Pillar).tilesY);
    EXPECT_TRUE(info(ArtId::DeadlyEdge).tilesY);
}

TEST(Art, SeamCheckCatchesASeam) {
    // a gradient across the width, and a cloud painted on a canvas that does not wrap
    eng::Bitmap ramp{256, 8, std::vector<std::uint32_t>(256 * 8)};
    // Red climbs by 1 per column, so neighbours differ by 1 / 4 = 0.25 on average. The wrap from
    // 255 to 0 gives 255 / 4 = 63.75, far above the limit of 2.5 * 0.25 + 1.5 = 2.125.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 256; ++x) ramp.pixels[static_cast<std::size_t>(y * 256 + x)] = static_cast<std::uint32_t>(x) << 24 | 0xFF;
    EXPECT_FALSE(repeatsAcross(ramp));
    gfx::Canvas c(256, 64);
    c.paint(c.whole(), [](gfx::V p) { return gfx::Col{1, 1, 1, gfx::fbm(p.x / 40, p.y / 40, 5, 4)}; });
    EXPECT_FALSE(repeatsAcross(c.toBitmap()));
    gfx::Canvas w(256, 64, true);
    // Across the width the noise coordinate runs from 0 to 6, and the last argument makes the
    // noise repeat every 6, so the right edge meets the left.
    w.paint(w.whole(), [](gfx::V p) { return gfx::Col{1, 1, 1, gfx::fbm(p.x / 256 * 6, p.y / 40, 5, 4, 6)}; });
    EXPECT_TRUE(repeatsAcross(w.toBitmap())) << "the same cloud made to repeat passes";
}

TEST(Art, BackgroundsAreOpaqueAndDistinct) {
    std::vector<std::array<double, 3>> means;
    for (const auto& s : backgrounds()) {
        const eng::Bitmap& b = s->image();
        std::array<double, 3> m{};
        bool opaque = true;
        for (std::uint32_t p : b.pixels) {
            opaque &= (p & 0xFF) == 0xFF;
            for (int c = 0; c < 3; ++c) m[static_cast<std::size_t>(c)] += channel(p, c);
        }
        for (double& v : m) v /= static_cast<double>(b.pixels.size());
        EXPECT_TRUE(opaque) << s->name();
        means.push_back(m);
    }
    ASSERT_EQ(means.size(), 4u);
    for (std::size_t i = 0; i < means.size(); ++i)
        for (std::size_t j = i + 1; j < means.size(); ++j) {
            double d = 0;
            // Adds up the differences of mean red, green and blue: 3, 2 and 2 make 7, which passes
            // the limit of 6.
            for (int c = 0; c < 3; ++c) d += std::fabs(means[i][static_cast<std::size_t>(c)] - means[j][static_cast<std::size_t>(c)]);
            EXPECT_GT(d, 6) << "backgrounds " << i << " and " << j << " look alike";
        }
    EXPECT_TRUE(std::all_of(sprite(ArtId::BonusBackground)->image().pixels.begin(), sprite(ArtId::BonusBackground)->image().pixels.end(),
                            [](std::uint32_t p) { return (p & 0xFF) == 0xFF; }));
}

TEST(Art, EveryHelmetIsItsOwn) {
    std::set<std::string> names;
    for (int i = 0; i < kSkinCount; ++i) {
        EXPECT_TRUE(names.insert(std::string(skinName(i))).second) << skinName(i);
        EXPECT_EQ(saucerSprite(i), saucerSprite(i));
    }
    // An index outside 0 to kSkinCount - 1 falls back to helmet 0, both below the range and above
    // it.
    EXPECT_EQ(saucerSprite(-1), saucerSprite(0)) << "a damaged save wears the default helmet";
    EXPECT_EQ(saucerSprite(kSkinCount), saucerSprite(0));
    EXPECT_EQ(skinName(99), skinName(0));
    for (int i = 0; i < kSkinCount; ++i)
        for (int j = i + 1; j < kSkinCount; ++j) {
            const eng::Bitmap& a = saucerSprite(i)->image();
            const eng::Bitmap& b = saucerSprite(j)->image();
            // The loop below reads both buffers with one index, so a difference in size has to end
            // the test here.
            ASSERT_EQ(a.pixels.size(), b.pixels.size());
            int differing = 0;
            for (std::size_t k = 0; k < a.pixels.size(); ++k) {
                int worst = 0;
                for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(channel(a.pixels[k], c) - channel(b.pixels[k], c)));
                // A pixel counts once if any channel, alpha included, is more than 24 apart, so
                // faint shading differences do not make two helmets distinct.
                differing += worst > 24;
            }
            EXPECT_GT(differing, 400) << skinName(i) << " and " << skinName(j) << " look alike";
        }
}

TEST(Art, ListsAndFrames) {
    EXPECT_EQ(backgrounds().size(), 4u);
    EXPECT_EQ(asteroids().size(), 5u);
    EXPECT_EQ(enemies().size(), 3u);
    const auto frames = explosionFrames();
    ASSERT_EQ(frames.size(), 6u);
    // Each frame is compared with the next one only, since a repeated neighbour would show as a
    // pause in the explosion.
    for (std::size_t i = 0; i + 1 < frames.size(); ++i) EXPECT_NE(frames[i]->image().pixels, frames[i + 1]->image().pixels) << i;
    // Index 2 must be the third background, so the list follows the order of the ids.
    EXPECT_EQ(backgrounds()[2], sprite(ArtId::Background3));
}

}  // namespace
}  // namespace content
