// What the craft flies through: rocks, columns, energy seams, enemies, crystals, portals, rockets,
// the enemy alert and the blasts. Lit from the top left, rimmed by the nebula's neon from behind.
#include <array>

#include "content/art_parts.hpp"
#include "content/art_style.hpp"
#include "platform/engine/check.hpp"

namespace content::art {
namespace {

// Not unit length (about 0.85), so a user that needs a true cosine must divide by the length, as
// sphereLight does. The craters and the smoke use it raw, which keeps their shading just short of
// full dark and full light.
const V kLight = {-0.55f, -0.65f};  // toward the light, in image space (y down)

// A sphere's shading at p for a body of radius r around c: 0 in shadow … 1 fully lit.
float sphereLight(V p, V c, float r) {
    // In units of the radius, q is the sideways part of the surface normal and z the part facing
    // the viewer. Outside the circle 1 - dot(q, q) goes negative, so it is held at 0 before the
    // root; points past the rim are then shaded as if they lay on it instead of giving NaN.
    const V q = (p - c) / r;
    const float z = std::sqrt(std::max(0.0f, 1 - dot(q, q)));
    const float lz = 0.5f;
    // The light leans toward the viewer by lz, so a body's centre is half lit: q = 0 and z = 1
    // give 0.5 / 0.99, about 0.51. Full light falls up and to the left, near q = (-0.56, -0.66),
    // and what faces away is clamped to 0.
    const float l = (q.x * kLight.x + q.y * kLight.y + z * lz) / std::sqrt(dot(kLight, kLight) + lz * lz);
    return clamp01(l);
}

// ---- asteroids ------------------------------------------------------------------------------

eng::Bitmap asteroid(int w, int h, std::uint32_t seed, int craters, Col tint) {
    Canvas c(w, h);
    const V m{w * 0.5f, h * 0.5f};
    // The radius comes from the shorter side, then squash stretches or flattens it vertically. On
    // a 200 by 100 canvas r is 36, so the rock reaches about 36 across and 19 down before the
    // bumps.
    const float r = std::min(w, h) * 0.36f;
    const V squash{1.0f, static_cast<float>(h) / static_cast<float>(w) * 1.05f};
    // the outline: a circle pushed in and out by noise around its rim
    auto rock = [&](V p) {
        const V q = (p - m) / squash;
        // The noise is sampled along a circle, through the cosine and sine of the angle, and not
        // along the angle itself. atan2 jumps from pi to -pi on the left side, and sampling by
        // angle would leave a step in the outline there.
        const float a = std::atan2(q.y, q.x);
        const float bump = fbm(2.2f + std::cos(a) * 1.6f, 2.2f + std::sin(a) * 1.6f, seed, 3) - 0.5f;
        // Negative inside and positive outside, as with the other shapes here, so rock(p) + 3
        // further down means the same outline drawn in by 3. It is only roughly a distance, since
        // p was divided by squash first.
        return len(q) - r * (1 + bump * 0.38f);
    };
    const Col dark = mix(hex(0x151530), tint, 0.15f);
    const Col mid = mix(hex(0x4b4a78), tint, 0.35f);
    const Col lit = mix(hex(0xb8b4e0), tint, 0.25f);
    c.fill(c.whole(), rock, [&](V p) {
        // The shading sphere is a quarter larger than the rock, so bumps that stick out past r
        // still fall on its curve and do not go flat at the rim.
        const float light = sphereLight(p, m, r * 1.25f);
        const float grain = fbm(p.x / 18, p.y / 18, seed + 5, 4);
        const float k = clamp01(light * 0.85f + (grain - 0.5f) * 0.5f);
        // Two ramps that meet at mid when k is 0.5: k = 0.25 is halfway from dark to mid, k = 0.75
        // halfway from mid to lit. Both halves must keep mid as their shared end or a line shows
        // across the rock.
        return k < 0.5f ? mix(dark, mid, k * 2) : mix(mid, lit, (k - 0.5f) * 2);
    });
    // craters: a shadowed bowl with a lit lower-right lip
    Rng rng(seed);
    for (int i = 0; i < craters; ++i) {
        // A crater's centre lies up to 0.6 r out and its radius is up to 0.24 r, so it can reach
        // 0.84 r, which a deep dent in the outline may undercut. That is why bowl and lip are both
        // intersected with the rock.
        const float cr = r * rng.range(0.1f, 0.24f);
        const V at = m + polar(rng.range(0, r * 0.6f), rng.range(0, kTau));
        auto bowl = [&](V p) { return opIntersect(sdCircle(p, at, cr), rock(p) + 3); };
        c.fill(c.whole(), bowl, [&](V p) {
            // The negated light makes the wall nearest the light the dark one, as in a hollow. At
            // the upper left edge t is about 0.07, at the lower right about 0.93.
            const float t = clamp01(dot(p - at, kLight * -1.0f) / cr * 0.5f + 0.5f);
            return withAlpha(mix(dark, mid, t * 0.7f), 0.85f);
        });
        c.fill(c.whole(), [&](V p) { return opIntersect(sdArc(p, at, cr, 0.2f, 2.0f, cr * 0.22f), rock(p) + 2); },
               withAlpha(lit, 0.5f));
    }
    // the neon of the nebula behind it catches the far edge
    c.rim(c.whole(), rock, 3.0f, [&](V p) {
        // (0.6, 0.8) is a unit vector pointing down and right, so the cyan is strongest there and
        // fades to nothing a quarter turn away on either side.
        const float back = clamp01(dot((p - m) / r, V{0.6f, 0.8f}));
        return withAlpha(pal::kCyan, back * 0.9f);
    }, Blend::Add);
    // The pink goes on the side facing the light, at half the strength of the cyan. Each clamps to
    // 0 on the other's side, so the two neons stay apart.
    c.rim(c.whole(), rock, 2.5f, [&](V p) {
        const float top = clamp01(dot((p - m) / r, V{-0.7f, -0.7f}));
        return withAlpha(pal::kPink, top * 0.45f);
    }, Blend::Add);
    c.glow(c.whole(), rock, pal::kViolet, 4, 0.25f, Blend::Add, false);
    return c.toBitmap();
}

// ---- columns and seams ----------------------------------------------------------------------

eng::Bitmap pillar(int w, int h) {
    // The column and the energy seam are the two pieces here that repeat along their height, and
    // the two that pass true as the fourth Canvas argument.
    Canvas c(w, h, false, true);
    const float cx = w * 0.5f, half = w * 0.33f;
    // Height plays no part, so the shaft runs off the top and bottom without an end and stacked
    // segments join up.
    auto body = [&](V p) { return std::fabs(p.x - cx) - half; };
    c.glow(c.whole(), body, pal::kCyan, 5, 0.35f, Blend::Add, false);
    c.fill(c.whole(), body, [&](V p) {
        const float u = (p.x - cx) / half;  // −1 … 1 across
        // Brightest a little left of the middle, at u = -0.35, to suit the light. The left edge
        // gets about 0.73, and from u = 0.65 to the right edge it stays at the floor of 0.35.
        const float shade = 0.35f + 0.65f * clamp01(1 - std::pow(std::fabs(u + 0.35f), 2.0f));
        const float grain = fbm(p.x / 9, p.y / 9, 41, 3, 0, h / 9 > 0 ? 0 : 0) * 0.06f;
        return mix(hex(0x101232), hex(0x4a4f8a), clamp01(shade * 0.85f + grain));
    });
    // plates with seams every quarter of the height, so the segment repeats
    const float plate = h / 4.0f;
    // With h = 400 the seams sit at 0, 100, 200 and 300, and the next segment's first seam follows
    // at 400. Panels go on plates 0 and 2 and bolts on 1 and 3; the count must stay even for that
    // alternation to carry over the join.
    for (int i = 0; i < 4; ++i) {
        const float y = i * plate;
        c.fill(c.whole(), [&](V p) { return std::max(std::fabs(p.y - y) - 1.5f, body(p) + 6); }, withAlpha(pal::kInk, 0.9f));
        c.fill(c.whole(), [&](V p) { return std::max(std::fabs(p.y - y - 3) - 0.8f, body(p) + 6); }, withAlpha(pal::kSteel, 0.35f));
        // a lit panel light in every other plate
        if (i % 2 == 0) {
            const V at{cx, y + plate * 0.5f};
            c.fill(c.whole(), [&](V p) { return sdBox(p, at, {half * 0.35f, plate * 0.28f}, 5); }, withAlpha(hex(0x0b0c22), 0.85f));
            c.glow(c.whole(), [&](V p) { return sdBox(p, at, {half * 0.18f, plate * 0.2f}, 3); }, pal::kCyan, 4, 0.55f);
            c.fill(c.whole(), [&](V p) { return sdBox(p, at, {half * 0.16f, plate * 0.18f}, 3); }, mix(pal::kCyan, pal::kWhite, 0.3f));
        } else {
            for (float side : {-1.0f, 1.0f}) {
                const V bolt{cx + side * half * 0.55f, y + plate * 0.5f};
                c.fill(c.whole(), [&](V p) { return sdCircle(p, bolt, 3.2f); }, Radial(bolt + V{-1, -1}, 4, pal::kSteel, pal::kGunmetal));
            }
        }
    }
    // neon strips down both edges
    for (float side : {-1.0f, 1.0f}) {
        // pillarCap places its strips with the same offset and width. Change one and the neon
        // breaks where the cap meets the shaft.
        const float x = cx + side * (half - 4);
        auto strip = [&](V p) { return std::fabs(p.x - x) - 1.6f; };
        c.glow(c.whole(), strip, pal::kCyan, 3.5f, 0.5f);
        c.fill(c.whole(), strip, mix(pal::kCyan, pal::kWhite, 0.5f));
    }
    return c.toBitmap();
}

// The half width, the side-to-side shading and the edge strips repeat pillar's numbers so the cap
// sits on a segment without a step; the two have to be changed together.
eng::Bitmap pillarCap(int w, int h) {
    Canvas c(w, h);
    const float cx = w * 0.5f, half = w * 0.33f;
    // the column ends in a chamfered head a little wider than the shaft, a warning light on top
    const std::array<V, 6> head{V{cx - half, static_cast<float>(h) + 2}, V{cx - half, h * 0.55f}, V{cx - half - 8, h * 0.42f},
                                V{cx + half + 8, h * 0.42f}, V{cx + half, h * 0.55f}, V{cx + half, static_cast<float>(h) + 2}};
    // The polygon's lower corners lie 2 pixels below the canvas, so its bottom edge falls outside
    // the picture and draws no line at the join with the shaft.
    auto shaft = [&](V p) { return sdPolygon(p, head); };
    auto cap = [&](V p) { return opUnion(shaft(p), sdBox(p, {cx, h * 0.36f}, {half + 10, h * 0.08f}, 6)); };
    c.glow(c.whole(), cap, pal::kCyan, 5, 0.35f, Blend::Add, false);
    c.fill(c.whole(), cap, [&](V p) {
        const float u = (p.x - cx) / half;
        const float shade = 0.35f + 0.65f * clamp01(1 - std::pow(std::fabs(u + 0.35f), 2.0f));
        return mix(hex(0x101232), hex(0x4a4f8a), clamp01(shade * 0.85f));
    });
    c.rim(c.whole(), [&](V p) { return sdBox(p, {cx, h * 0.36f}, {half + 10, h * 0.08f}, 6); }, 2.5f, withAlpha(pal::kSilver, 0.6f));
    for (float side : {-1.0f, 1.0f}) {
        const float x = cx + side * (half - 4);
        // The second term cuts the strip off above 0.48 h, so the neon stops below the head plate
        // and does not run up across it.
        auto strip = [&](V p) { return std::max(std::fabs(p.x - x) - 1.6f, h * 0.48f - p.y); };
        c.glow(c.whole(), strip, pal::kCyan, 3.5f, 0.5f);
        c.fill(c.whole(), strip, mix(pal::kCyan, pal::kWhite, 0.5f));
    }
    const V lamp{cx, h * 0.26f};
    // A circle cut flat at 0.3 h leaves a dome for the lamp's housing. The red lamp has to come
    // after it, or the housing would cover the light.
    c.fill(c.whole(), [&](V p) { return opIntersect(sdCircle(p, lamp + V{0, 6}, 13), p.y - h * 0.3f); }, pal::kGunmetal);
    c.glow(c.whole(), [&](V p) { return sdCircle(p, lamp, 6); }, pal::kRed, 4.5f, 0.8f);
    c.fill(c.whole(), [&](V p) { return sdCircle(p, lamp, 6); }, Radial(lamp + V{-2, -2}, 8, hex(0xffd0d8), pal::kRed));
    return c.toBitmap();
}

eng::Bitmap deadlyEdge(int w, int h) {
    Canvas c(w, h, false, true);
    const float cx = w * 0.5f;
    const int cells = 8;  // noise cells over the height, so the seam repeats
    auto offset = [&](float y, std::uint32_t seed, float amount) {
        // The noise is given cells as its period along y, and y / h * cells spans exactly that
        // period, so the offset at y = h equals the one at y = 0. The two uses of cells must agree
        // or the seam jumps at each repeat.
        return (fbm(0.5f, y / h * cells, seed, 3, 0, cells) - 0.5f) * amount;
    };
    auto seam = [&](V p, std::uint32_t seed, float amount, float width) {
        // This measures straight across, not square to the curve, so the seam keeps the same width
        // on every row and looks thinner where it slants.
        return std::fabs(p.x - cx - offset(p.y, seed, amount)) - width;
    };
    c.paint(c.whole(), [&](V p) {
        const float d = std::fabs(p.x - cx) / (w * 0.5f);
        // The haze falls from 0.35 in the middle to about 0.002 at the sides, so the sprite's
        // straight edges don't show.
        return withAlpha(pal::kMagenta, 0.35f * std::exp(-d * d * 5));
    }, Blend::Add);
    // Glow, body and white core share seed 3 and the same amount, which is what keeps them on one
    // path; only the width differs. The last thread uses seed 9 and a wider swing, so it crosses
    // the seam instead of following it.
    c.glow(c.whole(), [&](V p) { return seam(p, 3, w * 0.45f, 3.5f); }, pal::kRed, 5, 0.9f);
    c.fill(c.whole(), [&](V p) { return seam(p, 3, w * 0.45f, 5.0f); }, pal::kMagenta);
    c.fill(c.whole(), [&](V p) { return seam(p, 3, w * 0.45f, 2.0f); }, hex(0xffe6f4));
    c.fill(c.whole(), [&](V p) { return seam(p, 9, w * 0.8f, 0.9f); }, withAlpha(pal::kPink, 0.7f), Blend::Add);
    return c.toBitmap();
}

// ---- enemies --------------------------------------------------------------------------------

eng::Bitmap drone(int w, int h) {
    Canvas c(w, h);
    const V m{w * 0.5f, h * 0.5f};
    const float r = w * 0.26f;
    // spikes all round, the body over them
    for (int i = 0; i < 10; ++i) {
        const float a = kTau * i / 10 + 0.15f;
        // The base sits at 0.8 r, inside the body's circle, so the body drawn afterwards hides the
        // flat end. The tips alternate between 1.62 r and 1.45 r.
        const V base = m + polar(r * 0.8f, a);
        const V tip = m + polar(r * (i % 2 ? 1.45f : 1.62f), a);
        const V side = polar(r * 0.24f, a + kPi / 2);
        const std::array<V, 3> spike{base + side, tip, base - side};
        auto sd = [&](V p) { return sdPolygon(p, spike) - 1; };
        c.glow(Box::of(spike), sd, pal::kRed, 4, 0.35f, Blend::Add, false);
        c.fill(Box::of(spike), sd, [&](V p) {
            const float t = clamp01(len(p - base) / len(tip - base));
            return mix(hex(0x3a2250), mix(pal::kRed, hex(0xffc0c8), 0.4f), t);
        });
    }
    auto body = [&](V p) { return sdCircle(p, m, r); };
    c.fill(c.whole(), body, [&](V p) { return mix(hex(0x140f2a), hex(0x6a5a9a), sphereLight(p, m, r)); });
    c.rim(c.whole(), body, 2.5f, withAlpha(pal::kRed, 0.8f), Blend::Add);
    // the visor band and its one angry eye
    auto band = [&](V p) { return opIntersect(body(p) + 3, std::fabs(p.y - m.y) - r * 0.26f); };
    c.fill(c.whole(), band, hex(0x0a0716));
    // The eye is off centre to the left, so the drone looks that way. Glow, iris and pupil all
    // hang on this one point.
    const V eye = m + V{-r * 0.15f, 0};
    c.glow(c.whole(), [&](V p) { return sdEllipse(p, eye, {r * 0.34f, r * 0.16f}); }, pal::kRed, 6, 0.9f);
    c.fill(c.whole(), [&](V p) { return sdEllipse(p, eye, {r * 0.32f, r * 0.15f}); }, Radial(eye, r * 0.32f, hex(0xffe0e0), pal::kRed));
    c.fill(c.whole(), [&](V p) { return sdCircle(p, eye, r * 0.07f); }, hex(0x200008));
    // The highlight spans the upper left, around -2.3 radians with y down, which is the direction
    // of kLight. The jelly's highlight does the same.
    c.fill(c.whole(), [&](V p) { return sdArc(p, m, r * 0.78f, -2.7f, -1.9f, r * 0.1f); }, withAlpha(pal::kWhite, 0.45f));
    return c.toBitmap();
}

eng::Bitmap jelly(int w, int h) {
    Canvas c(w, h);
    const float cx = w * 0.5f;
    const V bell{cx, h * 0.38f};
    const float rx = w * 0.38f, ry = h * 0.28f;
    // tentacles first, swaying
    for (int i = 0; i < 5; ++i) {
        const float x0 = cx + (i - 2) * rx * 0.36f;
        const float phase = i * 1.3f;
        // The root is 0.056 h below the bell's centre, just above the highest point of the wavy
        // hem at 0.058 h, so the bell is painted over where the tentacles begin.
        V prev{x0, bell.y + ry * 0.2f};
        for (int k = 1; k <= 12; ++k) {
            const float t = k / 12.0f;
            // The sway is multiplied by t, so a tentacle is fixed at its root and swings up to
            // 0.075 w at its tip. The phase differs for each one, so they don't move in parallel.
            const V next{x0 + std::sin(t * 5 + phase) * w * 0.05f * t * 1.5f, bell.y + ry * 0.2f + t * h * 0.5f};
            const float r = w * 0.028f * (1 - t * 0.7f);
            // The box covers just the two end points, so it is grown by the stroke's radius plus a
            // margin for its soft edge; without that the sides would be cut off.
            c.fill(Box::of(std::initializer_list<V>{prev, next}).grown(r + 2), [&](V p) { return sdSegment(p, prev, next, r); },
                   withAlpha(mix(pal::kMagenta, pal::kViolet, t), 0.85f - t * 0.4f));
            prev = next;
        }
    }
    auto body = [&](V p) {
        // An ellipse with its lower part cut away along a sine wave: the hem lies about a quarter
        // of ry below the centre and ripples nearly three times across the bell.
        const float top = sdEllipse(p, bell, {rx, ry});
        const float skirt = (p.y - bell.y) - ry * 0.25f - std::sin((p.x - cx) / rx * 9) * h * 0.012f;
        return opIntersect(top, skirt);
    };
    c.glow(c.whole(), body, pal::kMagenta, 7, 0.5f, Blend::Add, false);
    c.fill(c.whole(), body, Radial(bell + V{-rx * 0.3f, -ry * 0.4f}, rx * 1.4f,
                                   {{0.0f, withAlpha(hex(0xffd0f0), 0.95f)}, {0.45f, withAlpha(pal::kPink, 0.8f)}, {1.0f, withAlpha(pal::kViolet, 0.75f)}}));
    // inner glow spots
    for (auto [x, y, rr] : std::array<std::array<float, 3>, 3>{{{-0.45f, -0.35f, 0.1f}, {0.5f, -0.45f, 0.07f}, {0.2f, -0.7f, 0.06f}}}) {
        const V at = bell + V{x * rx, y * ry};
        c.fill(Box::around(at, rr * rx * 2), [&, rr = rr](V p) { return sdCircle(p, at, rr * rx); }, withAlpha(pal::kWhite, 0.35f), Blend::Add);
    }
    for (float side : {-1.0f, 1.0f}) {
        const V eye = bell + V{side * rx * 0.33f, ry * 0.0f};
        c.fill(c.whole(), [&](V p) { return sdEllipse(p, eye, {rx * 0.16f, ry * 0.24f}); }, hex(0x1a0830));
        c.fill(c.whole(), [&](V p) { return sdCircle(p, eye + V{-rx * 0.04f, -ry * 0.08f}, rx * 0.05f); }, pal::kWhite);
        // mean little brows
        c.fill(c.whole(), [&](V p) { return sdSegment(p, eye + V{-side * rx * 0.18f, -ry * 0.38f}, eye + V{side * rx * 0.14f, -ry * 0.26f}, 2.6f); }, hex(0x1a0830));
    }
    // This is the upper part of a circle, so the mouth turns down.
    c.fill(c.whole(), [&](V p) { return sdArc(p, bell + V{0, ry * 0.5f}, rx * 0.2f, -kPi + 0.6f, -0.6f, 3); }, hex(0x1a0830));
    c.fill(c.whole(), [&](V p) { return sdArc(p, bell, rx * 0.82f, -2.6f, -1.9f, 4); }, withAlpha(pal::kWhite, 0.6f));
    return c.toBitmap();
}

eng::Bitmap eyeOrb(int w, int h) {
    Canvas c(w, h);
    const V m{w * 0.5f, h * 0.5f};
    const float r = w * 0.33f;
    // a ring of tendril fins behind the eye
    for (int i = 0; i < 6; ++i) {
        const float a = kTau * i / 6 + 0.5f;
        // The outer end is turned 0.25 radians on from the inner one, so all six fins lean the
        // same way, and the inner end at 0.9 r is hidden by the ball.
        const V a0 = m + polar(r * 0.9f, a), a1 = m + polar(r * 1.3f, a + 0.25f);
        c.glow(c.whole(), [&](V p) { return sdSegment(p, a0, a1, r * 0.08f); }, pal::kLime, 4, 0.3f, Blend::Add, false);
        c.fill(c.whole(), [&](V p) { return sdSegment(p, a0, a1, r * 0.08f); }, Linear(a0, a1, hex(0x204030), pal::kLime));
    }
    auto ball = [&](V p) { return sdCircle(p, m, r); };
    c.glow(c.whole(), ball, pal::kLime, 6, 0.4f, Blend::Add, false);
    c.fill(c.whole(), ball, [&](V p) { return mix(hex(0x5a6088), hex(0xf4f2ff), sphereLight(p, m, r * 1.1f)); });
    // veins
    Rng rng(5);
    // Each vein starts near the rim and takes four steps of 0.12 r toward the centre, each up to
    // 0.7 radians off course. It gets no further in than about 0.47 r, and the iris painted later
    // covers any inner ends that reach it.
    for (int i = 0; i < 7; ++i) {
        const float a = rng.range(0, kTau);
        V at = m + polar(r * 0.95f, a);
        for (int k = 0; k < 4; ++k) {
            const V next = at + polar(r * 0.12f, a + kPi + rng.range(-0.7f, 0.7f));
            c.fill(c.whole(), [&](V p) { return opIntersect(sdSegment(p, at, next, 0.9f), ball(p) + 2); }, withAlpha(hex(0xff4a6a), 0.55f));
            at = next;
        }
    }
    const V iris = m + V{-r * 0.12f, r * 0.04f};
    c.fill(c.whole(), [&](V p) { return sdCircle(p, iris, r * 0.5f); }, Radial(iris, r * 0.5f, {{0.0f, hex(0xeaff9a)}, {0.55f, pal::kLime}, {1.0f, hex(0x1a7a40)}}));
    c.paint(c.whole(), [&](V p) {
        const V q = p - iris;
        const float d = len(q) / (r * 0.5f);
        if (d > 1 || d < 0.35f) return Col{0, 0, 0, 0};
        // The factor on the angle must be a whole number: 22 waves fit the circle exactly, so the
        // streaks meet where atan2 jumps from pi to -pi. The portal's arms and dashes depend on
        // the same thing.
        const float streak = 0.5f + 0.5f * std::sin(std::atan2(q.y, q.x) * 22);
        return withAlpha(hex(0x0a3a20), streak * 0.35f);
    });
    c.fill(c.whole(), [&](V p) { return sdEllipse(p, iris, {r * 0.14f, r * 0.24f}); }, hex(0x06060c));
    c.fill(c.whole(), [&](V p) { return sdCircle(p, iris + V{-r * 0.16f, -r * 0.18f}, r * 0.08f); }, withAlpha(pal::kWhite, 0.9f));
    // a heavy lid frowning over the top
    c.fill(c.whole(), [&](V p) { return opIntersect(ball(p) + 0.5f, -(sdCircle(p, m + V{r * 0.1f, r * 0.55f}, r * 1.12f))); },
           Linear(m + V{0, -r}, m + V{0, -r * 0.3f}, hex(0x2a6a3a), hex(0x123020)));
    // The same circle as the one that cuts the lid, turned into a band 4.4 pixels wide by the
    // absolute value. Its centre and radius must match the lid's or the bright line leaves its
    // edge.
    c.fill(c.whole(), [&](V p) { return opIntersect(ball(p) + 1, std::fabs(sdCircle(p, m + V{r * 0.1f, r * 0.55f}, r * 1.12f)) - 2.2f); }, pal::kLime);
    return c.toBitmap();
}

// ---- crystals -------------------------------------------------------------------------------

eng::Bitmap crystal(int w, int h, Col colour, bool cluster) {
    Canvas c(w, h);
    const V m{w * 0.5f, h * 0.52f};
    c.paint(c.whole(), [&](V p) {
        const float d = len(p - m) / (w * 0.5f);
        // About 0.005 is left of the halo at the sides, so it fades out before the canvas ends.
        return withAlpha(colour, 0.3f * std::exp(-d * d * 4));
    }, Blend::Add);
    if (cluster) {
        // The side gems go first so the larger one in the middle overlaps them.
        drawGem(c, m + V{-w * 0.2f, h * 0.08f}, w * 0.26f, scaled(colour, 0.9f), -0.35f);
        drawGem(c, m + V{w * 0.21f, h * 0.1f}, w * 0.24f, mix(colour, pal::kViolet, 0.4f), 0.4f);
        drawGem(c, m + V{0, -h * 0.04f}, w * 0.36f, colour);
    } else {
        drawGem(c, m, w * 0.5f, colour);
    }
    twinkle(c, m + V{w * 0.2f, -h * 0.26f}, w * 0.16f, pal::kWhite);
    twinkle(c, m + V{-w * 0.28f, h * 0.2f}, w * 0.09f, pal::kWhite, 0.7f);
    return c.toBitmap();
}

// ---- portals --------------------------------------------------------------------------------

eng::Bitmap portal(int w, int h, Col outer, Col inner, Col core, bool stars) {
    Canvas c(w, h);
    const V m{w * 0.5f, h * 0.5f};
    const float r = w * 0.4f;
    // a dark well, spiral arms that a spin makes turn, and a bright heart
    c.fill(c.whole(), [&](V p) { return sdCircle(p, m, r); }, Radial(m, r, {{0.0f, withAlpha(hex(0x1a0c40), 0.7f)}, {1.0f, withAlpha(hex(0x0a0620), 0.92f)}}));
    c.paint(c.whole(), [&](V p) {
        const V q = p - m;
        const float d = len(q) / r;
        if (d > 1.0f) return Col{0, 0, 0, 0};
        const float a = std::atan2(q.y, q.x);
        // Adding d to the angle bends the arms into spirals: three broad ones here, and five finer
        // ones below that wind the other way because d is subtracted there.
        const float arms = smooth(0.35f, 0.95f, 0.5f + 0.5f * std::sin(a * 3 + d * 10));
        const float fine = smooth(0.6f, 1.0f, 0.5f + 0.5f * std::sin(a * 5 - d * 18 + 1));
        // Colour runs from core through inner to outer. At d = 0.5 the first mix has just reached
        // inner and the second is a quarter of the way to outer.
        const Col col = mix(mix(core, inner, clamp01(d * 2)), outer, clamp01(d * d));
        // The middle factor fades the arms over the last tenth of the radius so they don't end in
        // a hard edge. The last one weakens them toward the centre, where the bright heart is
        // added.
        const float alpha = (arms * 0.8f + fine * 0.3f) * clamp01((1 - d) * 10) * (0.3f + 0.7f * std::sqrt(d));
        return withAlpha(col, clamp01(alpha));
    }, Blend::Add);
    c.paint(c.whole(), [&](V p) {
        const float d = len(p - m) / (r * 0.3f);
        return withAlpha(core, clamp01(std::exp(-d * d * 1.5f)));
    }, Blend::Add);
    // the rings: a solid neon rim and an inner ring of dashes
    neonOutline(c, c.whole(), [&](V p) { return sdCircle(p, m, r); }, w * 0.025f, outer, w * 0.03f, 0.8f);
    c.fill(c.whole(), [&](V p) {
        const V q = p - m;
        const float a = std::atan2(q.y, q.x);
        // In the gaps 50 is added to the distance, which puts every point there well outside the
        // ring, so one shape yields sixteen dashes.
        const float dash = std::sin(a * 16) > 0.2f ? 0.0f : 50.0f;
        return std::fabs(len(q) - r * 0.86f) - w * 0.008f + dash;
    }, withAlpha(mix(outer, pal::kWhite, 0.5f), 0.85f));
    for (int i = 0; i < 4; ++i) {
        const float a0 = kTau * i / 4;
        c.fill(c.whole(), [&](V p) { return sdArc(p, m, r * 1.08f, a0, a0 + 0.9f, w * 0.012f); }, withAlpha(outer, 0.85f));
    }
    if (stars) {
        Rng rng(3);
        for (int i = 0; i < 10; ++i) {
            const V at = m + polar(r * rng.range(0.25f, 0.8f), rng.range(0, kTau));
            twinkle(c, at, w * rng.range(0.02f, 0.045f), pal::kWhite, 0.9f);
        }
        for (int i = 0; i < 8; ++i) {
            // 0.39 is about half of the 45 degree step. The arcs cover 0.9 of each 1.57 radians,
            // so the stars fall by turns on an arc and in a gap.
            const V at = m + polar(r * 1.08f, kTau * i / 8 + 0.39f);
            c.fill(Box::around(at, w * 0.04f), [&](V p) { return sdStar(p, at, w * 0.028f, w * 0.012f, 5, kTau * i / 8); }, hex(0xfff2a0));
        }
    }
    return c.toBitmap();
}

// ---- rocket, alert, blasts ------------------------------------------------------------------

eng::Bitmap rocket(int w, int h) {
    Canvas c(w, h);
    const float cy = h * 0.5f;
    const float tail = w * 0.18f, nose = w * 0.94f, rr = h * 0.2f;
    // exhaust
    c.paint(c.whole(), [&](V p) {
        // The flame starts 4 pixels inside the tail and the body is painted over it, so no gap
        // shows between them. From there t runs to 1 at the left edge of the canvas.
        if (p.x > tail + 4) return Col{0, 0, 0, 0};
        const float t = clamp01((tail + 4 - p.x) / (tail + 4));
        const float spread = rr * (0.6f + t * 0.6f);
        const float across = std::fabs(p.y - cy) / spread;
        // The factor 1.2 is clamped below, so the middle of the flame stays solid for the first
        // sixth of its length before it starts to fade.
        const float a = clamp01(1 - across) * (1 - t) * 1.2f;
        return withAlpha(mix(hex(0xfff4c0), pal::kOrange, t), clamp01(a));
    }, Blend::Add);
    // fins behind the body
    for (float side : {-1.0f, 1.0f}) {
        const std::array<V, 4> fin{V{tail + 4, cy}, V{tail - 4, cy + side * h * 0.42f}, V{tail + w * 0.16f, cy + side * h * 0.38f}, V{tail + w * 0.26f, cy}};
        c.fill(Box::of(fin).grown(2), [&](V p) { return sdPolygon(p, fin) - 1; }, Linear(V{0, cy}, V{0, cy + side * h * 0.42f}, pal::kRed, hex(0x801430)));
    }
    auto body = [&](V p) {
        // a capsule that tapers to a point at the nose
        const float t = clamp01((p.x - tail) / (nose - tail));
        // Full thickness for the first 70 percent, then a rounded taper: t = 0.85 gives 0.71 of rr
        // and t = 1 gives 0. At t = 0.7 the root is 1, so there is no step, and the max keeps
        // rounding from pushing it below zero at the tip.
        const float half = rr * (t < 0.7f ? 1.0f : std::sqrt(std::max(0.0f, 1 - (t - 0.7f) / 0.3f)));
        return std::max(std::fabs(p.y - cy) - half, std::max(tail - p.x, p.x - nose));
    };
    c.fill(c.whole(), body, Linear(V{0, cy - rr}, V{0, cy + rr}, {{0.0f, pal::kWhite}, {0.5f, hex(0xc8cce8)}, {1.0f, hex(0x6a6e9a)}}));
    // The red nose begins at the same 0.7 where the taper starts. Move one and the paint no longer
    // lines up with the shape.
    c.fill(c.whole(), [&](V p) { return opIntersect(body(p), -(p.x - (tail + (nose - tail) * 0.7f))); },
           Linear(V{0, cy - rr}, V{0, cy + rr}, hex(0xff7080), hex(0xa01030)));
    c.fill(c.whole(), [&](V p) { return opIntersect(body(p), std::fabs(p.x - tail - w * 0.1f) - 3); }, pal::kRed);
    const V window{tail + (nose - tail) * 0.5f, cy - 1};
    c.fill(c.whole(), [&](V p) { return sdCircle(p, window, rr * 0.5f); }, pal::kGunmetal);
    c.fill(c.whole(), [&](V p) { return sdCircle(p, window, rr * 0.36f); }, Radial(window + V{-2, -2}, rr * 0.5f, hex(0xb0f8ff), pal::kBlue));
    c.rim(c.whole(), body, 1.5f, withAlpha(pal::kInk, 0.6f));
    return c.toBitmap();
}

eng::Bitmap warning(int w, int h) {
    Canvas c(w, h);
    const float cx = w * 0.5f;
    const std::array<V, 3> tri{V{cx, h * 0.2f}, V{w * 0.84f, h * 0.8f}, V{w * 0.16f, h * 0.8f}};
    // Growing the triangle by 8 rounds its corners. The dark face below is the same triangle drawn
    // in by 2, which leaves a red border 10 pixels wide.
    auto shape = [&](V p) { return sdPolygon(p, tri) - 8; };
    c.glow(c.whole(), shape, pal::kRed, 5, 0.7f, Blend::Add, false);
    c.fill(c.whole(), shape, Linear(V{0, h * 0.1f}, V{0, h * 0.9f}, hex(0xff5a4a), hex(0xc0102a)));
    c.fill(c.whole(), [&](V p) { return sdPolygon(p, tri) + 2; }, Linear(V{0, h * 0.1f}, V{0, h * 0.9f}, hex(0x3a0a1a), hex(0x1a0410)));
    c.rim(c.whole(), [&](V p) { return sdPolygon(p, tri) + 2; }, 2, withAlpha(pal::kAmber, 0.8f));
    c.glow(c.whole(), [&](V p) { return sdSegment(p, V{cx, h * 0.42f}, V{cx, h * 0.6f}, w * 0.045f); }, pal::kAmber, 4, 0.6f);
    c.fill(c.whole(), [&](V p) { return sdSegment(p, V{cx, h * 0.42f}, V{cx, h * 0.6f}, w * 0.045f); }, hex(0xffe070));
    c.fill(c.whole(), [&](V p) { return sdCircle(p, V{cx, h * 0.7f}, w * 0.048f); }, hex(0xffe070));
    return c.toBitmap();
}

// One moment of a blast, t from 0 (the flash) to 1 (the last wisps of smoke).
eng::Bitmap explosion(int w, int h, float t) {
    Canvas c(w, h);
    const V m{w * 0.5f, h * 0.5f};
    const float R = w * 0.44f;
    const float heat = 1 - t;
    // the fireball: puffs that billow out and cool from white through orange to smoke
    Rng rng(99);
    // The generator starts from the same seed at every t, and each puff takes three draws, so a
    // puff keeps its direction and relative size from frame to frame and only grows. A draw that
    // depended on t would make the puffs jump about.
    std::array<V, 9> at{};
    std::array<float, 9> radius{};
    for (std::size_t i = 0; i < at.size(); ++i) {
        const float a = rng.range(0, kTau);
        // Growth follows the square root of t, fast at first and then slowing: a quarter of the
        // way in, the puffs have already made half of their move outward.
        at[i] = m + polar(R * (0.05f + 0.38f * std::sqrt(t)) * rng.range(0.3f, 1.0f), a);
        radius[i] = R * (0.18f + 0.3f * std::sqrt(t)) * rng.range(0.7f, 1.1f);
    }
    auto ball = [&](V p) {
        float d = 1e9f;
        // The smooth union melts the puffs into one mass. The large starting distance stands for
        // no shape yet, so the first puff comes through unchanged.
        for (std::size_t i = 0; i < at.size(); ++i) d = opSmoothUnion(d, sdCircle(p, at[i], radius[i]), R * 0.12f);
        return d + (fbm(p.x / 40, p.y / 40, 23, 2) - 0.5f) * R * 0.12f;
    };
    // A rough size for the whole ball, from 0.3 R to 0.85 R. It scales depth, light and the later
    // hole, and it isn't zero even at t = 0, so the divisions below hold.
    const float extent = R * (0.3f + 0.55f * std::sqrt(t));
    if (t < 0.5f) c.glow(c.whole(), ball, pal::kOrange, R * 0.06f, 0.8f * (1 - 2 * t), Blend::Add, false);
    c.fill(c.whole(), ball, [&](V p) {
        // deeper inside is hotter; the whole ball cools as it grows
        const float depth = clamp01(-ball(p) / (extent * 0.7f));
        const float n = fbm(p.x / 30 + 7, p.y / 30, 31, 2);
        // Deep inside and with middling noise, t = 0.3 gives 1.33 - 0.075, clamped to white, while
        // t = 0.8 gives 0.38 - 0.2 = 0.18, which is already smoke.
        const float temp = clamp01(depth * heat * 1.9f + (n - 0.5f) * 0.25f - t * 0.25f);
        const float light = clamp01(0.5f + dot((p - m) / extent, kLight) * 0.5f);
        const Col smoke = mix(hex(0x2a2046), hex(0x6a5a8e), light);
        // Both branches give the same colour at 0.2, smoke mixed 0.8 toward magenta, so no edge
        // shows where one takes over. Change one 0.8 and the other must follow.
        const Col col = temp < 0.2f ? mix(smoke, pal::kMagenta, temp / 0.2f * 0.8f)
                                    : sampleStops({{0.2f, mix(smoke, pal::kMagenta, 0.8f)}, {0.4f, pal::kRed}, {0.6f, pal::kOrange},
                                                   {0.8f, hex(0xffe890)}, {1.0f, pal::kWhite}}, temp);
        return withAlpha(col, clamp01(1.0f - t * t * 0.85f));
    }, Blend::Over, 3);
    // late on, the smoke opens from the middle into a ring
    if (t > 0.45f) {
        // The hole's size and the strength of the erase both start from 0 at t = 0.45, so it
        // doesn't pop in. The erase is at full strength from about t = 0.78.
        const float hole = extent * (t - 0.45f) * 1.4f;
        c.fill(c.whole(), [&](V p) { return sdCircle(p, m, hole) + (fbm(p.x / 20, p.y / 20, 5, 2) - 0.5f) * 20; },
               withAlpha(pal::kWhite, clamp01((t - 0.45f) * 3)), Blend::Erase, 14);
    }
    // the shock ring runs ahead of the fire
    if (t < 0.6f) {
        // The ring grows evenly from 0.35 R to 0.98 R while it thins and fades, and its strength
        // reaches 0 at t = 0.6, just as the condition drops it.
        const float ring = R * (0.35f + 1.05f * t);
        const float fade = 1 - t / 0.6f;
        c.fill(c.whole(), [&](V p) { return sdRing(p, m, ring, R * 0.03f * fade + 1); }, withAlpha(mix(pal::kWhite, pal::kAmber, t), 0.4f * fade), Blend::Add, 3);
    }
    // sparks flung outward
    if (t < 0.75f) {
        const float fade = 1 - t / 0.75f;
        for (int i = 0; i < 16; ++i) {
            const float a = rng.range(0, kTau);
            const float speed = rng.range(0.6f, 1.0f);
            const V from = m + polar(R * (0.45f + 0.5f * t) * speed, a);
            const V to = m + polar(R * (0.58f + 0.5f * t) * speed, a);
            // The skip comes after the two draws on purpose of order: the odd sparks use up their
            // numbers unseen, so moving it above them would change every later spark that is
            // drawn.
            if (i % 2 == 1) continue;
            c.fill(Box::of(std::initializer_list<V>{from, to}).grown(5), [&](V p) {
                // a spark is a streak, fat at its head
                const V ba = to - from;
                // 0 at the tail of the streak and 1 at its head, so the radius goes from 0.6 to 3
                // pixels, both shrinking with fade. The box is grown by 5 to hold the thick end.
                const float hh = clamp01(dot(p - from, ba) / dot(ba, ba));
                return sdSegment(p, from, to, 0) - (0.6f + 2.4f * hh) * fade;
            }, withAlpha(hex(0xffe080), fade), Blend::Add);
        }
    }
    return c.toBitmap();
}

}  // namespace

// The single way in from outside: each id picks a painter and its settings, and the painter fills
// a new canvas of the given size. An id from another group ends at eng::fail, which must not
// return because no bitmap follows it.
eng::Bitmap drawWorld(ArtId id, int w, int h) {
    switch (id) {
    // The seed fixes outline, grain and craters together, so changing it gives a different rock;
    // the next number is how many craters it has.
    case ArtId::Asteroid1: return asteroid(w, h, 101, 3, pal::kViolet);
    case ArtId::Asteroid2: return asteroid(w, h, 202, 2, pal::kBlue);
    case ArtId::Asteroid3: return asteroid(w, h, 303, 4, pal::kMagenta);
    case ArtId::Asteroid4: return asteroid(w, h, 404, 2, pal::kTeal);
    case ArtId::AsteroidBig: return asteroid(w, h, 505, 6, pal::kViolet);
    case ArtId::Pillar: return pillar(w, h);
    case ArtId::PillarCap: return pillarCap(w, h);
    case ArtId::DeadlyEdge: return deadlyEdge(w, h);
    case ArtId::EnemyDrone: return drone(w, h);
    case ArtId::EnemyJelly: return jelly(w, h);
    case ArtId::EnemyEye: return eyeOrb(w, h);
    case ArtId::CrystalSmall: return crystal(w, h, pal::kCyan, false);
    case ArtId::CrystalBig: return crystal(w, h, pal::kMagenta, true);
    case ArtId::CrystalBonus: return crystal(w, h, pal::kGold, false);
    case ArtId::Portal: return portal(w, h, pal::kCyan, pal::kViolet, hex(0xe0ffff), false);
    case ArtId::PortalBonus: return portal(w, h, pal::kGold, pal::kMagenta, hex(0xfff6d0), true);
    case ArtId::Rocket: return rocket(w, h);
    case ArtId::WarningMarker: return warning(w, h);
    // At t = 0.3 the still picture has the glow, the shock ring and the sparks, but not yet the
    // hole in the smoke.
    case ArtId::Explosion: return explosion(w, h, 0.3f);
    case ArtId::ExplosionFrame1:
    case ArtId::ExplosionFrame2:
    case ArtId::ExplosionFrame3:
    case ArtId::ExplosionFrame4:
    case ArtId::ExplosionFrame5:
    case ArtId::ExplosionFrame6: {
        // Relies on the six frame ids being consecutive and in this order. They give t = 0, 0.184,
        // 0.368, 0.552, 0.736 and 0.92; stopping short of 1 leaves the last frame's smoke at about
        // 0.28 opacity before the hole is cut.
        const int frame = static_cast<int>(id) - static_cast<int>(ArtId::ExplosionFrame1);
        return explosion(w, h, frame / 5.0f * 0.92f);
    }
    default: break;
    }
    eng::fail("art: not a world sprite");
}

}  // namespace content::art
