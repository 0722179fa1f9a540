// The interface: icons (one emblem treatment for all: dark outline, gradient body, gloss, glow),
// buttons and panels that slice cleanly, progress cells, skin-card frames, bars, hints, the logo.
#include <array>

#include "content/art_parts.hpp"
#include "content/art_style.hpp"
#include "platform/engine/check.hpp"

namespace content::art {
namespace {

// Icons are drawn in a 128-unit design square and scaled to the sprite.
struct Design {
    // Pixels per design unit. Points go through at() and lengths through u(), so a whole icon
    // scales from this one number: in a 256-pixel sprite s is 2 and the design centre (64, 64)
    // lands on pixel (128, 128).
    float s;
    V at(float x, float y) const { return {x * s, y * s}; }
    float u(float v) const { return v * s; }
};

// Paints one shape in five layers, each over the last, so their order is the look. The field is
// negative inside the shape; subtracting a length from it grows the shape and adding one shrinks
// it. Both outline and gloss are made that way from the same field, so a caller supplies only the
// silhouette.
template <class Sdf>
void emblem(Canvas& c, const Design& d, Sdf&& sdf, Col top, Col bottom, Col glow) {
    const Box all = c.whole();
    c.glow(all, sdf, glow, d.u(4.5f), 0.45f, Blend::Add, false);
    // Grown by 4 units and then covered by the body, this shows only as a dark band around the
    // edge. It must come after the glow, which would otherwise tint the outline.
    c.fill(all, [&](V p) { return sdf(p) - d.u(4); }, withAlpha(pal::kInk, 0.92f));
    // The gradient runs over design heights 16 to 112 whatever the shape's own extent, so two
    // emblems in one icon, such as the chest's lid and box, share a single ramp.
    c.fill(all, sdf, Linear(d.at(0, 16), d.at(0, 112), top, bottom));
    // The gloss keeps 3.5 units inside the edge and within an ellipse whose lowest point is 22 +
    // 34 = 56, so it stays on the upper half and leans left.
    c.fill(all, [&](V p) { return opIntersect(sdf(p) + d.u(3.5f), sdEllipse(p, d.at(50, 22), d.at(70, 34))); }, withAlpha(pal::kWhite, 0.3f));
    c.rim(all, sdf, d.u(2), withAlpha(mix(top, pal::kWhite, 0.6f), 0.7f));
}

// The same shape drawn smaller about the icon's middle, for glyphs that would crowd the edge.
template <class Sdf>
auto shrunk(Sdf sdf, V middle, float k) {
    // Sampling further out makes the shape smaller, and multiplying the result by k turns it back
    // into pixels. With k = 0.8, a point 40 pixels from the middle reads the original at 50, so an
    // edge that was at 50 now lies at 40. The field is copied into the result, but whatever that
    // field itself captured by reference must outlive it.
    return [sdf, middle, k](V p) { return sdf(middle + (p - middle) * (1 / k)) * k; };
}

// Shared by the plain control glyphs (pause, play, settings, sound, music, home, restart, close),
// so that they read as one set; only their glow colour differs.
const Col kGlyphTop = hex(0xffffff);
const Col kGlyphBottom = hex(0x9fe6ff);

// Works in a space with the tip at the origin, y pointing up and lengths divided by `size`, then
// multiplies the distance back to pixels. The lobes peak at 0.75 + 0.354, about 1.1 times `size`:
// with the tip at 110 and size 84 the top is near y = 17.
float sdHeart(V p, V tip, float size) {
    // the classic two-lobe heart, its point at `tip`, `size` tall
    V q{(p.x - tip.x) / size, (tip.y - p.y) / size};
    // The heart is symmetrical, so folding the left half onto the right leaves one lobe and one
    // straight side to measure.
    q.x = std::fabs(q.x);
    // Above the line x + y = 1 the nearest edge is the lobe, a circle around (0.25, 0.75) with
    // radius √2/4. It passes through the notch at (0, 1), where the two halves meet.
    if (q.y + q.x > 1) return (len(q - V{0.25f, 0.75f}) - std::sqrt(2.0f) / 4) * size;
    const float a = dot(q - V{0, 1}, q - V{0, 1});
    // The offset from the nearest point on the straight side x = y. The clamp at zero ends that
    // side at the tip instead of letting it run on below.
    const V b = q - V{0.5f, 0.5f} * std::max(q.x + q.y, 0.0f);
    // Takes the nearer of notch and side, negative where x is less than y, which is inside. For
    // (0, 0.5) the squared distances are 0.25 and 0.125, so the result is -0.354 before scaling.
    return std::sqrt(std::min(a, dot(b, b))) * (q.x - q.y > 0 ? 1.0f : -1.0f) * size;
}

// The bolt is scaled by k about the sprite's top left corner, not its own middle, so `offset` has
// to bring it back into place. With k = 0.72 and offset (6, 18), its top goes from 20 to 32.4 and
// its point from 108 to 95.8.
float sdBolt(V p, const Design& d, V offset, float k) {
    const std::array<V, 6> bolt{d.at(58, 20) * k + offset, d.at(78, 20) * k + offset, d.at(66, 54) * k + offset,
                                d.at(84, 54) * k + offset, d.at(50, 108) * k + offset, d.at(58, 66) * k + offset};
    return sdPolygon(p, bolt);
}

// Each case draws on one shared canvas, so what is drawn later lies on top. The lambdas capture
// the design and the middle by reference, which works because they are used before the function
// returns.
eng::Bitmap icon(ArtId id, int w, int h) {
    Canvas c(w, h);
    // The scale comes from the width alone; the layout is a square, so the height is expected to
    // match.
    const Design d{w / 128.0f};
    const V m = d.at(64, 64);
    switch (id) {
    case ArtId::IconGem:
        drawGem(c, d.at(64, 63), d.u(66), pal::kCyan);
        // Drawn after the gem because it adds light to what is already there.
        twinkle(c, d.at(90, 34), d.u(16), pal::kWhite);
        break;
    case ArtId::IconFuel:
    case ArtId::IconFuelSuper: {
        const bool super = id == ArtId::IconFuelSuper;
        // The silhouette is a rounded box with its top right corner cut off, a handle slot and a
        // spout. The spout is joined last: its outer end lies inside the cutting triangle, so
        // joining it before the cut would remove it.
        auto can = [&](V p) {
            const std::array<V, 3> corner{d.at(72, 10), d.at(110, 10), d.at(110, 46)};
            float body = opSubtract(sdBox(p, d.at(62, 68), d.at(36, 44), d.u(12)), sdPolygon(p, corner));
            body = opSubtract(body, sdBox(p, d.at(46, 36), d.at(12, 5), d.u(4)));
            return opUnion(body, sdSegment(p, d.at(90, 34), d.at(104, 18), d.u(6)));
        };
        emblem(c, d, can, super ? hex(0xc8ff8a) : hex(0xffd070), super ? pal::kGreen : hex(0xe0501a), super ? pal::kLime : pal::kOrange);
        // Two crossing strokes pressed into the can. The pair is captured again by name because a
        // lambda could not capture structured bindings directly before C++20.
        for (auto [a, b] : std::array<std::array<V, 2>, 2>{{{d.at(40, 60), d.at(84, 100)}, {d.at(84, 60), d.at(40, 100)}}})
            c.fill(c.whole(), [&, a = a, b = b](V p) { return sdSegment(p, a, b, d.u(4)); }, withAlpha(super ? hex(0x0a5a2a) : hex(0x8a2a0a), 0.6f));
        break;
    }
    case ArtId::IconOverload: {
        // The smooth union rounds the join between circle and triangle over about 6 units, so the
        // drop has no crease at its shoulders.
        auto drop = [&](V p) {
            const std::array<V, 3> tip{d.at(40, 60), d.at(64, 10), d.at(88, 60)};
            return opSmoothUnion(sdCircle(p, d.at(64, 78), d.u(34)), sdPolygon(p, tip), d.u(6));
        };
        // At full size the drop spans heights 10 to 112. Shrinking to 0.92 brings that to about 14
        // to 108, which leaves room for the outline and glow.
        emblem(c, d, shrunk(drop, m, 0.92f), hex(0xff8a7a), hex(0xa0102a), pal::kRed);
        auto bolt = [&](V p) { return sdBolt(p, d, d.at(6, 18), 0.72f); };
        // The bolt sits on a body of its own, so it gets a separate dark edge, 3 units wide,
        // painted before the bolt so that only the border remains visible.
        c.fill(c.whole(), [&](V p) { return bolt(p) - d.u(3); }, withAlpha(pal::kInk, 0.85f));
        c.fill(c.whole(), bolt, Linear(d.at(0, 30), d.at(0, 96), hex(0xfff6b0), pal::kAmber));
        break;
    }
    case ArtId::IconHeart:
        emblem(c, d, [&](V p) { return sdHeart(p, d.at(64, 110), d.u(84)); }, hex(0xff9ab8), hex(0xd01040), pal::kMagenta);
        break;
    case ArtId::IconMagnet: {
        // This turns the sample point, not the shape, so the drawn magnet appears turned the
        // opposite way.
        auto local = [&](V p) { return m + rot(p - m, 0.6f); };
        auto magnet = [&](V p) {
            const V q = local(p);
            // The half circle has radius 30 around x = 64, so its ends fall at 34 and 94, exactly
            // where the legs stand. Its full stroke of 22 equals twice the legs' half-width of 11;
            // change these together or the join will show a step.
            const float arc = sdArc(q, d.at(64, 62), d.u(30), 0, kPi, d.u(22));
            const float legs = opUnion(sdBox(q, d.at(34, 44), d.at(11, 20), d.u(2)), sdBox(q, d.at(94, 44), d.at(11, 20), d.u(2)));
            return opUnion(arc, legs);
        };
        auto small = shrunk(magnet, m, 0.88f);
        emblem(c, d, small, hex(0xff8090), hex(0xb01830), pal::kRed);
        // Colours the pole tips, the part above height 36 in the magnet's own space. The limit
        // must undo both the shrink and the turn to follow the legs, so the 0.88 here has to equal
        // the one given to shrunk.
        c.fill(c.whole(), [&](V p) { return opIntersect(small(p), local(m + (p - m) * (1 / 0.88f)).y - d.u(36)); }, Linear(d.at(0, 10), d.at(0, 50), pal::kWhite, pal::kSteel));
        break;
    }
    case ArtId::IconMultiplier: {
        auto glyph = [&](V p) {
            const float x = opUnion(sdSegment(p, d.at(20, 52), d.at(50, 86), d.u(7)), sdSegment(p, d.at(20, 86), d.at(50, 52), d.u(7)));
            // The diagonal of the 2 starts where its bow ends, so centre, radius and the angle 0.7
            // must match the arc below. The arc takes a full width of 13 and the segments a
            // half-width of 6.5, which gives equal strokes.
            const V arcEnd = d.at(84, 46) + polar(d.u(18), 0.7f);
            const float two = opUnion(opUnion(sdArc(p, d.at(84, 46), d.u(18), -kPi - 0.2f, 0.7f, d.u(13)),
                                              sdSegment(p, arcEnd, d.at(66, 96), d.u(6.5f))),
                                      sdSegment(p, d.at(66, 96), d.at(106, 96), d.u(6.5f)));
            return opUnion(x, two);
        };
        emblem(c, d, glyph, hex(0xfff4b0), hex(0xf09a1a), pal::kGold);
        break;
    }
    case ArtId::IconRocket: {
        // The sweep leaves a gap on the left, centred close to half a turn.
        auto dial = [&](V p) { return sdArc(p, m, d.u(46), 0.7f - kPi, 2.45f, d.u(9)); };
        emblem(c, d, dial, hex(0xb0f8ff), hex(0x2a8aff), pal::kCyan);
        for (int i = 0; i <= 8; ++i) {
            // Spreads nine ticks over the same sweep as the dial: 2.45 - 0.7 + pi is about 4.89,
            // so they stand 0.61 radians apart, with the first and last at the dial's two ends.
            // The product is a float before the division by 8, so nothing is truncated.
            const float a = 0.7f - kPi + (2.45f - 0.7f + kPi) * i / 8;
            c.fill(c.whole(), [&](V p) { return sdSegment(p, m + polar(d.u(30), a), m + polar(d.u(35), a), d.u(1.8f)); }, withAlpha(pal::kCyan, 0.8f));
        }
        // The ship is described upright and turned by rotating the sample points an eighth of a
        // turn.
        auto local = [&](V p) { return m + rot(p - m, kPi / 4); };
        auto ship = [&](V p) {
            const V q = local(p);
            const std::array<V, 3> nose{d.at(52, 44), d.at(64, 22), d.at(76, 44)};
            const std::array<V, 3> finL{d.at(52, 70), d.at(40, 90), d.at(54, 86)};
            const std::array<V, 3> finR{d.at(76, 70), d.at(88, 90), d.at(74, 86)};
            float k = opSmoothUnion(sdBox(q, d.at(64, 64), d.at(12, 22), d.u(4)), sdPolygon(q, nose), d.u(3));
            k = opUnion(k, sdPolygon(q, finL) - d.u(1.5f));
            return opUnion(k, sdPolygon(q, finR) - d.u(1.5f));
        };
        // A second full emblem over the dial: its own dark outline is what separates the ship from
        // the ring behind it.
        emblem(c, d, ship, pal::kWhite, hex(0xb0b8e0), pal::kOrange);
        // The window is placed directly in sprite space, so it needs the inverse turn, -pi/4, to
        // land on the hull at the ship's own (64, 58).
        c.fill(c.whole(), [&](V p) { return sdCircle(p, m + rot(d.at(0, -6), -kPi / 4), d.u(5.5f)); }, pal::kBlue);
        break;
    }
    case ArtId::IconSuper: {
        auto star = [&](V p) { return sdStar(p, d.at(64, 68), d.u(54), d.u(24), 5); };
        emblem(c, d, star, hex(0xfff4b0), hex(0xff7a2a), pal::kGold);
        auto bolt = [&](V p) { return sdBolt(p, d, d.at(18, 24), 0.6f); };
        c.fill(c.whole(), bolt, Linear(d.at(0, 30), d.at(0, 96), hex(0xff9ad8), pal::kMagenta));
        break;
    }
    case ArtId::IconPause:
        emblem(c, d, [&](V p) { return opUnion(sdBox(p, d.at(44, 64), d.at(12, 36), d.u(6)), sdBox(p, d.at(84, 64), d.at(12, 36), d.u(6))); },
               kGlyphTop, kGlyphBottom, pal::kCyan);
        break;
    case ArtId::IconPlay: {
        const std::array<V, 3> tri{d.at(44, 30), d.at(100, 64), d.at(44, 98)};
        // The corner points are set 7 units short because growing the triangle by 7 both rounds
        // its corners and enlarges it.
        emblem(c, d, [&](V p) { return sdPolygon(p, tri) - d.u(7); }, kGlyphTop, kGlyphBottom, pal::kCyan);
        break;
    }
    case ArtId::IconSettings: {
        auto gear = [&](V p) {
            const V q = p - m;
            const float a = std::atan2(q.y, q.x);
            // Eight sine periods make eight teeth; the gain of 2.5 and the clamp flatten tops and
            // valleys and leave short slopes between. The radius swings between 34 and 50 units. A
            // whole number of periods also keeps the outline continuous where atan2 jumps from pi
            // to -pi.
            const float teeth = std::clamp(std::sin(a * 8) * 2.5f, -1.0f, 1.0f);
            const float outer = len(q) - d.u(42 + 8 * teeth);
            // With a radius that varies by angle, this difference overstates the true distance on
            // the tooth flanks; the factor 0.8 brings it down before the hub hole is cut.
            return opSubtract(outer * 0.8f, sdCircle(p, m, d.u(17)));
        };
        emblem(c, d, gear, kGlyphTop, kGlyphBottom, pal::kCyan);
        break;
    }
    case ArtId::IconChest:
    case ArtId::IconChestOpen: {
        const bool open = id == ArtId::IconChestOpen;
        const Col woodTop = hex(0xc87a3a), woodBottom = hex(0x6a3418);
        // The open chest is built back to front: light, lid, gems, then the box that both versions
        // share.
        if (open) {
            c.paint(c.whole(), [&](V p) {
                const V q = p - d.at(64, 62);
                const float a = std::atan2(q.y, q.x);
                // Only the half above the opening is lit. The ray term is zero along this line on
                // both sides, so the cut leaves no visible seam.
                if (q.y > 0) return Col{0, 0, 0, 0};
                // Keeping only the positive part of the sine yields four beams across the upper
                // half circle.
                const float ray = smooth(0.5f, 1.0f, 0.5f + 0.5f * std::sin(a * 9));
                // Besides the exponential falloff, a linear fade from 44 to 56 units out brings
                // the beams to exactly zero rather than leaving a faint haze.
                return withAlpha(pal::kGold, ray * 0.55f * std::exp(-len(q) / d.u(36)) * clamp01((d.u(56) - len(q)) / d.u(12)));
            }, Blend::Add);
            const std::array<V, 4> lid{d.at(22, 54), d.at(30, 22), d.at(98, 22), d.at(106, 54)};
            emblem(c, d, [&](V p) { return opSubtract(sdPolygon(p, lid) - d.u(3), sdBox(p, d.at(64, 46), d.at(38, 6), d.u(2))); }, woodTop, woodBottom, pal::kAmber);
            // The gems go in after the lid and before the box, whose top edge at 58 hides their
            // lower halves, so they look half buried.
            drawGem(c, d.at(50, 58), d.u(30), pal::kCyan, -0.3f);
            drawGem(c, d.at(80, 56), d.u(28), pal::kMagenta, 0.3f);
        } else {
            emblem(c, d, [&](V p) { return sdBox(p, d.at(64, 46), d.at(46, 18), d.u(14)); }, woodTop, woodBottom, pal::kAmber);
        }
        emblem(c, d, [&](V p) { return sdBox(p, d.at(64, 84), d.at(44, 26), d.u(6)); }, woodTop, woodBottom, pal::kAmber);
        for (float x : {36.0f, 92.0f}) {
            // A vertical strip 10 units wide clipped to the chest's silhouette. When the chest is
            // open, the lid term becomes a huge distance that the union ignores, so the straps
            // stay on the box and do not cross the gems' space above it.
            c.fill(c.whole(), [&](V p) { return opIntersect(std::fabs(p.x - d.u(x)) - d.u(5), opUnion(sdBox(p, d.at(64, 84), d.at(44, 26), d.u(6)), open ? 1e9f : sdBox(p, d.at(64, 46), d.at(46, 18), d.u(14)))); },
                   Linear(d.at(0, 28), d.at(0, 110), hex(0xfff0a0), hex(0xd08a1a)));
        }
        c.fill(c.whole(), [&](V p) { return sdBox(p, d.at(64, 68), d.at(11, 13), d.u(4)); }, Linear(d.at(0, 56), d.at(0, 82), hex(0xfff0a0), hex(0xd08a1a)));
        c.fill(c.whole(), [&](V p) { return opUnion(sdCircle(p, d.at(64, 66), d.u(3.5f)), sdBox(p, d.at(64, 72), d.at(1.5f, 4), 0)); }, pal::kInk);
        break;
    }
    case ArtId::IconTrophy: {
        auto cup = [&](V p) {
            // The second term keeps only what lies below height 24, so the bowl is the lower half
            // of an ellipse, from 24 down to 72, where the stem begins.
            float k = opIntersect(sdEllipse(p, d.at(64, 24), d.at(34, 48)), d.u(24) - p.y);
            k = opUnion(k, sdBox(p, d.at(64, 26), d.at(36, 4), d.u(3)));
            // Each handle is a half circle bulging away from the bowl: -90 to 90 degrees on the
            // right, 90 to 270 on the left.
            for (float side : {-1.0f, 1.0f}) k = opUnion(k, sdArc(p, d.at(64 + side * 34, 44), d.u(15), side > 0 ? -kPi / 2 : kPi / 2, side > 0 ? kPi / 2 : 3 * kPi / 2, d.u(7)));
            k = opUnion(k, sdBox(p, d.at(64, 84), d.at(7, 12), d.u(2)));
            return opUnion(k, sdBox(p, d.at(64, 102), d.at(28, 8), d.u(4)));
        };
        emblem(c, d, cup, hex(0xfff4b0), hex(0xe0901a), pal::kGold);
        c.fill(c.whole(), [&](V p) { return sdStar(p, d.at(64, 48), d.u(14), d.u(6), 5); }, withAlpha(pal::kWhite, 0.8f));
        break;
    }
    case ArtId::IconLock: {
        auto lock = [&](V p) {
            // The shackle is a ring cut off at height 60. The body starts at 54, so it covers the
            // cut ends.
            return opUnion(opIntersect(sdRing(p, d.at(64, 50), d.u(22), d.u(11)), p.y - d.u(60)), sdBox(p, d.at(64, 82), d.at(36, 28), d.u(9)));
        };
        emblem(c, d, lock, hex(0xfff0a0), hex(0xc08020), pal::kAmber);
        c.fill(c.whole(), [&](V p) { return opUnion(sdCircle(p, d.at(64, 78), d.u(7)), sdBox(p, d.at(64, 90), d.at(3, 9), d.u(2))); }, pal::kInk);
        break;
    }
    case ArtId::IconSoundOn:
    case ArtId::IconSoundOff: {
        const bool on = id == ArtId::IconSoundOn;
        auto speaker = [&](V p) {
            const std::array<V, 4> cone{d.at(46, 50), d.at(72, 26), d.at(72, 102), d.at(46, 78)};
            float k = opUnion(sdBox(p, d.at(34, 64), d.at(12, 15), d.u(3)), sdPolygon(p, cone) - d.u(2));
            // Both versions share the box and cone and differ only in what stands to the right:
            // two arcs centred on the cone's mouth, or a cross.
            if (on) {
                k = opUnion(k, sdArc(p, d.at(72, 64), d.u(20), -0.8f, 0.8f, d.u(7)));
                k = opUnion(k, sdArc(p, d.at(72, 64), d.u(36), -0.8f, 0.8f, d.u(7)));
            } else {
                k = opUnion(k, opUnion(sdSegment(p, d.at(86, 48), d.at(112, 80), d.u(5.5f)), sdSegment(p, d.at(86, 80), d.at(112, 48), d.u(5.5f))));
            }
            return k;
        };
        emblem(c, d, shrunk(speaker, m, 0.9f), kGlyphTop, kGlyphBottom, on ? pal::kCyan : pal::kRed);
        break;
    }
    case ArtId::IconMusic: {
        auto notes = [&](V p) {
            float k = opUnion(sdEllipse(p, d.at(40, 92), d.at(16, 12)), sdEllipse(p, d.at(88, 82), d.at(16, 12)));
            // The stems end at the centre heights of their heads, 92 and 82, and reach up under
            // the sloping beam, so no gap opens at either end.
            k = opUnion(k, opUnion(sdBox(p, d.at(53, 58), d.at(4, 34), d.u(2)), sdBox(p, d.at(101, 48), d.at(4, 34), d.u(2))));
            const std::array<V, 4> beam{d.at(49, 24), d.at(105, 12), d.at(105, 28), d.at(49, 40)};
            return opUnion(k, sdPolygon(p, beam));
        };
        emblem(c, d, notes, kGlyphTop, kGlyphBottom, pal::kMagenta);
        break;
    }
    case ArtId::IconHome: {
        auto house = [&](V p) {
            const std::array<V, 3> roof{d.at(64, 16), d.at(112, 58), d.at(16, 58)};
            const float k = opUnion(sdPolygon(p, roof) - d.u(3), sdBox(p, d.at(64, 82), d.at(32, 28), d.u(4)));
            // The door reaches down to 112 while the wall ends at 110, so it cuts right through
            // the bottom edge instead of leaving a sill.
            return opSubtract(k, sdBox(p, d.at(64, 96), d.at(10, 16), d.u(4)));
        };
        emblem(c, d, house, kGlyphTop, kGlyphBottom, pal::kCyan);
        break;
    }
    case ArtId::IconRestart: {
        const float end = kPi * 1.55f;
        auto arrow = [&](V p) {
            const float arc = sdArc(p, m, d.u(32), -kPi * 0.35f, end, d.u(12));
            // Despite its name, this is the end of the stroke and the middle of the arrowhead's
            // base. The point lies 20 units further along the tangent, and the base extends 19
            // units to either side along the radius, so the head turns with `end`.
            const V tip = m + polar(d.u(32), end);
            const V along = polar(1, end + kPi / 2);
            const V out = polar(1, end);
            const std::array<V, 3> head{tip + out * d.u(19), tip + along * d.u(20), tip - out * d.u(19)};
            return opUnion(arc, sdPolygon(p, head) - d.u(2));
        };
        emblem(c, d, arrow, kGlyphTop, kGlyphBottom, pal::kCyan);
        break;
    }
    case ArtId::IconClose:
        emblem(c, d, [&](V p) { return opUnion(sdSegment(p, d.at(32, 32), d.at(96, 96), d.u(11)), sdSegment(p, d.at(32, 96), d.at(96, 32), d.u(11))); },
               kGlyphTop, kGlyphBottom, pal::kRed);
        break;
    case ArtId::IconLeaderboard: {
        auto podium = [&](V p) {
            float k = sdBox(p, d.at(64, 76), d.at(18, 32), d.u(4));
            k = opUnion(k, sdBox(p, d.at(28, 88), d.at(16, 20), d.u(4)));
            return opUnion(k, sdBox(p, d.at(100, 94), d.at(16, 14), d.u(4)));
        };
        // Shrinking about the podium's own middle lowers its top from 44 to about 48, which makes
        // room for the star above.
        emblem(c, d, shrunk(podium, d.at(64, 76), 0.88f), hex(0xc8b0ff), hex(0x6a3acf), pal::kViolet);
        c.glow(c.whole(), [&](V p) { return sdStar(p, d.at(64, 30), d.u(14), d.u(6), 5); }, pal::kGold, d.u(3), 0.5f);
        c.fill(c.whole(), [&](V p) { return sdStar(p, d.at(64, 30), d.u(14), d.u(6), 5); }, Linear(d.at(0, 16), d.at(0, 44), hex(0xfff4b0), pal::kAmber));
        break;
    }
    case ArtId::IconStar:
        emblem(c, d, [&](V p) { return sdStar(p, d.at(64, 67), d.u(48), d.u(21), 5) - d.u(3); }, hex(0xfff4b0), hex(0xf09a1a), pal::kGold);
        break;
    case ArtId::IconAttention: {
        auto badge = [&](V p) { return sdCircle(p, m, d.u(50)); };
        emblem(c, d, badge, hex(0xff7a8a), hex(0xc01030), pal::kRed);
        c.fill(c.whole(), [&](V p) { return opUnion(sdSegment(p, d.at(64, 34), d.at(64, 70), d.u(8)), sdCircle(p, d.at(64, 92), d.u(8))); }, pal::kWhite);
        break;
    }
    // drawUi sends every id it does not handle itself to this switch, so an id that nobody draws
    // is reported here.
    default: eng::fail("art: not an icon");
    }
    return c.toBitmap();
}

// ---- buttons, panels, frames ----------------------------------------------------------------

eng::Bitmap roundButton(int w, int h) {
    Canvas c(w, h);
    const V m{w * 0.5f, h * 0.5f};
    // A radius of 0.42 of the width leaves 8% on each side for the glow. All sizes here follow the
    // width, so the sprite is expected to be square.
    const float r = w * 0.42f;
    auto disc = [&](V p) { return sdCircle(p, m, r); };
    c.glow(c.whole(), disc, pal::kCyan, w * 0.025f, 0.5f, Blend::Add, false);
    // The dark disc sits 2% lower than the face, which covers all but a thin crescent at the
    // bottom.
    c.fill(c.whole(), [&](V p) { return sdCircle(p, m + V{0, w * 0.02f}, r); }, hex(0x0a0a26));
    c.fill(c.whole(), disc, Linear(m + V{0, -r}, m + V{0, r}, hex(0x4a3ab0), hex(0x1a1450)));
    c.fill(c.whole(), [&](V p) { return opIntersect(disc(p) + w * 0.03f, sdEllipse(p, m + V{0, -r * 0.45f}, {r * 0.8f, r * 0.5f})); }, withAlpha(pal::kWhite, 0.16f));
    c.rim(c.whole(), disc, w * 0.03f, Linear(m + V{0, -r}, m + V{0, r}, pal::kCyan, pal::kViolet));
    return c.toBitmap();
}

eng::Bitmap wideButton(int w, int h, Col top, Col bottom, Col edge) {
    Canvas c(w, h);
    const V m{w * 0.5f, h * 0.5f};
    // Margins, corner radius and strokes are fixed pixels rather than fractions, so corners look
    // the same at any sprite size. The 40-pixel corners fit when both halves reach 40, that is
    // from 104 by 108 pixels up.
    const V half{w * 0.5f - 12, h * 0.5f - 14};
    const float radius = 40;
    auto body = [&](V p) { return sdBox(p, m, half, radius); };
    c.glow(c.whole(), body, edge, 4, 0.45f, Blend::Add, false);
    // the lip under the face gives it depth
    c.fill(c.whole(), [&](V p) { return sdBox(p, m + V{0, 5}, half, radius); }, scaled(bottom, 0.45f));
    c.fill(c.whole(), body, Linear(m - V{0, half.y}, m + V{0, half.y}, top, bottom));
    c.fill(c.whole(), [&](V p) { return opIntersect(body(p) + 5, p.y - m.y + 2); }, [&](V p) {
        // The shine is at full strength, 0.22, from four fifths of the way up and falls to about
        // 0.04 near the middle, where the shape above ends it.
        return withAlpha(pal::kWhite, 0.22f * clamp01((m.y - p.y) / half.y + 0.2f));
    });
    c.rim(c.whole(), body, 3, withAlpha(mix(edge, pal::kWhite, 0.5f), 0.9f));
    return c.toBitmap();
}

eng::Bitmap panel(int w, int h, bool inset) {
    Canvas c(w, h);
    const V m{w * 0.5f, h * 0.5f};
    // The raised panel needs the wider margin for its glow; the inset one has none.
    const float margin = inset ? 6 : 12;
    const V half{w * 0.5f - margin, h * 0.5f - margin};
    const float radius = inset ? 24 : 44;
    auto body = [&](V p) { return sdBox(p, m, half, radius); };
    if (inset) {
        c.fill(c.whole(), body, withAlpha(hex(0x06061a), 0.85f));
        // A dark rim that is strongest at the top and gone 30% below the middle reads as a shadow
        // cast into a hollow. The thin violet line follows so that the shadow does not cover it.
        c.rim(c.whole(), body, 6, [&](V p) { return withAlpha(pal::kInk, 0.7f * clamp01((m.y - p.y) / half.y + 0.3f)); });
        c.rim(c.whole(), body, 1.5f, withAlpha(pal::kViolet, 0.45f));
    } else {
        c.glow(c.whole(), body, pal::kViolet, 4, 0.5f, Blend::Add, false);
        c.fill(c.whole(), body, Linear(m - V{0, half.y}, m + V{0, half.y}, withAlpha(hex(0x24185a), 0.94f), withAlpha(hex(0x0e0a2e), 0.96f)));
        c.rim(c.whole(), body, 3, Linear(m - V{0, half.y}, m + V{0, half.y}, pal::kCyan, pal::kMagenta));
        c.rim(c.whole(), [&](V p) { return body(p) + 7; }, 1.5f, withAlpha(pal::kWhite, 0.12f));
    }
    return c.toBitmap();
}

eng::Bitmap cell(int w, int h, bool full) {
    Canvas c(w, h);
    const V m{w * 0.5f, h * 0.5f};
    const V half{w * 0.5f - 12, h * 0.5f - 12};
    // Full and empty cells use the same outline, so swapping one for the other does not shift or
    // resize anything.
    auto body = [&](V p) { return sdBox(p, m, half, 10); };
    if (full) {
        c.glow(c.whole(), body, pal::kLime, 4, 0.6f, Blend::Add, false);
        c.fill(c.whole(), body, Linear(m - V{0, half.y}, m + V{0, half.y}, hex(0xe0ffb0), pal::kGreen));
        c.fill(c.whole(), [&](V p) { return opIntersect(body(p) + 4, p.y - m.y); }, withAlpha(pal::kWhite, 0.3f));
        c.rim(c.whole(), body, 2, withAlpha(pal::kWhite, 0.6f));
    } else {
        c.fill(c.whole(), body, withAlpha(hex(0x0a0a24), 0.9f));
        c.rim(c.whole(), body, 2.5f, withAlpha(pal::kSteel, 0.45f));
    }
    return c.toBitmap();
}

eng::Bitmap frame(int w, int h, Col colour) {
    Canvas c(w, h);
    const V m{w * 0.5f, h * 0.5f};
    const V half{w * 0.5f - 14, h * 0.5f - 14};
    auto body = [&](V p) { return sdBox(p, m, half, 36); };
    c.fill(c.whole(), body, Linear(m - V{0, half.y}, m + V{0, half.y}, withAlpha(hex(0x1c1450), 0.85f), withAlpha(hex(0x0a0824), 0.9f)));
    // Moving the outline 3 pixels inward puts the outer edge of the 6-pixel stroke exactly on the
    // panel's edge.
    neonOutline(c, c.whole(), [&](V p) { return body(p) + 3; }, 6, colour, 4, 0.7f);
    // corner brackets
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            // The signs select one of the four corners, 16 pixels in from the edges; subtracting
            // along the same signs makes both 26-pixel arms run towards the middle.
            const V corner = m + V{sx * (half.x - 16), sy * (half.y - 16)};
            c.fill(c.whole(), [&](V p) {
                const float k = opUnion(sdSegment(p, corner, corner - V{sx * 26, 0}, 2.5f), sdSegment(p, corner, corner - V{0, sy * 26}, 2.5f));
                return k;
            }, withAlpha(mix(colour, pal::kWhite, 0.5f), 0.8f));
        }
    return c.toBitmap();
}

eng::Bitmap bar(int w, int h, bool fill) {
    Canvas c(w, h);
    const V m{w * 0.5f, h * 0.5f};
    const V half{w * 0.5f - 4, h * 0.5f - 6};
    // A corner radius equal to half the height gives fully round ends. Track and fill share this
    // shape, so they line up when laid over each other.
    auto body = [&](V p) { return sdBox(p, m, half, half.y); };
    if (fill) {
        // The colours are spread over the full sprite width, not over a current progress value,
        // which this function does not know.
        c.fill(c.whole(), body, Linear(V{0, 0}, V{static_cast<float>(w), 0}, {{0.0f, pal::kCyan}, {0.6f, pal::kViolet}, {1.0f, pal::kMagenta}}));
        c.fill(c.whole(), [&](V p) { return opIntersect(body(p) + 3, p.y - m.y + 1); }, withAlpha(pal::kWhite, 0.35f));
        c.rim(c.whole(), body, 1.5f, withAlpha(pal::kWhite, 0.5f));
    } else {
        c.fill(c.whole(), body, withAlpha(hex(0x06061a), 0.9f));
        c.rim(c.whole(), body, 2, withAlpha(pal::kSteel, 0.5f));
    }
    return c.toBitmap();
}

eng::Bitmap tapHint(int w, int h) {
    Canvas c(w, h);
    const float s = w / 192.0f;
    const V tip{w * 0.5f, h * 0.3f};
    for (float r : {22.0f, 36.0f, 50.0f}) {
        // The rings fade outwards: radii 22, 36 and 50 give 1, 0.65 and 0.3, so opacities of 0.8,
        // 0.52 and 0.24.
        const float k = 1 - (r - 22) / 40;
        // Rings are cut off just below the fingertip and painted before the hand, so they seem to
        // spread from behind it.
        c.fill(c.whole(), [&](V p) { return opIntersect(sdRing(p, tip, r * s, 3 * s), p.y - tip.y - 6 * s); }, withAlpha(pal::kCyan, 0.8f * k));
    }
    // a pointing hand: a finger above a rounded fist
    auto hand = [&](V p) {
        // Stroke sizes follow the width while positions partly follow the height, so the hand
        // keeps its proportions only if the sprite's aspect ratio does.
        const float finger = sdSegment(p, tip + V{0, 8 * s}, tip + V{0, 64 * s}, 12 * s);
        const float fist = sdBox(p, V{w * 0.5f + 14 * s, h * 0.72f}, V{34 * s, 30 * s}, 18 * s);
        const float thumb = sdSegment(p, V{w * 0.5f - 20 * s, h * 0.68f}, V{w * 0.5f - 30 * s, h * 0.55f}, 10 * s);
        return opSmoothUnion(opSmoothUnion(finger, fist, 8 * s), thumb, 6 * s);
    };
    c.glow(c.whole(), hand, pal::kCyan, 5 * s, 0.4f, Blend::Add, false);
    c.fill(c.whole(), [&](V p) { return hand(p) - 4 * s; }, withAlpha(pal::kInk, 0.9f));
    c.fill(c.whole(), hand, Linear(V{0, h * 0.3f}, V{0, h * 0.95f}, pal::kWhite, hex(0xc8d0f0)));
    for (int i = 0; i < 3; ++i) {
        const float y = h * 0.66f + i * 12 * s;
        // Clipping to the hand shrunk by 8 units stops each finger line short of the outline.
        c.fill(c.whole(), [&](V p) { return opIntersect(std::fabs(p.y - y) - 1.2f * s, hand(p) + 8 * s); }, withAlpha(pal::kSteel, 0.5f));
    }
    return c.toBitmap();
}

eng::Bitmap hintArrow(int w, int h) {
    Canvas c(w, h);
    const float cx = w * 0.5f;
    const std::array<V, 7> arrow{V{cx, h * 0.14f},       V{w * 0.82f, h * 0.47f}, V{w * 0.63f, h * 0.47f}, V{w * 0.63f, h * 0.86f},
                                 V{w * 0.37f, h * 0.86f}, V{w * 0.37f, h * 0.47f}, V{w * 0.18f, h * 0.47f}};
    // Growing the polygon by 4 rounds its corners; the dark layer below grows it by another 4 to
    // form the outline.
    auto shape = [&](V p) { return sdPolygon(p, arrow) - 4; };
    c.glow(c.whole(), shape, pal::kCyan, 5, 0.6f, Blend::Add, false);
    c.fill(c.whole(), [&](V p) { return shape(p) - 4; }, withAlpha(pal::kInk, 0.9f));
    c.fill(c.whole(), shape, Linear(V{0, h * 0.1f}, V{0, h * 0.9f}, pal::kWhite, pal::kCyan));
    // Lightens only the half left of the centre line, which gives the arrow a folded look.
    c.fill(c.whole(), [&](V p) { return opIntersect(shape(p) + 4, p.x - cx); }, withAlpha(pal::kWhite, 0.25f));
    return c.toBitmap();
}

// ---- the logo: the craft above its name in neon tubes ---------------------------------------

float sdLetter(V p, char letter, V at, float k) {
    // Letters are drawn on a grid about 60 wide and 80 tall, with `at` as the top left corner and
    // k as pixels per grid unit.
    auto P = [&](float x, float y) { return at + V{x * k, y * k}; };
    // Strokes have no thickness here. The result is the distance to the letter's centre line, so a
    // caller picks the tube's width by subtracting a radius.
    auto line = [&](float x0, float y0, float x1, float y1) { return sdSegment(p, P(x0, y0), P(x1, y1), 0); };
    auto arc = [&](float x, float y, float r, float from, float to) { return sdArc(p, P(x, y), r * k, from, to, 0); };
    switch (letter) {
    // The upper bow starts and the lower one begins at (30, 40), which joins them into one stroke.
    case 'S': return std::min(arc(30, 20, 20, -1.5f * kPi, -0.35f), arc(30, 60, 20, -0.5f * kPi, kPi - 0.35f));
    case 'A': return std::min({line(0, 80, 30, 0), line(30, 0, 60, 80), line(12, 52, 48, 52)});
    case 'U': return std::min({line(0, 0, 0, 50), line(60, 0, 60, 50), arc(30, 50, 30, 0, kPi)});
    case 'C': return arc(36, 40, 36, 0.75f, kTau - 0.75f);
    case 'E': return std::min({line(0, 0, 0, 80), line(0, 0, 54, 0), line(0, 40, 42, 40), line(0, 80, 54, 80)});
    case 'R': return std::min({line(0, 0, 0, 80), line(0, 0, 30, 0), arc(30, 20, 20, -0.5f * kPi, 0.5f * kPi), line(30, 40, 0, 40), line(28, 40, 60, 80)});
    // An unknown character is infinitely far away in effect, so it draws nothing and leaves its
    // space empty.
    default: return 1e9f;
    }
}

eng::Bitmap logo(int w, int h) {
    Canvas c(w, h);
    const float s = w / 768.0f;
    const V craft{w * 0.5f, h * 0.33f};
    // an orbit ring around the craft, behind it and in front of it
    auto orbit = [&](V p, bool front) {
        const V q = rot(p - craft, 0.18f);
        // The far half is where the turned y is not positive. The other half returns a huge
        // distance, so each call draws just one side of the ring.
        if (front != (q.y > 0)) return 1e9f;
        // Dividing y by 0.22 flattens a circle of radius 250 into an ellipse only 55 high from its
        // centre.
        return std::fabs(len(V{q.x, q.y / 0.22f}) - 250 * s) - 2.5f * s;
    };
    c.glow(c.whole(), [&](V p) { return orbit(p, false); }, pal::kViolet, 6 * s, 0.6f);
    c.fill(c.whole(), [&](V p) { return orbit(p, false); }, withAlpha(pal::kPink, 0.8f));
    // Must stay between the two orbit passes: the far half goes behind the craft and the near half
    // across it.
    c.image(drawSaucer(0, 192, 160), craft, 1.45f * s);
    c.fill(c.whole(), [&](V p) { return orbit(p, true); }, withAlpha(pal::kPink, 0.9f));
    c.glow(c.whole(), [&](V p) { return orbit(p, true); }, pal::kViolet, 6 * s, 0.6f);
    // the name
    const char* name = "SAUCER";
    const float k = 0.9f * s, advance = 84 * s;
    // Centres the word, taking off most of the gap after the last letter. At a width of 768 the
    // word measures 6 * 84 - 24 = 480, so it starts at 144. The 6 here, in the loop and in the box
    // must match the length of the name.
    const float x0 = w * 0.5f - (6 * advance - 24 * s) * 0.5f;
    const float top = h * 0.64f;
    auto text = [&](V p) {
        float d = 1e9f;
        for (int i = 0; i < 6; ++i) d = std::min(d, sdLetter(p, name[i], V{x0 + i * advance, top}, k));
        return d;
    };
    // Every sample measures all six letters, so painting is limited to the word plus room for its
    // halo.
    const Box box{x0 - 30 * s, top - 30 * s, x0 + 6 * advance + 30 * s, top + 110 * s};
    // The neon tube is the same centre line at several radii: halo, dark casing at 9, coloured
    // glass at 6 and a pale core at 2. Each must be painted after the wider one it sits on.
    c.glow(box, [&](V p) { return text(p) - 7 * s; }, pal::kMagenta, 8 * s, 0.7f);
    c.fill(box, [&](V p) { return text(p) - 9 * s; }, withAlpha(hex(0x2a0a3a), 0.9f));
    c.fill(box, [&](V p) { return text(p) - 6 * s; }, Linear(V{0, top}, V{0, top + 72 * s}, hex(0xffb0e8), pal::kMagenta));
    c.fill(box, [&](V p) { return text(p) - 2 * s; }, withAlpha(hex(0xfff0fa), 0.9f));
    twinkle(c, {x0 + 6 * advance - 10 * s, top - 4 * s}, 20 * s, pal::kWhite);
    twinkle(c, {x0 - 4 * s, top + 76 * s}, 14 * s, pal::kCyan);
    return c.toBitmap();
}

}  // namespace

