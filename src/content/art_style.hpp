#pragma once
// The game's one look: neon on deep space. The palette and a few strokes every painter shares.
#include "content/canvas.hpp"

namespace content::art {

using namespace content::gfx;

namespace pal {
inline const Col kSpace0 = hex(0x04051a);
inline const Col kSpace1 = hex(0x0c0b2e);
inline const Col kSpace2 = hex(0x1c1350);
inline const Col kInk = hex(0x0d0c24);
inline const Col kGunmetal = hex(0x2d3158);
inline const Col kSteel = hex(0x8c96c8);
inline const Col kSilver = hex(0xdde4ff);
inline const Col kWhite = hex(0xf6f7ff);
inline const Col kCyan = hex(0x3ef2ff);
inline const Col kTeal = hex(0x20d9c0);
inline const Col kBlue = hex(0x3a8bff);
inline const Col kViolet = hex(0x9b5cff);
inline const Col kMagenta = hex(0xff3ea5);
inline const Col kPink = hex(0xff86d8);
inline const Col kRed = hex(0xff3552);
inline const Col kOrange = hex(0xff8a3d);
inline const Col kAmber = hex(0xffbf3a);
inline const Col kGold = hex(0xffdb5e);
inline const Col kLime = hex(0x8dff5a);
inline const Col kGreen = hex(0x2fe07a);
}  // namespace pal

// A glowing line: a wide soft halo, then a bright core.
inline void neonLine(Canvas& c, V a, V b, float width, Col colour, float glowRadius, float strength = 0.8f) {
    const Box box = Box::of(std::initializer_list<V>{a, b}).grown(width);
    auto sdf = [&](V p) { return sdSegment(p, a, b, width * 0.5f); };
    c.glow(box, sdf, colour, glowRadius, strength, Blend::Add, false);
    c.fill(box, sdf, colour);
    c.fill(box, [&](V p) { return sdSegment(p, a, b, width * 0.22f); }, mix(colour, pal::kWhite, 0.7f));
}

// A glowing outline of any shape: halo outside, a thin bright stroke on the edge.
template <class Sdf>
void neonOutline(Canvas& c, Box box, Sdf&& sdf, float width, Col colour, float glowRadius, float strength = 0.7f) {
    auto band = [&](V p) { return std::fabs(sdf(p)) - width * 0.5f; };
    c.glow(box, band, colour, glowRadius, strength, Blend::Add, false);
    c.fill(box, band, colour);
    c.fill(box, [&](V p) { return std::fabs(sdf(p)) - width * 0.18f; }, mix(colour, pal::kWhite, 0.65f));
}

// A four-pointed twinkle with a soft centre.
inline void twinkle(Canvas& c, V at, float size, Col colour, float strength = 1) {
    const Box box = Box::around(at, size);
    c.glow(box, [&](V p) { return sdCircle(p, at, size * 0.06f); }, colour, size * 0.16f, 0.9f * strength);
    auto star = [&](V p) {
        const V q = vabs(p - at);
        // two thin diamonds, across and along
        const float a = (q.x / size + q.y / (size * 0.09f)) - 1;
        const float b = (q.y / size + q.x / (size * 0.09f)) - 1;
        return std::min(a, b) * size * 0.09f;
    };
    c.fill(box, star, withAlpha(mix(colour, pal::kWhite, 0.6f), strength), Blend::Add, 1.2f);
}

// A field evaluated every `step` pixels and blended in between (nebulae are smooth; this keeps
// big textures quick). The grid wraps with the canvas width when `wrapX`, so a tiling field
// stays seamless.
template <class Field>
void paintCoarse(Canvas& c, int step, bool wrapX, Field&& field, Blend blend = Blend::Over) {
    const int gw = (c.width() + step - 1) / step + 1;
    const int gh = (c.height() + step - 1) / step + 1;
    std::vector<Col> grid(static_cast<std::size_t>(gw) * static_cast<std::size_t>(gh));
    for (int j = 0; j < gh; ++j)
        for (int i = 0; i < gw; ++i) {
            float x = static_cast<float>(i * step);
            if (wrapX) x = std::fmod(x, static_cast<float>(c.width()));
            grid[static_cast<std::size_t>(j * gw + i)] = field(V{x, static_cast<float>(j * step)});
        }
    c.paint(c.whole(), [&](V p) {
        const float gx = (p.x - 0.5f) / step, gy = (p.y - 0.5f) / step;
        const int i = std::clamp(static_cast<int>(gx), 0, gw - 2), j = std::clamp(static_cast<int>(gy), 0, gh - 2);
        const float tx = gx - i, ty = gy - j;
        auto at = [&](int a, int b) { return grid[static_cast<std::size_t>(b * gw + a)]; };
        // premultiplied blend, so a transparent corner does not darken its neighbours
        auto pm = [](Col k) { return Col{k.r * k.a, k.g * k.a, k.b * k.a, k.a}; };
        auto lerpCol = [](Col a, Col b, float t) { return Col{lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)}; };
        const Col top = lerpCol(pm(at(i, j)), pm(at(i + 1, j)), tx);
        const Col bottom = lerpCol(pm(at(i, j + 1)), pm(at(i + 1, j + 1)), tx);
        Col k = lerpCol(top, bottom, ty);
        if (k.a > 1e-5f) k = {k.r / k.a, k.g / k.a, k.b / k.a, k.a};
        return k;
    }, blend);
}

// A cut gem seen from the front, `size` pixels across, facets lit from the top left.
void drawGem(Canvas& c, V at, float size, Col colour, float turn = 0);

}  // namespace content::art
