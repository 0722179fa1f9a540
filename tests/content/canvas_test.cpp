// The raster behind the art: anti-aliased shapes, blending, straight-alpha output, wrapping
// canvases and tiling noise.
#include "content/canvas.hpp"

#include <gtest/gtest.h>

#include <array>

namespace content::gfx {
namespace {

// Paints small shapes on canvases and reads them back, through alphaAt and colourAt as fractions
// or through toBitmap as packed bytes with red on top and alpha lowest, the byte this helper picks
// out. A shape is a function from a point to a signed distance, negative inside, so one that
// returns a constant like -1 fills everything it is asked about. The later tests call the
// distance, gradient, noise and random functions directly, without a canvas.
std::uint32_t alpha(const eng::Bitmap& b, int x, int y) { return b.at(x, y) & 0xFF; }

TEST(Canvas, CircleCoversItsAreaWithSoftEdges) {
    Canvas c(64, 64);
    const V m{32, 32};
    c.fill(c.whole(), [&](V p) { return sdCircle(p, m, 10); }, hex(0xffffff));
    float sum = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) sum += c.alphaAt(x, y);
    // Partly covered rim pixels count by their share, so the sum comes near the true area, pi * 10
    // * 10 or about 314, within 2 percent.
    EXPECT_NEAR(sum, kPi * 100, kPi * 100 * 0.02f);
    EXPECT_FLOAT_EQ(c.alphaAt(32, 32), 1.0f);
    EXPECT_FLOAT_EQ(c.alphaAt(5, 5), 0.0f);
    // an edge pixel is covered by how far its centre lies inside the rim
    EXPECT_NEAR(c.alphaAt(41, 31), 0.5f + (10 - std::sqrt(9.5f * 9.5f + 0.25f)), 0.05f);
}

TEST(Canvas, BitmapIsStraightAlphaRgba) {
    Canvas c(4, 4);
    c.fill(c.whole(), [](V) { return -10.0f; }, hex(0xff0000, 0.5f));
    const eng::Bitmap b = c.toBitmap();
    ASSERT_EQ(b.width, 4);
    ASSERT_EQ(b.height, 4);
    // Half of 255 is 127.5, stored as 0x80.
    EXPECT_EQ(b.at(1, 1), 0xFF000080u);  // full red, half alpha: colour is not darkened by its alpha
    Canvas empty(2, 2);
    EXPECT_EQ(empty.toBitmap().at(0, 0), 0u);
}

TEST(Canvas, BlendModes) {
    auto base = [] {
        Canvas c(8, 8);
        // The distance is 0 at x = 4: the centre of column 3 gives -0.5 and is fully covered, that
        // of column 4 gives 0.5 and stays clear.
        c.fill(Box{0, 0, 4, 8}, [](V p) { return p.x - 4; }, hex(0x0000ff));  // left half blue
        return c;
    };
    {
        Canvas c = base();
        c.fill(c.whole(), [](V) { return -1.0f; }, hex(0xff0000), Blend::Atop);
        const auto b = c.toBitmap();
        EXPECT_EQ(b.at(1, 1), 0xFF0000FFu) << "atop paints where something is";
        EXPECT_EQ(alpha(b, 6, 1), 0u) << "and nowhere else";
    }
    {
        Canvas c = base();
        c.fill(c.whole(), [](V) { return -1.0f; }, hex(0xffffff, 0.5f), Blend::Erase);
        // Erasing at half strength leaves half of the full cover: 1 * (1 - 0.5).
        EXPECT_NEAR(c.alphaAt(1, 1), 0.5f, 1e-5f);
    }
    {
        Canvas c = base();
        c.fill(c.whole(), [](V) { return -1.0f; }, hex(0xff0000, 0.5f), Blend::Add);
        const auto b = c.toBitmap();
        // The shift drops the alpha byte, so only the colour is compared: red 0x80, green 0, blue
        // 0xFF.
        EXPECT_EQ(b.at(1, 1) >> 8, 0x8000FFu) << "add brightens: blue stays, red comes in";
    }
}

TEST(Canvas, WrappingCanvasDrawsAcrossItsEdge) {
    for (bool wrap : {false, true}) {
        Canvas c(32, 16, wrap);
        c.fill(c.whole(), [](V p) { return sdCircle(p, {1, 8}, 4); }, hex(0xffffff));
        // pixel 30 is 2.5 px left of the centre once the canvas repeats
        if (wrap) {
            EXPECT_GT(c.alphaAt(30, 8), 0.9f);
            // The centres lie 1.5 to either side of x = 1: 2.5 on the right, and 31.5, which is
            // -0.5 after wrapping, on the left.
            EXPECT_FLOAT_EQ(c.alphaAt(31, 8), c.alphaAt(2, 8)) << "mirror pixels about the centre match";
        } else {
            EXPECT_FLOAT_EQ(c.alphaAt(30, 8), 0.0f);
        }
    }
    // a shape past the right edge lands on the left, drawn once
    Canvas c(32, 16, true);
    // Column 40 on a canvas 32 wide is column 8. Half alpha shows up a shape drawn twice, which
    // would give 0.75 and not 0.5.
    c.fill(Box::around({40, 8}, 3), [](V p) { return sdCircle(p, {40, 8}, 3); }, hex(0xffffff, 0.5f));
    EXPECT_NEAR(c.alphaAt(8, 8), 0.5f, 1e-5f);
}

TEST(Canvas, ColourAtReadsStraightColourAndWrapsOrClamps) {
    // the left half half-covered in red, the right half fully in blue
    for (bool wrap : {false, true}) {
        Canvas c(16, 4, wrap);
        // sdBox takes the middle and half the size, so {4, 2} with {4, 2} spans 0 to 8 across and
        // 0 to 4 down.
        c.fill(Box{0, 0, 8, 4}, [](V p) { return sdBox(p, {4, 2}, {4, 2}); }, hex(0xff0000, 0.5f));
        c.fill(Box{8, 0, 16, 4}, [](V p) { return sdBox(p, {12, 2}, {4, 2}); }, hex(0x0000ff));
        const Col red = c.colourAt(3, 1);
        EXPECT_NEAR(red.r, 1.0f, 1e-4f) << "the colour, not the colour times its cover";
        EXPECT_NEAR(red.a, 0.5f, 1e-4f);
        // Column 17 is column 1, in the red half, when the canvas wraps, and column 15, in the
        // blue half, when it clamps. The odd rows must not change the result, as each half has one
        // colour from top to bottom.
        struct Case { int x, y; float blue; };
        // off the canvas: -1 is the last column on a wrapping canvas, the first one otherwise
        for (const Case& k : {Case{-1, 1, wrap ? 1.0f : 0.0f}, Case{17, 2, wrap ? 0.0f : 1.0f}, Case{12, -5, 1.0f}, Case{3, 9, 0.0f}})
            EXPECT_NEAR(c.colourAt(k.x, k.y).b, k.blue, 1e-4f) << "wrap " << wrap << " at " << k.x << "," << k.y;
    }
    EXPECT_FLOAT_EQ(Canvas(4, 4).colourAt(1, 1).a, 0.0f) << "nothing painted reads as clear";
}

TEST(Canvas, ImageIsDrawnScaled) {
    Canvas src(2, 2);
    src.fill(src.whole(), [](V) { return -1.0f; }, hex(0x00ff00));
    const eng::Bitmap b = src.toBitmap();
    Canvas dst(16, 16);
    // The 2 pixel source at scale 4 covers 4 to 12 in both directions, so (8, 8) is inside and (1,
    // 1) is outside.
    dst.image(b, {8, 8}, 4);  // 8 x 8 pixels around the middle
    EXPECT_FLOAT_EQ(dst.alphaAt(8, 8), 1.0f);
    EXPECT_FLOAT_EQ(dst.alphaAt(1, 1), 0.0f);
}

TEST(Distances, SignsAndValues) {
    // The point is 5 from the middle, less the radius of 2.
    EXPECT_FLOAT_EQ(sdCircle({3, 4}, {0, 0}, 2), 3);
    EXPECT_FLOAT_EQ(sdBox({5, 0}, {0, 0}, {2, 1}), 3);
    // Inside, the value is minus the way to the nearest side, here 1 up or down and not 2 across.
    EXPECT_FLOAT_EQ(sdBox({0, 0}, {0, 0}, {2, 1}), -1);
    EXPECT_NEAR(sdEllipse({5, 0}, {0, 0}, {4, 2}), 1, 1e-4f);
    EXPECT_NEAR(sdEllipse({0, 3}, {0, 0}, {4, 2}), 1, 1e-4f);
    const std::array<V, 3> tri{V{0, 0}, V{10, 0}, V{0, 10}};
    EXPECT_LT(sdPolygon({2, 2}, tri), 0);
    EXPECT_NEAR(sdPolygon({-3, 5}, tri), 3, 1e-5f);
    EXPECT_LT(sdStar({0, 0}, {0, 0}, 10, 4, 5), 0);
    EXPECT_GT(sdStar({9, 9}, {0, 0}, 10, 4, 5), 0);
    // The point lies on the middle line of a ring 2 wide, so it is 1 inside either rim.
    EXPECT_NEAR(sdRing({5, 0}, {0, 0}, 5, 2), -1, 1e-5f);
    EXPECT_NEAR(sdArc({0, 5}, {0, 0}, 5, 0, kPi, 2), -1, 1e-5f);   // the lower half (y grows down)
    EXPECT_GT(sdArc({0, -5}, {0, 0}, 5, 0, kPi, 2), 1);             // the upper half is open
    EXPECT_LE(opSmoothUnion(1, 1, 0.5f), 1);
}

TEST(Gradients, StopsAndShapes) {
    const std::vector<std::pair<float, Col>> stops{{0.0f, hex(0x000000)}, {0.5f, hex(0xff0000)}, {1.0f, hex(0xffffff)}};
    // Positions outside the stops take the end colours. 0.25 lies halfway from black to red, and
    // 0.75 halfway from red to white, where green has reached 0.5.
    EXPECT_FLOAT_EQ(sampleStops(stops, -1).r, 0);
    EXPECT_FLOAT_EQ(sampleStops(stops, 0.25f).r, 0.5f);
    EXPECT_FLOAT_EQ(sampleStops(stops, 0.75f).g, 0.5f);
    EXPECT_FLOAT_EQ(sampleStops(stops, 2).b, 1);
    const Linear lin({0, 0}, {10, 0}, hex(0x000000), hex(0xffffff));
    // Only the way along the axis counts, so the y of 99 changes nothing.
    EXPECT_FLOAT_EQ(lin({5, 99}).g, 0.5f);
    const Radial rad({0, 0}, 10, hex(0xffffff), hex(0x000000));
    EXPECT_FLOAT_EQ(rad({0, 5}).r, 0.5f);
}

TEST(Noise, RepeatsWithItsPeriod) {
    for (float y : {0.3f, 2.7f, 11.1f})
        for (float x : {0.0f, 0.45f, 3.9f}) {
            // The fourth argument is the period across and the fifth the period down, each tested
            // by moving one whole period along its axis.
            EXPECT_NEAR(valueNoise(x, y, 7, 4), valueNoise(x + 4, y, 7, 4), 1e-5f);
            EXPECT_NEAR(valueNoise(x, y, 7, 0, 3), valueNoise(x, y + 3, 7, 0, 3), 1e-5f);
            EXPECT_NEAR(fbm(x, y, 7, 5, 4), fbm(x + 4, y, 7, 5, 4), 1e-4f);
        }
    EXPECT_NE(valueNoise(0.5f, 0.5f, 1), valueNoise(0.5f, 0.5f, 2)) << "seeds differ";
    for (int i = 0; i < 100; ++i) {
        const float v = fbm(i * 0.37f, i * 0.11f, 3, 4);
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 1);
    }
}

TEST(Rng, SameSeedSameSequence) {
    Rng a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        const auto x = a.next();
        EXPECT_EQ(x, b.next());
        // Single draws of two seeds may agree, so one difference in fifty is enough. The |= still
        // evaluates c.next() every time, which keeps the three generators in step.
        differs |= x != c.next();
    }
    EXPECT_TRUE(differs);
    Rng r(1);
    for (int i = 0; i < 1000; ++i) {
        // The bound itself is excluded, so below(7) gives 0 to 6, and uniform() likewise stops
        // short of 1.
        const int k = r.below(7);
        EXPECT_GE(k, 0);
        EXPECT_LT(k, 7);
        const float u = r.uniform();
        EXPECT_GE(u, 0);
        EXPECT_LT(u, 1);
    }
}

}  // namespace
}  // namespace content::gfx