// The entry point for all interface art. Shapes with variants differ only in the colours or flag
// passed here; any other id is taken to be an icon, where an unknown one fails.
eng::Bitmap drawUi(ArtId id, int w, int h) {
    switch (id) {
    case ArtId::ButtonRound: return roundButton(w, h);
    case ArtId::ButtonWide: return wideButton(w, h, hex(0x4ac8ff), hex(0x2a4ad0), pal::kCyan);
    case ArtId::ButtonWideGold: return wideButton(w, h, hex(0xffe070), hex(0xf07a1a), pal::kAmber);
    case ArtId::Panel: return panel(w, h, false);
    case ArtId::PanelInset: return panel(w, h, true);
    case ArtId::CellFull: return cell(w, h, true);
    case ArtId::CellEmpty: return cell(w, h, false);
    case ArtId::FrameGreen: return frame(w, h, pal::kLime);
    case ArtId::FrameBlue: return frame(w, h, pal::kBlue);
    case ArtId::BarBack: return bar(w, h, false);
    case ArtId::BarFill: return bar(w, h, true);
    case ArtId::TapHint: return tapHint(w, h);
    case ArtId::HintArrow: return hintArrow(w, h);
    case ArtId::Logo: return logo(w, h);
    default: return icon(id, w, h);
    }
}

}  // namespace content::art
