// Painters more than one family of sprites shares.
#include <array>

#include "content/art_style.hpp"

namespace content::art {

void drawGem(Canvas& c, V at, float size, Col colour, float turn) {
    // a cut gem seen from the front: a crown over a pointed pavilion, facets shaded apart
    auto P = [&](float x, float y) { return at + rot(V{x * size, y * size}, turn); };
    // Local y grows downwards, from -0.62 at the crown to 0.72 at the point. The sixth entry
    // repeats the first, so the distance function is given five points and gets no zero-length
    // edge.
    const std::array<V, 6> outline{P(-0.55f, -0.3f), P(-0.3f, -0.62f), P(0.3f, -0.62f), P(0.55f, -0.3f), P(0, 0.72f), P(-0.55f, -0.3f)};
    auto shape = [&](V p) { return sdPolygon(p, std::span<const V>(outline.data(), 5)); };
    c.glow(Box::around(at, size * 1.2f), shape, colour, size * 0.08f, 0.6f, Blend::Add, false);
    struct Facet { std::array<V, 3> v; float light; };
    const std::array<Facet, 8> facets{{
        {{P(-0.55f, -0.3f), P(-0.3f, -0.62f), P(-0.15f, -0.3f)}, 0.95f},
        {{P(-0.3f, -0.62f), P(0.3f, -0.62f), P(-0.15f, -0.3f)}, 0.85f},
        {{P(0.3f, -0.62f), P(0.15f, -0.3f), P(-0.15f, -0.3f)}, 0.7f},
        {{P(0.3f, -0.62f), P(0.55f, -0.3f), P(0.15f, -0.3f)}, 0.55f},
        {{P(-0.55f, -0.3f), P(-0.15f, -0.3f), P(0, 0.72f)}, 0.75f},
        {{P(-0.15f, -0.3f), P(0.15f, -0.3f), P(0, 0.72f)}, 0.5f},
        {{P(0.15f, -0.3f), P(0.55f, -0.3f), P(0, 0.72f)}, 0.3f},
        {{P(-0.55f, -0.3f), P(-0.55f, -0.3f), P(-0.55f, -0.3f)}, 0},
    }};
    for (const Facet& f : facets) {
        // The eighth facet has no area, and its light of 0 drops it here.
        if (f.light <= 0) continue;
        // Facets above 0.6 are mixed towards white and the rest are scaled: 0.95 gives 0.49 white,
        // while 0.3 gives 0.75 of the colour. The 0.4 taken from the distance below widens a facet
        // by that many pixels, so neighbours overlap and leave no seam.
        const Col k = f.light > 0.6f ? mix(colour, pal::kWhite, (f.light - 0.6f) * 1.4f) : scaled(colour, 0.45f + f.light);
        c.fill(Box::of(f.v).grown(2), [&](V p) { return sdPolygon(p, f.v) - 0.4f; }, k);
    }
    c.rim(Box::around(at, size), shape, std::max(1.5f, size * 0.035f), withAlpha(mix(colour, pal::kWhite, 0.7f), 0.9f));
}

}  // namespace content::art
