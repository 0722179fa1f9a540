// Full-view textures: the run's backgrounds and the bonus sky (each repeats horizontally, so a
// scrolling offset never shows a seam), the portal and bonus flashes, the super phase's overlays,
// and the cut-scene's backdrop and portraits.
#include <array>

#include "content/art_parts.hpp"
#include "content/art_style.hpp"
#include "platform/engine/check.hpp"

namespace content::art {
namespace {

// ---- shared pieces of a sky -----------------------------------------------------------------

template <class Top>
void verticalGradient(Canvas& c, Top&& stops) {
    // Dividing by the height makes every stop a fraction of it, 0 at the top and 1 at the bottom.
    // The colour depends on y alone, so a gradient cannot spoil the horizontal repeat.
    const float h = static_cast<float>(c.height());
    c.paint(c.whole(), [&](V p) { return sampleStops(stops, p.y / h); });
}

// The settings for one layer of cloud. The backgrounds fill it by position in braces, so adding or
// reordering a field silently changes the meaning of each of those lists.
struct NebulaLook {
    // Also the base for the layer's other noise (seed + 1, + 2 and + 9) and the phase of the
    // band's wave, so a new seed moves the cloud as well as reshaping it.
    std::uint32_t seed;
    int cells;       // noise cells across the width: a whole number, so the cloud repeats
    Col thin, thick; // colour of thin and of dense cloud
    float amount;    // overall opacity
    float bandY;     // where the cloud gathers (fraction of height), it wanders with x
    float bandWidth; // how far from that line it reaches (fraction of height)
};

// A wispy cloud: warped fractal noise, periodic across the width, gathered along a wavy band.
void nebula(Canvas& c, const NebulaLook& n) {
    // Both axes are divided by the width, which keeps the noise cells square: with 4 cells across
    // 1000 pixels, a cell is 250 pixels wide and 250 high. At the right edge u has grown by
    // exactly k, the period handed to the noise, and that is what closes the seam.
    const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
    const int k = n.cells;
    paintCoarse(c, 4, true, [&](V p) {
        const float u = p.x / W * k, v = p.y / W * k;
        // Two noise fields push the sample point about before the cloud itself is read, which
        // draws it into wisps. A value of 0.5 leaves the point alone and 1.0 would shift it by 0.8
        // of a cell. Both fields have period k too, otherwise the warp would open a seam.
        const float wx = fbm(u + 3.1f, v, n.seed + 1, 3, k);
        const float wy = fbm(u, v + 7.7f, n.seed + 2, 3, k);
        const float f = fbm(u + (wx - 0.5f) * 1.6f, v + (wy - 0.5f) * 1.6f, n.seed, 5, k);
        // One whole sine wave per width, so the band leaves the right edge at the height where it
        // enters the left. With bandY at 0.5 the centre line wanders between 0.36 and 0.64 of the
        // height; the seed only slides the wave sideways.
        const float centre = H * (n.bandY + 0.14f * std::sin(kTau * p.x / W + n.seed * 0.7f));
        // A soft falloff rather than an edge: at bandWidth from the centre line about 37% of the
        // cloud is left, and at twice that distance about 2%.
        const float band = std::exp(-std::pow((p.y - centre) / (H * n.bandWidth), 2.0f));
        const float density = smooth(0.38f, 0.8f, f) * band;
        // Folds the noise about its middle: 0.5 gives 1, while 0 and 1 give 0, so thin bright
        // veins run wherever the noise crosses 0.5. The coordinates are doubled, so the period has
        // to be k * 2 as well.
        const float ridge = 1 - std::fabs(2 * fbm(u * 2 + 1.3f, v * 2, n.seed + 9, 4, k * 2) - 1);
        Col col = mix(n.thin, n.thick, clamp01(density * 1.4f));
        col = mix(col, pal::kWhite, smooth(0.93f, 1.0f, ridge) * density * 0.22f);
        // Density drives the opacity as well as the colour, so with additive blending the gaps in
        // the cloud leave the sky beneath untouched.
        return withAlpha(col, clamp01(density * n.amount));
    }, Blend::Add);
}

// Scatters stars from a seeded generator, so a given seed paints the same sky each time. Every
// star takes its numbers from that one sequence: an extra draw inside the loop would move all the
// stars after it, and the twinkles too.
void stars(Canvas& c, std::uint32_t seed, int count, float brightness, Col tintA, Col tintB) {
    Rng r(seed);
    const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
    for (int i = 0; i < count; ++i) {
        // Values in braces are evaluated left to right, so x always takes the first number and y
        // the second.
        const V at{r.range(0, W), r.range(0, H)};
        // The power crowds the stars toward the faint end: a draw of 0.5 gives 0.16 and 0.8 gives
        // 0.56, before brightness scales it.
        const float b = std::pow(r.uniform(), 2.6f) * brightness;
        const float radius = 0.55f + b * 1.1f;
        const Col tint = mix(mix(pal::kWhite, tintA, r.uniform() * 0.6f), tintB, r.uniform() * 0.3f);
        // Only the brightest stars get a halo. At brightness 1 that takes a draw above about 0.79,
        // so roughly one star in five.
        if (b > 0.55f) c.glow(Box::around(at, radius), [&](V p) { return sdCircle(p, at, radius * 0.5f); }, tint, radius * 1.2f, b * 0.35f);
        // The 0.25 floor keeps the faintest stars visible; from b = 0.75 upward the opacity is
        // already full.
        c.fill(Box::around(at, radius + 1), [&](V p) { return sdCircle(p, at, radius); }, withAlpha(tint, clamp01(0.25f + b)), Blend::Add);
    }
    // Integer division: 900 stars bring 15 large twinkles, 700 bring 11, and fewer than 60 would
    // bring none.
    for (int i = 0; i < count / 60; ++i) {
        const V at{r.range(0, W), r.range(0, H)};
        twinkle(c, at, r.range(7, 14), mix(pal::kWhite, tintA, 0.4f), r.range(0.6f, 1.0f));
    }
}

// The settings for one planet or moon, filled by position in braces like NebulaLook, so the order
// of the fields matters. Positions and radii are in pixels of the texture, not fractions of its
// size.
struct PlanetLook {
    V centre;
    float radius;
    Col lit, dark, atmosphere;
    // A multiplier inside a sine, not a count of stripes: the sine runs from -bands to +bands
    // across the disc, so 18 spans 36 radians, a little under six stripes.
    float bands;     // stripes across it; 0 for none
    // Feeds the wobble of the stripes, the surface grain and the placing of the craters.
    std::uint32_t seed;
    float ring;      // ring radius as a multiple of the planet's; 0 for none
    Col ringColour;
    // Turns the ring and the stripes together, so the stripes stay parallel to the ring's long
    // axis.
    float tilt;      // radians
    float craters;   // how many craters (rocky moons)
};

// Layers a planet from back to front: the far half of the ring, the glow, the shaded disc, the
// craters, the rim light, then the near half of the ring. The order is what makes the ring pass
// behind the disc and in front of it.
void planet(Canvas& c, const PlanetLook& k) {
    const V cc = k.centre;
    const float r = k.radius;
    // Points up and to the left, since y grows downward. It is the same for every planet, so all
    // of them are lit from one side. Its length is about 0.8, which together with the 0.55 given
    // to z below keeps the brightest point just under 1.
    const V sun = {-0.62f, -0.5f};
    auto body = [&](V p) { return sdCircle(p, cc, r); };
    // Distance to one half of the ring. The point is turned back by the tilt, then y is stretched
    // by 1 / 0.26 so that the flattened ellipse can be measured as a circle. The ring reaches 0.22
    // of the planet's radius to either side of its line: with ring = 2, from 1.78 to 2.22 radii.
    auto ringBand = [&](V p, bool front) {
        const V q = rot(p - cc, -k.tilt);
        // The half not asked for reports a huge distance, so nothing of it is painted. Positive y
        // is the lower half, which counts as the front.
        if (front != (q.y > 0)) return 1e9f;
        const V e{q.x, q.y / 0.26f};
        return std::fabs(len(e) - r * k.ring) - r * 0.22f;
    };
    auto ringShade = [&](V p) {
        const V q = rot(p - cc, -k.tilt);
        // Comes to 1 on the ring's middle line. The sine then cuts darker grooves that follow the
        // ellipse, with the opacity swinging between about 0.07 and 0.65.
        const float e = len(V{q.x, q.y / 0.26f}) / (r * k.ring);
        const float grooves = 0.55f + 0.45f * std::sin(e * 60);
        return withAlpha(k.ringColour, clamp01(0.65f * grooves));
    };
    // The area has to hold the ring at any tilt: ring = 2 gives 2.6 radii against an outer edge of
    // 2.22. The factor 1.3 covers that edge only for rings above about 0.73; without a ring, 1.2
    // radii are used.
    const Box around = Box::around(cc, r * std::max(1.2f, k.ring * 1.3f));
    if (k.ring > 0) c.fill(around, [&](V p) { return ringBand(p, false); }, ringShade);
    c.glow(Box::around(cc, r), body, k.atmosphere, r * 0.08f, 0.5f, Blend::Add, false);
    c.fill(Box::around(cc, r), body, [&](V p) {
        const V q = (p - cc) / r;
        // Height of the ball's surface above the disc at this point, which makes a flat circle
        // shade like a sphere. Pixels on the soft edge can lie just outside the circle, where the
        // square root would otherwise be given a negative number.
        const float z = std::sqrt(std::max(0.0f, 1 - dot(q, q)));
        const float light = clamp01(q.x * sun.x + q.y * sun.y + z * 0.55f);
        Col col = mix(k.dark, k.lit, smooth(0.0f, 0.9f, light));
        if (k.bands > 0) {
            // The stripes are measured in the tilted frame, and the noise bends them so they are
            // not ruler-straight. Where a stripe is strongest the colour keeps 82% of its
            // brightness.
            const V t = rot(q, -k.tilt);
            const float wob = fbm(t.x * 3, t.y * 8, k.seed, 3);
            const float stripe = 0.5f + 0.5f * std::sin((t.y + wob * 0.25f) * k.bands);
            col = mix(col, scaled(col, 0.7f), stripe * 0.6f);
        }
        // Sampled in pixels, not in planet radii, so the grain has the same size on a small moon
        // as on a giant.
        const float grain = fbm(p.x / 14, p.y / 14, k.seed + 3, 3);
        return scaled(col, 0.85f + grain * 0.3f);
    });
    // A count of 0 skips the loop. A crater's centre lies at most 0.75 radii out and its own
    // radius is at most 0.16, so it ends within 0.91 radii of the planet's centre.
    Rng rr(k.seed);
    for (int i = 0; i < static_cast<int>(k.craters); ++i) {
        const V at = cc + polar(r * rr.range(0.1f, 0.75f), rr.range(0, kTau));
        const float cr = r * rr.range(0.06f, 0.16f);
        c.fill(Box::around(at, cr + 2), [&](V p) { return opIntersect(sdCircle(p, at, cr), body(p)); }, withAlpha(scaled(k.dark, 0.8f), 0.45f));
        c.fill(Box::around(at, cr + 2), [&](V p) { return opIntersect(sdArc(p, at, cr, 0.1f, 2.2f, cr * 0.25f), body(p)); }, withAlpha(k.lit, 0.35f));
    }
    // the terminator's rim light and the night side's thin atmosphere
    c.rim(Box::around(cc, r), body, r * 0.05f, [&](V p) {
        // Near the edge q has a length of about 1, so the product is close to 0.95 facing the sun
        // and negative on the other side, where the clamp makes the rim vanish.
        const V q = (p - cc) / r;
        return withAlpha(mix(k.atmosphere, pal::kWhite, 0.3f), clamp01(dot(q, sun) * 1.2f));
    }, Blend::Add);
    // Painted last so that the near half crosses over the disc, its craters and its rim light.
    if (k.ring > 0) c.fill(around, [&](V p) { return ringBand(p, true); }, ringShade);
}

// The run's backgrounds sit a step behind the play: a thin veil of deep space over them keeps
// the neon of the craft, rocks and enemies in front.
eng::Bitmap veiled(Canvas& c, float amount = 0.16f) {
    // Call it after everything else is painted: the veil also dims the stars and planets, and the
    // bitmap is taken straight afterwards. The bonus sky skips it and keeps its full brightness.
    c.paint(c.whole(), [&](V) { return withAlpha(pal::kSpace0, amount); });
    return c.toBitmap();
}

// ---- the backgrounds ------------------------------------------------------------------------

eng::Bitmap violetNebula(int w, int h) {
    // The four run backgrounds share this order: gradient, light added by clouds and stars, then
    // solid bodies that hide the stars behind them, and the veil at the end. Planets sit at fixed
    // pixel positions, so a texture of another size would not move them with it.
    Canvas c(w, h, true);
    verticalGradient(c, std::vector<std::pair<float, Col>>{{0.0f, hex(0x05041a)}, {0.55f, hex(0x120a36)}, {1.0f, hex(0x1c0c3a)}});
    nebula(c, {11, 4, hex(0x5a2aa0), hex(0xff4ab0), 0.75f, 0.5f, 0.32f});
    nebula(c, {12, 3, hex(0x2a3aa8), hex(0x7a5cff), 0.45f, 0.3f, 0.25f});
    stars(c, 13, 900, 1.0f, hex(0xb8c8ff), hex(0xffc8e8));
    planet(c, {{760, 170}, 56, hex(0xd88a90), hex(0x2a1038), hex(0xff86d8), 18, 21, 2.0f, hex(0xd8a8d0), -0.35f, 0});
    // A rocky moon: no stripes and no ring, so the empty ring colour is never read, and three
    // craters.
    planet(c, {{180, 420}, 16, hex(0xc8d0ff), hex(0x20183a), hex(0x9bb0ff), 0, 22, 0, {}, 0, 3});
    return veiled(c);
}

eng::Bitmap blueDeep(int w, int h) {
    Canvas c(w, h, true);
    verticalGradient(c, std::vector<std::pair<float, Col>>{{0.0f, hex(0x020818)}, {0.6f, hex(0x06183a)}, {1.0f, hex(0x082440)}});
    nebula(c, {21, 4, hex(0x1a4ab0), hex(0x3ef2ff), 0.6f, 0.4f, 0.3f});
    nebula(c, {22, 5, hex(0x2a2a90), hex(0x7a9cff), 0.35f, 0.7f, 0.2f});
    stars(c, 23, 1000, 1.0f, hex(0xa8e8ff), hex(0xffffff));
    // A giant seen only in part. With its centre at y = 760 and a radius of 330, its top edge
    // comes up to y = 430, and it spans x from -30 to 630, so it crosses the texture's left edge.
    planet(c, {{300, 760}, 330, hex(0x7ad8ff), hex(0x06183a), hex(0x3ef2ff), 30, 24, 0, {}, 0.12f, 0});
    planet(c, {{860, 130}, 22, hex(0xe0f0ff), hex(0x1a2440), hex(0xa8e8ff), 0, 25, 0, {}, 0, 4});
    return veiled(c);
}

eng::Bitmap emberField(int w, int h) {
    Canvas c(w, h, true);
    verticalGradient(c, std::vector<std::pair<float, Col>>{{0.0f, hex(0x0e0412)}, {0.5f, hex(0x240818)}, {1.0f, hex(0x1a0614)}});
    // a red sun behind everything, its corona spilling into the cloud
    const V sun{620, 140};
    // The corona fades with the square of the distance: 0.4 opaque at the sun's centre, about 0.02
    // at 260 pixels.
    c.paint(c.whole(), [&](V p) {
        const float d = len(p - sun) / 260;
        return withAlpha(pal::kOrange, 0.4f * std::exp(-d * d * 3));
    }, Blend::Add);
    nebula(c, {31, 4, hex(0x8a1a3a), hex(0xff8a3d), 0.5f, 0.45f, 0.3f});
    nebula(c, {32, 3, hex(0x5a1060), hex(0xff3a6a), 0.4f, 0.75f, 0.22f});
    stars(c, 33, 700, 0.9f, hex(0xffd0b0), hex(0xffe8c0));
    // The disc comes after clouds and stars, so none of them shines through it.
    c.glow(Box::around(sun, 50), [&](V p) { return sdCircle(p, sun, 44); }, pal::kOrange, 14, 0.8f);
    c.fill(Box::around(sun, 50), [&](V p) { return sdCircle(p, sun, 44); }, Radial(sun, 44, {{0.0f, hex(0xfff0c0)}, {0.7f, hex(0xffb060)}, {1.0f, hex(0xff5a3a)}}));
    // far-off rocks drifting in a belt in front of the cloud: each is a darkened, dusty copy of the
    // sky behind it, lit on the side facing the sun and rimmed on the far side by the cloud's glow
    Rng r(34);
    // Direction used for a rock whose centre falls exactly on the sun's, where there is no
    // direction to work out and the division would be by zero.
    const V toSun0{0, -1};
    for (int i = 0; i < 26; ++i) {
        const float x = r.range(0, static_cast<float>(w));
        // Two whole waves across the width, so the belt meets itself at the seam. The rocks stay
        // within 70 pixels of 0.78 of the height: 40 from the wave and 30 from the scatter.
        const V at{x, h * 0.78f + 40 * std::sin(kTau * x / w * 2) + r.range(-30, 30)};
        const float rad = r.range(4, 13);
        const std::uint32_t s = static_cast<std::uint32_t>(i);
        // A circle whose radius varies with the angle. The noise is read along a small circle
        // around (2, 2) instead of by the angle itself, because the angle jumps from pi to -pi on
        // the left side and would leave a notch there. The rock's number is the seed, giving each
        // its own outline.
        auto rock = [&](V p) {
            const V q = p - at;
            const float a = std::atan2(q.y, q.x);
            return len(q) - rad * (1 + (fbm(2 + std::cos(a), 2 + std::sin(a), s, 2) - 0.5f) * 0.6f);
        };
        // the sky around the rock, looked at before it is painted over
        Col sky{0, 0, 0, 1};
        // Averages eight points on a circle of 1.8 radii, clear of the rock's bumpy edge. The
        // canvas is read as it stands, so rocks painted earlier can tint later ones and the loop's
        // order affects the result.
        for (int k = 0; k < 8; ++k) {
            const V o = at + polar(rad * 1.8f, kTau * k / 8);
            // Rounding down, not toward zero, matters left of or above the texture: -0.3 becomes
            // -1, where a plain cast would give 0.
            const Col behind = c.colourAt(static_cast<int>(std::floor(o.x)), static_cast<int>(std::floor(o.y)));
            sky = {sky.r + behind.r / 8, sky.g + behind.g / 8, sky.b + behind.b / 8, 1};
        }
        const V sunward = len(sun - at) > 0 ? (sun - at) / len(sun - at) : toSun0;
        const Col dark = mix(hex(0x0c0408), sky, 0.22f), lit = mix(hex(0x6a2a22), sky, 0.3f);
        // The sky is dark, so it is brightened 2.5 times before it can serve as a glow.
        const Col glowRim = mix(scaled(sky, 2.5f), hex(0xff3a6a), 0.3f);
        const Box box = Box::around(at, rad * 1.5f);
        c.fill(box, rock, [&](V p) {
            // a lumpy ball: light from the sun over the rounded face, pocked by a little grain
            const V q = (p - at) / rad;
            // The outline bulges past the nominal radius in places, and there q is longer than 1:
            // at 1.2 the difference would be -0.44, so it is held at 0 before the root.
            const float z = std::sqrt(std::max(0.0f, 1 - dot(q, q)));
            const float light = clamp01(dot(q, sunward) * 0.8f + z * 0.35f);
            const float grain = fbm(p.x / 3.5f + s * 7.3f, p.y / 3.5f, 35 + s, 2);
            return scaled(mix(dark, lit, smooth(0.1f, 0.95f, light)), 0.75f + grain * 0.5f);
        });
        c.rim(box, rock, 1.6f, [&](V p) {
            const V q = p - at;
            const float facing = dot(q, sunward) / std::max(len(q), 1e-3f);  // 1 toward the sun, -1 away
            // Both colours fade to nothing as facing nears 0, so the orange and the reflected glow
            // meet without a visible line.
            return facing > 0 ? withAlpha(pal::kOrange, 0.7f * smooth(0.1f, 0.8f, facing))
                              : withAlpha(glowRim, 0.55f * smooth(0.0f, 0.7f, -facing));
        }, Blend::Add);
    }
    return veiled(c);
}

eng::Bitmap aurora(int w, int h) {
    Canvas c(w, h, true);
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    verticalGradient(c, std::vector<std::pair<float, Col>>{{0.0f, hex(0x010a10)}, {0.6f, hex(0x041e26)}, {1.0f, hex(0x062a2a)}});
    // curtains: columns of light whose height and brightness ripple along the width
    paintCoarse(c, 4, true, [&](V p) {
        const float u = p.x / W;
        // The waves run 2 and 5 whole times across the width, so the curtain closes at the seam.
        // Together they move it by at most 0.11 of the height, which puts its top between 0.07 and
        // 0.29.
        const float wave = std::sin(kTau * u * 2 + 0.8f) * 0.08f + std::sin(kTau * u * 5 + 2.1f) * 0.03f;
        const float top = H * (0.18f + wave), bottom = H * (0.62f + wave * 0.6f);
        // Skips pixels the curtain cannot reach. The fade below starts at top - 30 and ends at
        // bottom + 20, so the margin of 40 cuts off nothing visible; widen it if those fades grow.
        if (p.y < top - 40 || p.y > bottom + 40) return Col{0, 0, 0, 0};
        // The second coordinate is fixed, so the noise changes only along the width and makes
        // upright rays. Its 96 cells match the period of 96.
        const float rays = fbm(u * 96, 0.5f, 41, 3, 96);
        // Seven folds across the width, bent by noise that also changes with height so that they
        // lean and curl instead of standing straight.
        const float fold = 0.5f + 0.5f * std::sin(kTau * u * 7 + fbm(u * 6, p.y / H * 2, 42, 2, 6) * 4);
        const float vert = smooth(top - 30, top + 60, p.y) * (1 - smooth(bottom - 120, bottom + 20, p.y));
        // The floors of 0.35 and 0.4 keep the curtain faintly lit between rays and folds: at its
        // dimmest it holds 0.14 of the vertical fade.
        const float k = vert * (0.35f + 0.65f * rays) * (0.4f + 0.6f * fold);
        // Both fractions are 0 at the bottom and 1 at the top, so the curtain goes from green at
        // its foot to blue at its head, before violet takes over along the upper edge.
        const Col col = mix(pal::kGreen, hex(0x40c0ff), clamp01((bottom - p.y) / (bottom - top) * 0.2f + (1 - (p.y - top) / (bottom - top)) * 0.8f));
        return withAlpha(mix(col, pal::kViolet, smooth(top + 20, top - 30, p.y)), clamp01(k * 0.8f));
    }, Blend::Add);
    nebula(c, {43, 3, hex(0x0a4a4a), hex(0x20d9c0), 0.3f, 0.85f, 0.2f});
    stars(c, 44, 800, 0.9f, hex(0xc8fff0), hex(0xffffff));
    planet(c, {{300, 130}, 44, hex(0xe8f4ff), hex(0x1a2a38), hex(0xc8fff0), 0, 45, 0, {}, 0, 7});
    // a dark horizon of distant ridges along the bottom, repeating with the width: the aurora's
    // green catches their crests and fades down their faces, and rocky strata break up the dark
    c.paint(Box{0, H * 0.78f, W, H}, [&](V p) {
        const float u = p.x / W;
        // For noise between 0 and 1 the crest lies between 0.825 and 0.975 of the height, so the
        // painted box, starting at 0.78, never cuts a peak off.
        const float ridge = H * (0.9f - 0.05f * (fbm(u * 6, 0.3f, 46, 4, 6) - 0.5f) * 3);
        if (p.y < ridge - 2) return Col{0, 0, 0, 0};
        const float depth = p.y - ridge;
        // Softens the crest over two pixels: opacity is 0 one pixel above the line, 0.5 on it and
        // 1 one pixel below.
        const float a = clamp01(depth / 2 + 0.5f);
        const float strata = fbm(u * 48, p.y / 9, 47, 3, 48);
        Col rock = mix(hex(0x06222a), hex(0x010608), clamp01(depth / 60));
        rock = scaled(rock, 0.8f + 0.4f * strata);
        // Two falloffs added: a sharp one that is gone within a few pixels and a wide one that
        // reaches down the face. Just above the crest the depth is negative, and without the limit
        // the glow would grow there instead of stopping at 0.8.
        const float crest = std::exp(-std::max(depth, 0.0f) / 2.5f) * 0.6f + std::exp(-std::max(depth, 0.0f) / 18) * 0.2f;
        return withAlpha(mix(rock, hex(0x3ad8a8), crest), a);
    });
    return veiled(c);
}

eng::Bitmap bonusSky(int w, int h) {
    Canvas c(w, h, true);
    const float W = static_cast<float>(w);
    verticalGradient(c, std::vector<std::pair<float, Col>>{{0.0f, hex(0x1a0840)}, {0.5f, hex(0x5a1468)}, {0.85f, hex(0xb03a6a)}, {1.0f, hex(0xff8a5a)}});
    nebula(c, {51, 4, hex(0xff4ab0), hex(0xffdb5e), 0.65f, 0.55f, 0.35f});
    nebula(c, {52, 3, hex(0x7a5cff), hex(0xff86d8), 0.5f, 0.25f, 0.25f});
    // soft rings of light, like a giant glittering swirl behind the crystals
    c.paint(c.whole(), [&](V p) {
        const float wave = std::sin(kTau * p.x / W * 3) * 30;
        const float d = std::fabs(p.y - (h * 0.5f + wave));
        // The 900 is 30 squared, so the light drops to about 37% of its strength 30 pixels above
        // or below the wave.
        return withAlpha(hex(0xfff0c0), 0.18f * std::exp(-d * d / 900));
    }, Blend::Add);
    stars(c, 53, 700, 1.0f, hex(0xfff0c0), hex(0xffc8f0));
    // floating crystals
    Rng r(54);
    const std::array<Col, 4> gems{pal::kCyan, pal::kGold, pal::kPink, pal::kLime};
    for (int i = 0; i < 14; ++i) {
        // A crystal reaches at most 24 pixels from its centre, so the 40-pixel margin keeps it
        // clear of the top and bottom edges. The range needs a texture more than 80 pixels high.
        const V at{r.range(0, W), r.range(40, h - 40.0f)};
        const float size = r.range(10, 24);
        const Col g = gems[static_cast<std::size_t>(i) % gems.size()];
        const float turn = r.range(-0.5f, 0.5f);
        // Maps a point of the unit crystal to the texture: scaled by its size, turned, then moved
        // into place. The outline, the gradient and the facet all go through it, so they turn
        // together.
        auto P = [&](float x, float y) { return at + rot(V{x * size, y * size}, turn); };
        const std::array<V, 4> diamond{P(0, -1), P(0.6f, 0), P(0, 1), P(-0.6f, 0)};
        c.glow(Box::of(diamond), [&](V p) { return sdPolygon(p, diamond); }, g, size * 0.3f, 0.5f);
        c.fill(Box::of(diamond), [&](V p) { return sdPolygon(p, diamond); }, Linear(P(-0.6f, -1), P(0.6f, 1), mix(g, pal::kWhite, 0.6f), scaled(g, 0.6f)));
        // The left half of the same diamond, sharing its top and bottom corners, painted as a
        // brighter facet.
        const std::array<V, 3> lit{P(0, -1), P(0, 1), P(-0.6f, 0)};
        c.fill(Box::of(lit), [&](V p) { return sdPolygon(p, lit); }, withAlpha(pal::kWhite, 0.25f), Blend::Add);
    }
    return c.toBitmap();
}

// ---- flashes and overlays -------------------------------------------------------------------

eng::Bitmap portalFlash(int w, int h) {
    Canvas c(w, h, true);
    const float H = static_cast<float>(h);
    c.paint(c.whole(), [&](V p) {
        // 0 on the middle line and 1 at the top and bottom, so the wash thins from 0.35 to 0.14
        // opaque.
        const float d = std::fabs(p.y - H * 0.5f) / (H * 0.5f);
        return withAlpha(mix(hex(0xc0ffff), pal::kViolet, d), 0.35f * (1 - d * 0.6f));
    });
    Rng r(61);
    for (int i = 0; i < 160; ++i) {
        const float y = r.range(0, H);
        const float x = r.range(0, static_cast<float>(w));
        const float length = r.range(80, 420);
        const float thick = r.range(0.8f, 3.2f);
        // Half the streaks are cyan, a quarter white and a quarter pink. The second number is
        // drawn only when the first misses, so the colour of one streak also shifts the random
        // numbers of the next.
        const Col col = r.uniform() < 0.5f ? pal::kCyan : (r.uniform() < 0.5f ? pal::kWhite : pal::kPink);
        const V a{x, y}, b{x + length, y};
        c.fill(Box::of(std::initializer_list<V>{a, b}).grown(thick + 2), [&](V p) { return sdSegment(p, a, b, thick); }, [&](V p) {
            // each streak fades in from its tail
            return withAlpha(col, 0.85f * clamp01((p.x - a.x) / length));
        }, Blend::Add);
    }
    return c.toBitmap();
}

// The flash streaks past while it shows, so it repeats sideways: each pixel is lit by the nearest
// copy of the burst, and the rays, which differ on the two sides of the line halfway between two
// copies, have faded out before that line.
eng::Bitmap bonusFlash(int w, int h) {
    Canvas c(w, h, true);
    const float W = static_cast<float>(w);
    const V m{W * 0.5f, h * 0.5f};
    const float R = W * 0.6f;
    c.paint(c.whole(), [&](V p) {
        V q = p - m;
        // Brings the horizontal offset into the range from -W/2 to W/2: with a width of 1000, an
        // offset of 600 becomes -400, measured from the neighbouring copy.
        q.x -= W * std::round(q.x / W);
        const float d = len(q) / R;
        const float a = std::atan2(q.y, q.x);
        // Full strength up to three quarters of the way to the halfway line, then down to 0 on it.
        const float reach = 1 - smooth(0.75f, 1.0f, std::fabs(q.x) / (W * 0.5f));
        // The angle is multiplied by whole numbers, so the rays join up on the left of the centre,
        // where the angle jumps from pi to -pi.
        const float rays = reach * (smooth(0.4f, 1.0f, 0.5f + 0.5f * std::sin(a * 18)) * 0.5f +
                                    smooth(0.6f, 1.0f, 0.5f + 0.5f * std::sin(a * 7 + 1)) * 0.5f);
        const float core = std::exp(-d * d * 8);
        // The core and the last term depend on distance alone, so they agree on both sides of the
        // halfway line and need no fading; only the rays are cut by reach.
        const float k = clamp01(core + rays * std::exp(-d * 2.2f) * 0.7f + 0.25f * std::exp(-d * 1.5f));
        return withAlpha(mix(hex(0xfff8e0), mix(pal::kGold, pal::kMagenta, clamp01(d * 1.2f)), clamp01(d * 2)), k);
    });
    Rng r(62);
    // The sparkles' centres stay between 0.09 and 0.48 of the width from the middle, short of the
    // halfway line at 0.5.
    for (int i = 0; i < 30; ++i) twinkle(c, m + polar(R * r.range(0.15f, 0.8f), r.range(0, kTau)), r.range(8, 20), pal::kWhite, 0.9f);
    return c.toBitmap();
}

eng::Bitmap speedLines(int w, int h) {
    Canvas c(w, h, true);
    const float H = static_cast<float>(h);
    Rng r(71);
    for (int i = 0; i < 140; ++i) {
        // thicker and denser toward the top and bottom, leaving the middle clear to fly in
        const float side = r.uniform() < 0.5f ? -1.0f : 1.0f;
        // Small values are the commonest, and a small value means near the edge: a draw of 0.5
        // gives about 0.29. At 1 the streak is still a tenth of the height from the middle, so no
        // streak is centred in the middle fifth.
        const float reach = std::pow(r.uniform(), 1.8f);
        const float y = H * 0.5f + side * H * 0.5f * (1 - reach * 0.8f);
        const float x = r.range(0, static_cast<float>(w));
        const float length = r.range(120, 520);
        const float thick = (1 - reach) * 3.5f + 0.6f;
        const V a{x, y}, b{x + length, y};
        const Col col = r.uniform() < 0.7f ? pal::kWhite : pal::kCyan;
        c.fill(Box::of(std::initializer_list<V>{a, b}).grown(thick + 2), [&](V p) {
            // Makes a spindle: the thickness follows half a sine wave, zero at both ends and full
            // in the middle. Streaks are at least 120 pixels long, so the division is never by
            // zero.
            const V ba = b - a;
            const float t = clamp01(dot(p - a, ba) / dot(ba, ba));
            return sdSegment(p, a, b, 0) - thick * std::sin(t * kPi);
        }, withAlpha(col, 0.75f), Blend::Add);
    }
    return c.toBitmap();
}

eng::Bitmap redVignette(int w, int h) {
    Canvas c(w, h);
    const V m{w * 0.5f, h * 0.5f};
    const V half{w * 0.5f, h * 0.5f};
    c.paint(c.whole(), [&](V p) {
        // The box distance is negative inside, hence the minus sign. Dividing by the shorter half
        // side makes the red reach in equally far, in pixels, from all four edges.
        const float d = -sdBox(p, m, half, 0) / std::min(half.x, half.y);  // 0 at the edge, 1 at the middle
        // Reaches 0 at d = 0.45, leaving the middle clear. Squaring keeps the red close to the
        // edge: at d = 0.1 about 0.61 is left, before the final 0.85.
        const float k = std::pow(clamp01(1 - d * 2.2f), 2.0f);
        return withAlpha(mix(pal::kRed, pal::kMagenta, 0.3f), k * 0.85f);
    });
    return c.toBitmap();
}

eng::Bitmap cutSceneBackdrop(int w, int h) {
    Canvas c(w, h);
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    // The rays and the glow share this centre, so moving it moves the whole burst.
    const V focus{W * 0.3f, H * 0.5f};
    verticalGradient(c, std::vector<std::pair<float, Col>>{{0.0f, hex(0x1a0a40)}, {0.5f, hex(0x3a0a5a)}, {1.0f, hex(0x140830)}});
    // rays bursting from behind the hero
    c.paint(c.whole(), [&](V p) {
        const V q = p - focus;
        const float a = std::atan2(q.y, q.x);
        // The inner sine spaces the 26 rays unevenly. Both multipliers of the angle are whole
        // numbers, so the pattern closes to the left of the centre.
        const float ray = smooth(0.55f, 0.95f, 0.5f + 0.5f * std::sin(a * 26 + std::sin(a * 3) * 2));
        const float d = len(q) / W;
        // the rays melt into the glow before they meet, where they would be finer than a pixel
        const float start = smooth(0.015f, 0.08f, d);
        return withAlpha(mix(pal::kMagenta, pal::kAmber, clamp01(1 - d * 1.5f)), ray * 0.35f * clamp01(1.2f - d) * start);
    }, Blend::Add);
    c.paint(c.whole(), [&](V p) {
        const float d = len(p - focus) / (H * 0.55f);
        return withAlpha(hex(0xffe0f0), 0.6f * std::exp(-d * d * 2));
    }, Blend::Add);
    // bright bars top and bottom
    for (float y : {H * 0.04f, H * 0.96f}) {
        // The ends lie 10 pixels outside the picture, so they are not seen.
        neonLine(c, {-10, y}, {W + 10, y}, 5, pal::kCyan, 5, 0.7f);
    }
    // anime speed streaks on the right
    Rng r(81);
    for (int i = 0; i < 50; ++i) {
        const float y = r.range(H * 0.08f, H * 0.92f);
        const float x = r.range(W * 0.45f, W);
        const float length = r.range(60, 260);
        const float thick = r.range(0.8f, 2);
        // Streaks stop at most 20 pixels past the right edge. Since x never exceeds W, a streak is
        // still at least 20 pixels long however close to that edge it starts.
        const V a{x, y}, b{std::min(W + 20, x + length), y};
        c.fill(Box::of(std::initializer_list<V>{a, b}).grown(4), [&](V p) { return sdSegment(p, a, b, thick); }, withAlpha(pal::kWhite, 0.35f), Blend::Add);
    }
    return c.toBitmap();
}

// ---- the cut-scene's cast -------------------------------------------------------------------

// Kelt: a fox-eared pilot in a bubble helmet, grinning, eyes lit for the big move.
eng::Bitmap keltPortrait(int w, int h) {
    Canvas c(w, h);
    // The portrait is laid out on a grid 512 units wide. Only the width sets the scale, so circles
    // stay round whatever the height, and the layout expects a square texture. Every thickness and
    // radius needs the factor s as well, or it would not scale with the picture.
    const float s = w / 512.0f;
    // Scales without moving the origin, so it serves for positions, for offsets from another point
    // and for half sizes alike.
    auto P = [&](float x, float y) { return V{x * s, y * s}; };
    const V head = P(256, 250);
    const Col fur = hex(0xff9a4a), furDark = hex(0xc05a2a), cream = hex(0xfff0dc);
    // flight suit and collar
    const std::array<V, 6> suit{P(90, 512), P(120, 420), P(200, 380), P(312, 380), P(392, 420), P(422, 512)};
    // Subtracting from a distance pushes the edge outward and rounds its corners, here by 10
    // units. The ears use the same trick.
    c.fill(c.whole(), [&](V p) { return sdPolygon(p, suit) - 10 * s; }, Linear(P(0, 380), P(0, 512), hex(0x3a3fa0), hex(0x181a50)));
    c.fill(c.whole(), [&](V p) { return sdBox(p, P(256, 392), P(110, 22), 20 * s); }, Linear(P(0, 370), P(0, 414), pal::kSilver, pal::kSteel));
    c.glow(c.whole(), [&](V p) { return sdStar(p, P(256, 460), 26 * s, 11 * s, 5); }, pal::kGold, 8 * s, 0.6f);
    c.fill(c.whole(), [&](V p) { return sdStar(p, P(256, 460), 26 * s, 11 * s, 5); }, Linear(P(0, 434), P(0, 486), hex(0xfff4c0), pal::kAmber));
    // ears
    for (float side : {-1.0f, 1.0f}) {
        // Mirrors the ear about x = 256, which also reverses the order of its corners from one
        // side to the other. The ears are painted before the face, which covers their roots.
        const std::array<V, 3> ear{P(256 + side * 60, 190), P(256 + side * 150, 70), P(256 + side * 140, 230)};
        c.fill(c.whole(), [&](V p) { return sdPolygon(p, ear) - 12 * s; }, Linear(P(0, 70), P(0, 230), fur, furDark));
        const std::array<V, 3> inner{P(256 + side * 82, 190), P(256 + side * 140, 104), P(256 + side * 132, 210)};
        c.fill(c.whole(), [&](V p) { return sdPolygon(p, inner) - 4 * s; }, hex(0xffc8d8));
    }
    // face: a round head with cheek tufts and a pale muzzle
    auto face = [&](V p) {
        // Skull and cheeks are merged into one distance with a soft join, so the tufts grow out of
        // the head without a crease. The muzzle below is trimmed with the same shape.
        const float skull = sdEllipse(p, head, P(110, 100));
        const float cheeks = opUnion(sdCircle(p, head + P(-92, 46), 40 * s), sdCircle(p, head + P(92, 46), 40 * s));
        return opSmoothUnion(skull, cheeks, 20 * s);
    };
    c.fill(c.whole(), face, Radial(head + P(-30, -50), 190 * s, {{0.0f, hex(0xffb870)}, {0.6f, fur}, {1.0f, furDark}}));
    c.fill(c.whole(), [&](V p) { return opIntersect(sdEllipse(p, head + P(0, 58), P(74, 52)), face(p)); }, cream);
    for (float side : {-1.0f, 1.0f}) {
        // Each eye is a stack painted from back to front: glow, white, iris, pupil, highlight,
        // brow. The iris and pupil sit 3 units outward from the eye's centre.
        const V eye = head + P(side * 44, -8);
        c.glow(c.whole(), [&](V p) { return sdEllipse(p, eye, P(22, 26)); }, pal::kCyan, 10 * s, 0.55f);
        c.fill(c.whole(), [&](V p) { return sdEllipse(p, eye, P(22, 26)); }, pal::kWhite);
        c.fill(c.whole(), [&](V p) { return sdEllipse(p, eye + P(side * 3, 3), P(14, 19)); }, Radial(eye + P(0, -4), 22 * s, hex(0xc0ffff), pal::kBlue));
        c.fill(c.whole(), [&](V p) { return sdEllipse(p, eye + P(side * 3, 5), P(6, 10)); }, pal::kInk);
        // The shift of -6 is not multiplied by side, so the highlight falls to the left of the
        // pupil in both eyes, as from a single light.
        c.fill(c.whole(), [&](V p) { return sdCircle(p, eye + P(side * 3 - 6, -6), 5 * s); }, pal::kWhite);
        // determined brows
        c.fill(c.whole(), [&](V p) { return sdSegment(p, eye + P(-side * 22, -30), eye + P(side * 24, -44), 6 * s); }, hex(0x7a3010));
    }
    const V nose = head + P(0, 40);
    c.fill(c.whole(), [&](V p) { return sdEllipse(p, nose, P(14, 9)); }, hex(0x3a1a20));
    c.fill(c.whole(), [&](V p) { return sdCircle(p, nose + P(-4, -3), 3 * s); }, withAlpha(pal::kWhite, 0.7f));
    // a big grin
    c.fill(c.whole(), [&](V p) { return opIntersect(sdEllipse(p, head + P(6, 70), P(40, 22)), -(p.y - (head.y + 66 * s))); }, hex(0x5a1a2a));
    // The teeth are a strip 8 units high, from 66 to 74 below the head's centre. Its upper edge is
    // the line where the mouth is cut off, so the two must move together.
    c.fill(c.whole(), [&](V p) { return opIntersect(sdEllipse(p, head + P(6, 70), P(36, 18)), std::fabs(p.y - (head.y + 70 * s)) - 4 * s); }, pal::kWhite);
    // whiskers
    for (float side : {-1.0f, 1.0f})
        for (int i = 0; i < 3; ++i) {
            // The roots are 10 units apart and the tips 18, so the three whiskers fan out.
            const V a = head + P(side * 60, 50 + i * 10), b = head + P(side * (128 + i * 6), 36 + i * 18);
            c.fill(c.whole(), [&](V p) { return sdSegment(p, a, b, 1.6f * s); }, withAlpha(hex(0x3a1a20), 0.7f));
        }
    // the helmet bubble over all of it
    const V dome = P(256, 228);
    // One circle gives both the tinted glass and its outline: taking the absolute distance and
    // subtracting 5 leaves a shell 10 units thick. The circle would reach y = 433, and the cuts at
    // 420 and 410 give the bubble a flat bottom over the collar.
    auto glass = [&](V p) { return sdCircle(p, dome, 205 * s); };
    c.fill(c.whole(), [&](V p) { return opIntersect(glass(p), p.y - 420 * s); }, Radial(dome + P(-70, -90), 280 * s, {{0.0f, withAlpha(hex(0xc0ffff), 0.22f)}, {1.0f, withAlpha(pal::kCyan, 0.1f)}}));
    c.fill(c.whole(), [&](V p) { return opIntersect(std::fabs(glass(p)) - 5 * s, p.y - 410 * s); }, withAlpha(hex(0xc0ffff), 0.8f));
    c.glow(c.whole(), [&](V p) { return opIntersect(std::fabs(glass(p)) - 3 * s, p.y - 410 * s); }, pal::kCyan, 8 * s, 0.4f, Blend::Add, false);
    c.fill(c.whole(), [&](V p) { return sdArc(p, dome, 176 * s, -2.6f, -1.85f, 16 * s); }, withAlpha(pal::kWhite, 0.55f));
    c.fill(c.whole(), [&](V p) { return sdCircle(p, dome + P(-40, -168), 8 * s); }, withAlpha(pal::kWhite, 0.6f));
    return c.toBitmap();
}

// Marn: the round orange robot who patches the craft up and sends it back out.
eng::Bitmap marnPortrait(int w, int h) {
    Canvas c(w, h);
    // The same 512-unit grid as the other portrait, with the width alone setting the scale.
    const float s = w / 512.0f;
    auto P = [&](float x, float y) { return V{x * s, y * s}; };
    const Col paint = hex(0xff8a3d), paintDark = hex(0xa8401a);
    // shoulders
    c.fill(c.whole(), [&](V p) { return sdBox(p, P(256, 470), P(170, 80), 60 * s); }, Linear(P(0, 390), P(0, 512), hex(0x4a4f8a), hex(0x1a1c40)));
    c.fill(c.whole(), [&](V p) { return sdBox(p, P(256, 400), P(60, 30), 12 * s); }, pal::kGunmetal);
    // antenna
    c.fill(c.whole(), [&](V p) { return sdSegment(p, P(300, 110), P(326, 60), 5 * s); }, pal::kSteel);
    c.glow(c.whole(), [&](V p) { return sdCircle(p, P(326, 60), 14 * s); }, pal::kLime, 8 * s, 0.7f);
    c.fill(c.whole(), [&](V p) { return sdCircle(p, P(326, 60), 14 * s); }, Radial(P(321, 55), 16 * s, pal::kWhite, pal::kLime));
    // head: a rounded box with ear bolts
    const V head = P(256, 240);
    auto shell = [&](V p) { return sdBox(p, head, P(160, 135), 70 * s); };
    // The bolts come before the head, whose edge, 160 units from its centre, covers the inner part
    // of each plate (144 to 192).
    for (float side : {-1.0f, 1.0f}) {
        const V bolt = head + P(side * 168, 10);
        c.fill(c.whole(), [&](V p) { return sdBox(p, bolt, P(24, 40), 12 * s); }, pal::kSteel);
        c.fill(c.whole(), [&](V p) { return sdCircle(p, bolt, 10 * s); }, pal::kGunmetal);
    }
    c.fill(c.whole(), shell, Radial(head + P(-60, -80), 300 * s, {{0.0f, hex(0xffc080)}, {0.5f, paint}, {1.0f, paintDark}}));
    c.rim(c.whole(), shell, 6 * s, withAlpha(paintDark, 0.8f));
    // the face plate and its eyes: one big lens, one small
    const V plate = head + P(0, 10);
    c.fill(c.whole(), [&](V p) { return sdBox(p, plate, P(128, 88), 50 * s); }, Linear(plate + P(0, -88), plate + P(0, 88), hex(0x1a1c40), hex(0x0a0a20)));
    // Both lenses are placed from the face plate's centre, so they move with it. Each is layered
    // from the outside in, and the pupils must come after the lens fills that would hide them.
    const V big = plate + P(-48, -8), small = plate + P(62, -4);
    c.fill(c.whole(), [&](V p) { return sdCircle(p, big, 50 * s); }, pal::kSteel);
    c.glow(c.whole(), [&](V p) { return sdCircle(p, big, 38 * s); }, pal::kCyan, 12 * s, 0.6f);
    c.fill(c.whole(), [&](V p) { return sdCircle(p, big, 38 * s); }, Radial(big + P(-8, -8), 42 * s, {{0.0f, hex(0xe0ffff)}, {0.5f, pal::kCyan}, {1.0f, hex(0x0a4a8a)}}));
    c.fill(c.whole(), [&](V p) { return sdCircle(p, big, 14 * s); }, pal::kInk);
    c.fill(c.whole(), [&](V p) { return sdCircle(p, big + P(-14, -14), 7 * s); }, withAlpha(pal::kWhite, 0.9f));
    c.glow(c.whole(), [&](V p) { return sdCircle(p, small, 20 * s); }, pal::kCyan, 8 * s, 0.6f);
    c.fill(c.whole(), [&](V p) { return sdCircle(p, small, 20 * s); }, Radial(small + P(-4, -4), 22 * s, hex(0xe0ffff), pal::kCyan));
    c.fill(c.whole(), [&](V p) { return sdCircle(p, small, 7 * s); }, pal::kInk);
    // a smile of little lights
    for (int i = 0; i < 7; ++i) {
        // Runs from -1 to 1 over the seven lights, spacing them 20 units apart. The 3.0f matters:
        // whole-number division would put the five inner lights on one spot.
        const float t = (i - 3) / 3.0f;
        const V led = plate + P(t * 60, 52 + 10 * (1 - t * t) * -1 + 10);
        c.glow(c.whole(), [&](V p) { return sdCircle(p, led, 5 * s); }, pal::kLime, 4 * s, 0.7f);
        c.fill(c.whole(), [&](V p) { return sdCircle(p, led, 5 * s); }, hex(0xe0ffc0));
    }
    // a streak of oil and a dent: it has seen some work
    c.fill(c.whole(), [&](V p) { return sdSegment(p, head + P(90, -110), head + P(130, -70), 8 * s); }, withAlpha(hex(0x2a1a10), 0.5f));
    c.fill(c.whole(), [&](V p) { return sdArc(p, head + P(-100, -90), 16 * s, 0.5f, 2.5f, 4 * s); }, withAlpha(paintDark, 0.8f));
    c.fill(c.whole(), [&](V p) { return sdArc(p, head, 150 * s, -2.7f, -2.0f, 12 * s); }, withAlpha(pal::kWhite, 0.35f));
    return c.toBitmap();
}

}  // namespace

// Picks the painter for a screen texture and hands it the size unchanged. A new screen id needs a
// case here, or asking for it ends in the failure below.
eng::Bitmap drawScreen(ArtId id, int w, int h) {
    switch (id) {
    case ArtId::Background1: return violetNebula(w, h);
    case ArtId::Background2: return blueDeep(w, h);
    case ArtId::Background3: return emberField(w, h);
    case ArtId::Background4: return aurora(w, h);
    case ArtId::BonusBackground: return bonusSky(w, h);
    case ArtId::PortalFlash: return portalFlash(w, h);
    case ArtId::BonusFlash: return bonusFlash(w, h);
    case ArtId::SpeedLines: return speedLines(w, h);
    case ArtId::RedVignette: return redVignette(w, h);
    case ArtId::CutSceneBackdrop: return cutSceneBackdrop(w, h);
    case ArtId::KeltPortrait: return keltPortrait(w, h);
    case ArtId::MarnPortrait: return marnPortrait(w, h);
    default: break;
    }
    // Reached by any id without a case above. No value is returned after this call, so the
    // function relies on it not coming back.
    eng::fail("art: not a screen texture");
}

}  // namespace content::art
