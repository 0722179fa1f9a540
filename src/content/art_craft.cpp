// The saucer and what surrounds it: the hull is shared, the dome and its accessory make the skin.
#include <array>

#include "content/art_parts.hpp"
#include "content/art_style.hpp"
#include "platform/engine/check.hpp"

namespace content::art {
namespace {

enum class Dome { Round, Tall, Wide, Pointed };
// Drawn by extraBehind, extraFront or both. Headphones and FrogEyes are split between the two, and
// Galaxy also adds stars inside the glass in glassDome.
enum class Extra {
    None, Antenna, CatEars, Horns, Crown, Fin, Halo, Visor, BunnyEars, Propeller, Spikes, Star, Rings,
    Plume, Bubbles, Stripes, Flower, WizardHat, Headphones, FrogEyes, Galaxy
};

struct Skin {
    std::string_view name;
    Dome dome;
    Extra extra;
    std::uint32_t glass;
    std::uint32_t trim;
    std::uint32_t accent;
    std::uint32_t pilot;
};

// A skin is known by its position, which is also what saved progress holds, so reordering rows
// would change the craft a player has chosen. Row 0 is the fallback for a bad index. Fewer rows
// than kSkinCount would still compile and leave nameless black skins at the end.
constexpr std::array<Skin, kSkinCount> kSkins{{
    {"Classic", Dome::Round, Extra::None, 0x5fe8ff, 0xdde4ff, 0x3ef2ff, 0x8dff5a},
    {"Antenna", Dome::Round, Extra::Antenna, 0x9dff7a, 0xc8d0f0, 0x8dff5a, 0x7bd8ff},
    {"Kitty", Dome::Round, Extra::CatEars, 0xff9ad9, 0xffd0ee, 0xff3ea5, 0xffe08a},
    {"Imp", Dome::Round, Extra::Horns, 0xff5a6e, 0x4a3a66, 0xff3552, 0xc08cff},
    {"Monarch", Dome::Round, Extra::Crown, 0xffd45e, 0xfff0b8, 0xffbf3a, 0x8dff5a},
    {"Punk", Dome::Tall, Extra::Fin, 0xff9a4a, 0x3a3f70, 0xff8a3d, 0x6fe8ff},
    {"Angel", Dome::Round, Extra::Halo, 0xe8eeff, 0xffffff, 0xffdb5e, 0xffc9a8},
    {"Racer", Dome::Wide, Extra::Visor, 0x3a8bff, 0xff3552, 0x3a8bff, 0x8dff5a},
    {"Bunny", Dome::Round, Extra::BunnyEars, 0xc9a8ff, 0xf4f0ff, 0x9b5cff, 0xff9ad0},
    {"Whirly", Dome::Round, Extra::Propeller, 0xffe45e, 0xff5a6e, 0xffbf3a, 0x7bd8ff},
    {"Urchin", Dome::Round, Extra::Spikes, 0xa65cff, 0x7a4ad8, 0xb87cff, 0x8dff5a},
    {"Star Captain", Dome::Round, Extra::Star, 0x2a4bd8, 0xffdb5e, 0xffdb5e, 0x7bd8ff},
    {"Capsule", Dome::Tall, Extra::Rings, 0x20d9c0, 0xdde4ff, 0x20d9c0, 0xff9ad0},
    {"Knight", Dome::Round, Extra::Plume, 0xaab4d8, 0x8c96c8, 0xff3552, 0x8dff5a},
    {"Bubble", Dome::Wide, Extra::Bubbles, 0x9ff6ff, 0xffffff, 0x3ef2ff, 0xffe08a},
    {"Rocketeer", Dome::Pointed, Extra::Stripes, 0xff6a6a, 0xffffff, 0xff3552, 0x7bd8ff},
    {"Blossom", Dome::Round, Extra::Flower, 0x8dffc0, 0xffffff, 0xff86d8, 0xffd0a8},
    {"Wizard", Dome::Round, Extra::WizardHat, 0x6a5cff, 0xffdb5e, 0x9b5cff, 0x8dff5a},
    {"Beats", Dome::Round, Extra::Headphones, 0xff3ea5, 0x2d3158, 0xff3ea5, 0x6fe8ff},
    {"Froggy", Dome::Wide, Extra::FrogEyes, 0x6fe06a, 0x2f9e4a, 0x8dff5a, 0x9dff6a},
    {"Galaxy", Dome::Round, Extra::Galaxy, 0x3a1c8c, 0xffdb5e, 0xb87cff, 0xf0f4ff},
}};

// The hull in design units (a 192 x 160 canvas); painters scale with the canvas.
constexpr float kDesignW = 202;  // a little wider than the canvas: the hull's glow fades inside it

// Positions are in canvas pixels with y growing downwards, so an offset of -40 * s from the dome's
// base lies above it. Painters multiply their design-unit offsets by s before adding them.
struct Layout {
    float s;     // pixels per design unit
    V body;      // centre of the disc
    V dome;      // centre of the dome's base
    V at(float x, float y) const { return {x * s, y * s}; }
};

// Distance in pixels to the half dome, negative inside. Other painters build on it: adding a
// number shrinks the shape, so domeSdf + 3 * s is the glass less a margin of three units.
float domeSdf(const Skin& k, const Layout& L, V p) {
    const V c = L.dome;
    const float s = L.s;
    float d = 0;
    switch (k.dome) {
    case Dome::Round: d = sdCircle(p, c, 40 * s); break;
    case Dome::Tall: d = sdEllipse(p, c, {34 * s, 54 * s}); break;
    case Dome::Wide: d = sdEllipse(p, c, {52 * s, 34 * s}); break;
    case Dome::Pointed: {
        // The spike's base is hidden in the body: 30 units up, the ellipse still reaches about
        // 27.8 units to either side, against the triangle's 22. The 10-unit blend rounds the
        // corner where the two outlines meet.
        const std::array<V, 3> tip{c + V{-22 * s, -30 * s}, c + V{0, -66 * s}, c + V{22 * s, -30 * s}};
        d = opSmoothUnion(sdEllipse(p, c, {38 * s, 44 * s}), sdPolygon(p, tip), 10 * s);
        break;
    }
    }
    return opIntersect(d, p.y - c.y);  // the dome sits on the disc
}

// The y at the top of the glass, from which accessories and highlights are placed; it must follow
// the sizes in domeSdf. For Round at s = 0.95 it lies 38 pixels above the base. Pointed uses 62
// units, a little under its spike's tip at 66.
float domeTop(const Skin& k, const Layout& L) {
    switch (k.dome) {
    case Dome::Round: return L.dome.y - 40 * L.s;
    case Dome::Tall: return L.dome.y - 54 * L.s;
    case Dome::Wide: return L.dome.y - 34 * L.s;
    case Dome::Pointed: return L.dome.y - 62 * L.s;
    }
    return L.dome.y;
}

void pilot(Canvas& c, const Skin& k, const Layout& L) {
    const float s = L.s;
    const V head = L.dome + V{0, -20 * s};
    const Col skin = hex(k.pilot);
    const Box hb = Box::around(head, 26 * s);
    // Clips a shape to the dome shrunk by 1.5 units, so the body does not show through the rim. In
    // a Wide dome, 34 units high, the head would reach 35 and is cut at about 32.5. The shape f is
    // copied into the result because the parameter is gone once inDome returns.
    auto inDome = [&](auto f) { return [&, f](V p) { return opIntersect(f(p), domeSdf(k, L, p) + 1.5f * s); }; };
    // neck and shoulders
    c.fill(Box::around(L.dome, 30 * s, 10 * s), inDome([&](V p) { return sdEllipse(p, L.dome + V{0, 2 * s}, {20 * s, 9 * s}); }),
           scaled(skin, 0.55f));
    c.fill(hb, inDome([&](V p) { return sdEllipse(p, head, {17 * s, 15 * s}); }), Radial(head + V{-5 * s, -6 * s}, 22 * s, scaled(skin, 1.15f), scaled(skin, 0.6f)));
    for (float side : {-1.0f, 1.0f}) {
        const V eye = head + V{side * 7 * s, -1 * s};
        c.fill(hb, [&](V p) { return sdEllipse(p, eye, {5.2f * s, 6.2f * s}); }, pal::kWhite);
        c.fill(hb, [&](V p) { return sdCircle(p, eye + V{side * 0.8f * s, 1 * s}, 3.2f * s); }, pal::kInk);
        // The shift of -1.2 is not mirrored by side, so both eyes catch the light from the left.
        c.fill(hb, [&](V p) { return sdCircle(p, eye + V{side * 0.8f * s - 1.2f * s, -0.6f * s}, 1.1f * s); }, pal::kWhite);
    }
    // a small smile
    c.fill(hb, [&](V p) { return sdArc(p, head + V{0, 3 * s}, 5 * s, 0.5f, kPi - 0.5f, 1.6f * s); }, scaled(skin, 0.35f));
}

// Paints from back to front, over the finished glass. The disc's top edge lies 7 units above the
// dome's base, so together with the collar it covers the flat cut of the glass. The bowl reaches
// 28 units below the disc's centre and the disc 21, which leaves a 7-unit strip of bowl showing in
// the middle.
void hull(Canvas& c, const Skin& k, const Layout& L) {
    const float s = L.s;
    const Col trim = hex(k.trim), accent = hex(k.accent);
    const V b = L.body;
    const Box all = c.whole();
    // the engine's light under the hull
    c.glow(all, [&](V p) { return sdEllipse(p, b + V{0, 24 * s}, {26 * s, 6 * s}); }, accent, 9 * s, 0.55f);
    // lower bowl
    c.fill(all, [&](V p) { return sdEllipse(p, b + V{0, 11 * s}, {52 * s, 17 * s}); },
           Linear(b + V{0, 0}, b + V{0, 28 * s}, {{0.0f, pal::kGunmetal}, {1.0f, hex(0x151634)}}));
    c.fill(all, [&](V p) { return sdEllipse(p, b + V{0, 24 * s}, {18 * s, 4.5f * s}); }, mix(accent, pal::kWhite, 0.5f));
    // the disc: bright metal on top, dark beneath, a lit seam around the middle
    auto disc = [&](V p) { return sdEllipse(p, b, {88 * s, 21 * s}); };
    c.fill(all, disc, Linear(b + V{0, -21 * s}, b + V{0, 21 * s},
                             {{0.0f, mix(trim, pal::kWhite, 0.5f)}, {0.38f, mix(trim, pal::kSteel, 0.5f)},
                              {0.52f, pal::kGunmetal}, {1.0f, hex(0x14152e)}}));
    c.rim(all, disc, 2.2f * s, withAlpha(pal::kInk, 0.8f));
    c.fill(all, [&](V p) { return opIntersect(sdEllipse(p, b + V{0, -5 * s}, {80 * s, 12 * s}), -(p.y - b.y + 8 * s)); },
           withAlpha(pal::kWhite, 0.28f));
    // The absolute value minus 1.4 turns the ellipse into a ring 2.8 units thick; the second term
    // drops what lies more than 4 units below the disc's centre.
    c.fill(all, [&](V p) { return opIntersect(std::fabs(sdEllipse(p, b + V{0, 2 * s}, {86 * s, 16 * s})) - 1.4f * s, p.y - b.y - 4 * s); },
           withAlpha(accent, 0.9f));
    // running lights along the rim
    for (int i = 0; i < 7; ++i) {
        // Runs from -0.86 to 0.86, which spreads the lights 61.7 units to either side. The
        // parabola puts the middle one 14 units below the centre and the outer ones at about 9.6,
        // following the curve of the near rim.
        const float t = (i - 3) / 3.5f;
        const V at = b + V{t * 72 * s, 8 * s + 6 * s * (1 - t * t)};
        c.glow(Box::around(at, 4 * s), [&](V p) { return sdCircle(p, at, 3 * s); }, accent, 3 * s, 0.8f);
        c.fill(Box::around(at, 4 * s), [&](V p) { return sdCircle(p, at, 2.6f * s); }, mix(accent, pal::kWhite, 0.55f));
    }
    // the collar the dome sits in
    c.fill(all, [&](V p) { return sdBox(p, L.dome + V{0, 1 * s}, {46 * s, 5.5f * s}, 5 * s); },
           Linear(L.dome + V{0, -5 * s}, L.dome + V{0, 7 * s}, mix(trim, pal::kWhite, 0.4f), scaled(trim, 0.55f)));
}

void glassDome(Canvas& c, const Skin& k, const Layout& L) {
    const float s = L.s;
    const Col glass = hex(k.glass), trim = hex(k.trim);
    const Box all = c.whole();
    auto dome = [&](V p) { return domeSdf(k, L, p); };
    const float top = domeTop(k, L);
    // Highlights sit up and to the left, in line with the light on the pilot's head. The height
    // from base to top also sets the glint's arc: a Round dome of 40 units gives a radius of 31.
    const V shine = {L.dome.x - 14 * s, top + 14 * s};
    if (k.extra == Extra::Galaxy) {
        c.fill(all, dome, withAlpha(hex(0x120a3a), 0.55f));
        Rng r(77);
        for (int i = 0; i < 26; ++i) {
            const V at = L.dome + V{r.range(-36, 36) * s, r.range(-38, -2) * s};
            // Points are drawn from a box, so those outside the glass or within 2 units of its rim
            // are dropped, and fewer than 26 stars may remain.
            if (dome(at) > -2 * s) continue;
            c.fill(Box::around(at, 2 * s), [&](V p) { return sdCircle(p, at, r.range(0.5f, 1.3f) * s); }, withAlpha(pal::kWhite, 0.9f), Blend::Add);
        }
    }
    c.fill(all, dome, Radial(shine, 56 * s, {{0.0f, withAlpha(mix(glass, pal::kWhite, 0.55f), 0.55f)},
                                            {0.6f, withAlpha(glass, 0.38f)},
                                            {1.0f, withAlpha(scaled(glass, 0.6f), 0.62f)}}));
    c.rim(all, dome, 2.6f * s, withAlpha(mix(glass, pal::kWhite, 0.4f), 0.9f));
    c.glow(all, dome, glass, 5 * s, 0.25f, Blend::Add, false);
    // the glint
    c.fill(all, [&](V p) { return opIntersect(sdArc(p, L.dome, (L.dome.y - top) - 9 * s, -2.75f, -2.0f, 4.5f * s), dome(p) + 3 * s); },
           withAlpha(pal::kWhite, 0.85f));
    c.fill(all, [&](V p) { return sdCircle(p, shine + V{20 * s, -4 * s}, 2.4f * s); }, withAlpha(pal::kWhite, 0.8f));
    (void)trim;
}

// Accessories behind the dome (ears that the glass overlaps) and in front of it.
void extraBehind(Canvas& c, const Skin& k, const Layout& L) {
    const float s = L.s;
    const Col trim = hex(k.trim), accent = hex(k.accent), glass = hex(k.glass);
    const Box all = c.whole();
    const float top = domeTop(k, L);
    const V d = L.dome;
    // These parts go onto the empty canvas first, and the pilot, glass and hull are painted over
    // them. Extras without a part behind the dome fall to default.
    switch (k.extra) {
    case Extra::CatEars:
        for (float side : {-1.0f, 1.0f}) {
            // top - d.y is minus the dome's height, so points given from it move with the glass.
            // With Round the ear's tip is 40 + 14 = 54 units above the base, and side mirrors the
            // pair.
            const std::array<V, 3> ear{d + V{side * 14 * s, top - d.y + 8 * s}, d + V{side * 34 * s, top - d.y - 14 * s},
                                       d + V{side * 38 * s, top - d.y + 22 * s}};
            c.fill(all, [&](V p) { return sdPolygon(p, ear) - 2 * s; }, scaled(glass, 0.8f));
            const std::array<V, 3> inner{d + V{side * 20 * s, top - d.y + 10 * s}, d + V{side * 32 * s, top - d.y - 5 * s},
                                         d + V{side * 34 * s, top - d.y + 16 * s}};
            c.fill(all, [&](V p) { return sdPolygon(p, inner); }, mix(accent, pal::kWhite, 0.3f));
        }
        break;
    case Extra::BunnyEars:
        for (float side : {-1.0f, 1.0f}) {
            const V base = d + V{side * 14 * s, top - d.y + 6 * s};
            // On a Round dome the tip is 84 units above the base, and the canvas ends 102 above
            // it, so the ears have 18 units left for their thickness.
            const V tip = d + V{side * 30 * s, top - d.y - 44 * s};
            c.fill(all, [&](V p) { return sdSegment(p, base, tip, 9 * s); }, trim);
            c.fill(all, [&](V p) { return sdSegment(p, base, tip + V{0, 6 * s}, 4.5f * s); }, mix(accent, pal::kPink, 0.6f));
        }
        break;
    case Extra::Headphones: {
        // The upper half of a circle, cut off 14 units above the base. The cups in extraFront
        // reach from 2 to 30 units up and hide the cut ends.
        c.fill(all, [&](V p) { return opIntersect(sdArc(p, d + V{0, -18 * s}, 38 * s, -kPi, 0, 7 * s), p.y - d.y + 14 * s); }, trim);
        break;
    }
    case Extra::FrogEyes:
        for (float side : {-1.0f, 1.0f}) {
            // The coloured bulge around the eye; extraFront puts the white at the same point, so
            // both places must be changed together.
            const V eye = d + V{side * 28 * s, top - d.y + 2 * s};
            c.fill(all, [&](V p) { return sdCircle(p, eye, 14 * s); }, Radial(eye + V{-4 * s, -5 * s}, 18 * s, mix(glass, pal::kWhite, 0.4f), scaled(glass, 0.6f)));
        }
        break;
    default: break;
    }
}

// Runs last, over the hull. Parts placed from peak follow the dome's height, but Fin, Spikes and
// Visor carry numbers fitted to the dome their skin has in kSkins, which is 54, 40 and 34 units
// high. Giving one of those skins another dome means refitting its extra.
void extraFront(Canvas& c, const Skin& k, const Layout& L) {
    const float s = L.s;
    const Col trim = hex(k.trim), accent = hex(k.accent), glass = hex(k.glass);
    const Box all = c.whole();
    const float top = domeTop(k, L);
    const V d = L.dome;
    const V peak{d.x, top};
    switch (k.extra) {
    case Extra::None: break;
    case Extra::Antenna: {
        const V tip = peak + V{10 * s, -30 * s};
        c.fill(all, [&](V p) { return sdSegment(p, peak + V{0, 2 * s}, tip, 2 * s); }, trim);
        c.glow(all, [&](V p) { return sdCircle(p, tip, 6 * s); }, accent, 6 * s, 0.8f);
        c.fill(all, [&](V p) { return sdCircle(p, tip, 6 * s); }, Radial(tip + V{-2 * s, -2 * s}, 8 * s, pal::kWhite, accent));
        break;
    }
    case Extra::Horns:
        for (float side : {-1.0f, 1.0f}) {
            const std::array<V, 4> horn{peak + V{side * 14 * s, 10 * s}, peak + V{side * 26 * s, -4 * s},
                                        peak + V{side * 30 * s, -24 * s}, peak + V{side * 28 * s, 8 * s}};
            c.fill(all, [&](V p) { return sdPolygon(p, horn) - 1.5f * s; }, Linear(peak + V{0, 10 * s}, peak + V{0, -24 * s}, scaled(accent, 0.6f), mix(accent, pal::kWhite, 0.5f)));
        }
        break;
    case Extra::Crown: {
        const std::array<V, 7> crown{peak + V{-22 * s, 8 * s},  peak + V{-26 * s, -18 * s}, peak + V{-12 * s, -4 * s},
                                     peak + V{0, -24 * s},       peak + V{12 * s, -4 * s},   peak + V{26 * s, -18 * s},
                                     peak + V{22 * s, 8 * s}};
        c.glow(all, [&](V p) { return sdPolygon(p, crown); }, accent, 5 * s, 0.4f);
        c.fill(all, [&](V p) { return sdPolygon(p, crown); }, Linear(peak + V{0, -24 * s}, peak + V{0, 8 * s}, hex(0xfff4c0), hex(0xd99a1e)));
        for (float x : {-26.0f, 0.0f, 26.0f}) {
            const V gem = peak + V{x * s, (x == 0 ? -24 : -18) * s};
            c.fill(all, [&](V p) { return sdCircle(p, gem, 3.5f * s); }, pal::kMagenta);
        }
        break;
    }
    case Extra::Fin:
        // a punk crest of five spikes, tallest in the middle
        for (int i = 0; i < 5; ++i) {
            // Five directions, 0.32 radians apart and centred on straight up. The spikes are 20,
            // 25, 30, 25 and 20 units long, and their bases lie on the Tall dome's ellipse shrunk
            // to 0.9, so they are rooted inside the outline.
            const float a = -kPi / 2 + (i - 2) * 0.32f;
            const float tall = 30 - std::fabs(static_cast<float>(i - 2)) * 5;
            const V base = d + V{34 * std::cos(a), 54 * std::sin(a)} * (0.9f * s);
            const V tip = base + polar(tall * s, a);
            const V side = polar(7 * s, a + kPi / 2);
            const std::array<V, 3> spike{base + side, tip, base - side};
            c.fill(all, [&](V p) { return sdPolygon(p, spike) - 1.2f * s; }, Linear(base, tip, accent, hex(0xfff06a)));
        }
        break;
    case Extra::Halo: {
        const V h = peak + V{0, -16 * s};
        auto ring = [&](V p) { return std::fabs(sdEllipse(p, h, {28 * s, 8 * s})) - 2.8f * s; };
        c.glow(all, ring, pal::kGold, 6 * s, 0.7f);
        c.fill(all, ring, hex(0xfff0a0));
        break;
    }
    case Extra::Visor: {
        // a tinted racing visor over the top of the glass, with a lit reflection line
        auto visor = [&](V p) { return opIntersect(domeSdf(k, L, p) + 2.5f * s, p.y - (d.y - 12 * s)); };
        c.fill(all, visor, Linear(d + V{0, -34 * s}, d + V{0, -12 * s}, withAlpha(hex(0x0a0f40), 0.92f), withAlpha(hex(0x2a2a90), 0.85f)));
        c.fill(all, [&](V p) { return opIntersect(visor(p), std::fabs(p.y - (d.y - 19 * s)) - 1.4f * s); }, withAlpha(pal::kCyan, 0.95f));
        // The slant comes from adding 0.45 of the height to x: the stripe's middle is 12.6 units
        // left of centre at the visor's lower edge and 4.5 left at 30 units up.
        c.fill(all, [&](V p) { return opIntersect(visor(p) + 2 * s, std::fabs(p.x + 0.45f * (p.y - d.y) - d.x + 18 * s) - 3 * s); }, withAlpha(pal::kWhite, 0.35f));
        for (float side : {-1.0f, 1.0f}) {
            const std::array<V, 3> wing{d + V{side * 40 * s, -4 * s}, d + V{side * 62 * s, -10 * s}, d + V{side * 48 * s, -20 * s}};
            c.fill(all, [&](V p) { return sdPolygon(p, wing) - 1.5f * s; }, Linear(d + V{0, -20 * s}, d, mix(trim, pal::kWhite, 0.3f), scaled(trim, 0.6f)));
        }
        break;
    }
    case Extra::Propeller: {
        const V hub = peak + V{0, -8 * s};
        c.fill(all, [&](V p) { return sdSegment(p, peak + V{0, 2 * s}, hub, 2.2f * s); }, trim);
        c.fill(all, [&](V p) { return sdEllipse(p, hub + V{-17 * s, -1 * s}, {17 * s, 4 * s}); }, accent);
        c.fill(all, [&](V p) { return sdEllipse(p, hub + V{17 * s, 1 * s}, {17 * s, 4 * s}); }, hex(0x3ef2ff));
        c.fill(all, [&](V p) { return sdCircle(p, hub, 4 * s); }, trim);
        break;
    }
    case Extra::Spikes:
        for (int i = 0; i < 7; ++i) {
            // The half step keeps the fan symmetric and off the horizontal: the angles run from
            // about -167 to -13 degrees, with the fourth spike straight up. The bases at 38 units
            // lie inside the 40-unit glass.
            const float a = -kPi + kPi * (i + 0.5f) / 7;
            const V base = d + polar(38 * s, a);
            const V tip = d + polar(56 * s, a);
            const V side = polar(6 * s, a + kPi / 2);
            const std::array<V, 3> spike{base + side, tip, base - side};
            c.fill(all, [&](V p) { return sdPolygon(p, spike); }, Linear(base, tip, trim, mix(accent, pal::kWhite, 0.5f)));
        }
        break;
    case Extra::Star: {
        const V at = peak + V{0, -14 * s};
        c.glow(all, [&](V p) { return sdStar(p, at, 14 * s, 6 * s, 5); }, accent, 6 * s, 0.6f);
        c.fill(all, [&](V p) { return sdStar(p, at, 14 * s, 6 * s, 5); }, Linear(at + V{0, -14 * s}, at + V{0, 12 * s}, hex(0xfff6c8), hex(0xf0a020)));
        break;
    }
    case Extra::Rings:
        for (float y : {-16.0f, -34.0f}) {
            auto band = [&](V p) { return opIntersect(domeSdf(k, L, p), std::fabs(p.y - (d.y + y * s)) - 2.5f * s); };
            c.fill(all, band, withAlpha(trim, 0.9f));
        }
        c.glow(all, [&](V p) { return sdCircle(p, peak + V{0, 3 * s}, 3 * s); }, accent, 4 * s, 0.9f);
        break;
    case Extra::Plume: {
        // a feather plume sweeping back from the crest
        for (int i = 0; i < 9; ++i) {
            const float t = i / 8.0f;
            const V at = peak + V{(-2 + 40 * t) * s, (-6 - 16 * std::sin(t * 2.6f)) * s};
            c.fill(all, [&](V p) { return sdEllipse(p, at, {(9 - 3 * t) * s, (6 - 2 * t) * s}); }, mix(accent, hex(0xffb0c0), t * 0.6f));
        }
        c.fill(all, [&](V p) { return sdBox(p, peak + V{0, 2 * s}, {5 * s, 5 * s}, 2 * s); }, trim);
        // A dark slot at 22 units, near the height of the pilot's eyes at 21. It stops 6 units
        // inside the glass edge.
        auto slit = [&](V p) { return opIntersect(domeSdf(k, L, p) + 6 * s, std::fabs(p.y - (d.y - 22 * s)) - 2.5f * s); };
        c.fill(all, slit, withAlpha(pal::kInk, 0.55f));
        break;
    }
    case Extra::Bubbles:
        for (auto [x, y, r] : std::array<std::array<float, 3>, 4>{{{-40, -38, 7}, {-52, -20, 4.5f}, {44, -42, 5.5f}, {54, -26, 3.5f}}}) {
            const V at = d + V{x * s, y * s};
            // r = r makes a real variable of the structured binding, because C++17 does not let a
            // lambda capture the binding itself.
            c.fill(all, [&, r = r](V p) { return sdCircle(p, at, r * s); }, withAlpha(glass, 0.3f));
            c.rim(all, [&, r = r](V p) { return sdCircle(p, at, r * s); }, 1.4f * s, withAlpha(pal::kWhite, 0.85f));
        }
        break;
    case Extra::Stripes: {
        auto stripe = [&](V p, float x) { return opIntersect(domeSdf(k, L, p) + 1 * s, std::fabs(p.x - d.x - x * s) - 3 * s); };
        c.fill(all, [&](V p) { return stripe(p, 0); }, withAlpha(trim, 0.85f));
        const std::array<V, 3> finL{d + V{-34 * s, -4 * s}, d + V{-50 * s, -2 * s}, d + V{-36 * s, -24 * s}};
        const std::array<V, 3> finR{d + V{34 * s, -4 * s}, d + V{50 * s, -2 * s}, d + V{36 * s, -24 * s}};
        c.fill(all, [&](V p) { return sdPolygon(p, finL) - 1.5f * s; }, accent);
        c.fill(all, [&](V p) { return sdPolygon(p, finR) - 1.5f * s; }, accent);
        break;
    }
    case Extra::Flower: {
        const V at = peak + V{12 * s, -6 * s};
        for (int i = 0; i < 5; ++i) {
            // The first petal points straight up and the others follow at 72 degrees. Neighbouring
            // centres are about 9.4 units apart against a radius of 6.5, so the petals overlap,
            // and the gold disc covers where they meet.
            const V petal = at + polar(8 * s, kTau * i / 5 - kPi / 2);
            c.fill(all, [&](V p) { return sdCircle(p, petal, 6.5f * s); }, mix(accent, pal::kWhite, 0.25f));
        }
        c.fill(all, [&](V p) { return sdCircle(p, at, 5 * s); }, pal::kGold);
        break;
    }
    case Extra::WizardHat: {
        // With a Round dome the tip is 92 units above the base, plus 2 of rounding, and the canvas
        // ends at 102, so the hat has little room to grow. The brim is painted after the cone to
        // cover its lower edge.
        const std::array<V, 3> hat{peak + V{-30 * s, 12 * s}, peak + V{8 * s, -52 * s}, peak + V{30 * s, 12 * s}};
        c.fill(all, [&](V p) { return sdPolygon(p, hat) - 2 * s; }, Linear(peak + V{0, -52 * s}, peak + V{0, 12 * s}, mix(accent, pal::kWhite, 0.2f), scaled(accent, 0.45f)));
        c.fill(all, [&](V p) { return sdBox(p, peak + V{0, 10 * s}, {36 * s, 4.5f * s}, 4 * s); }, scaled(accent, 0.4f));
        c.fill(all, [&](V p) { return sdBox(p, peak + V{0, 5 * s}, {26 * s, 3 * s}, 2 * s); }, trim);
        for (auto [x, y, r] : std::array<std::array<float, 3>, 3>{{{-4, -16, 5}, {8, -34, 3.5f}, {-12, 0, 3}}}) {
            const V at = peak + V{x * s, y * s};
            c.fill(all, [&, r = r](V p) { return sdStar(p, at, r * s, r * 0.45f * s, 5); }, trim);
        }
        break;
    }
    case Extra::Headphones:
        for (float side : {-1.0f, 1.0f}) {
            const V cup = d + V{side * 40 * s, -16 * s};
            c.fill(all, [&](V p) { return sdBox(p, cup, {8 * s, 14 * s}, 6 * s); }, trim);
            c.fill(all, [&](V p) { return sdBox(p, cup + V{side * 2 * s, 0}, {4 * s, 10 * s}, 3 * s); }, accent);
        }
        break;
    case Extra::FrogEyes:
        for (float side : {-1.0f, 1.0f}) {
            const V eye = d + V{side * 28 * s, top - d.y + 2 * s};
            c.fill(all, [&](V p) { return sdCircle(p, eye, 8 * s); }, pal::kWhite);
            c.fill(all, [&](V p) { return sdEllipse(p, eye + V{side * 1 * s, 1 * s}, {3 * s, 5 * s}); }, pal::kInk);
        }
        break;
    case Extra::Galaxy: {
        const V o = d + V{0, -26 * s};
        auto orbit = [&](V p) { return std::fabs(sdEllipse(p, o, {54 * s, 12 * s})) - 1.6f * s; };
        // Keeps the lower half of the orbit, so the ring passes in front of the dome and seems to
        // go on behind it. The moon's offset of 46 by 6 lies close to the same ellipse.
        c.fill(all, [&](V p) { return opIntersect(orbit(p), -(p.y - o.y)); }, withAlpha(trim, 0.9f));
        const V moon = o + V{46 * s, 6 * s};
        c.glow(all, [&](V p) { return sdCircle(p, moon, 5 * s); }, accent, 4 * s, 0.7f);
        c.fill(all, [&](V p) { return sdCircle(p, moon, 5 * s); }, Radial(moon + V{-2 * s, -2 * s}, 7 * s, pal::kWhite, accent));
        break;
    }
    // Painted in full by extraBehind. They are named here, in place of a default, so the compiler
    // can warn when a new Extra has no case.
    case Extra::CatEars:
    case Extra::BunnyEars: break;
    }
}

eng::Bitmap flame(int w, int h) {
    Canvas c(w, h);
    const float cx = w * 0.5f, top = h * 0.06f, length = h * 0.9f;
    // Builds the outline for a given share of full size: t runs from 0 at the nozzle to 1 at the
    // tip, and above the nozzle a circle rounds the end. The inner lambda copies its captures
    // because scale is gone once the outer one returns.
    auto shape = [&](float scale) {
        return [=](V p) {
            const float t = (p.y - top) / (length * scale);
            if (t < 0) return len(V{p.x - cx, p.y - top}) - w * 0.3f * scale;
            // Past the tip 1 - t is negative, and pow of a negative number to 0.8 is not a number,
            // hence the clamp to 0.
            const float half = w * 0.3f * scale * std::pow(std::max(0.0f, 1 - t), 0.8f) * (1 + 0.25f * std::sin(t * 3.0f));
            return std::max(std::fabs(p.x - cx) - half, (t - 1) * length * scale);
        };
    };
    c.glow(c.whole(), shape(0.9f), pal::kBlue, w * 0.07f, 0.5f, Blend::Add, false);
    c.fill(c.whole(), shape(1.0f), withAlpha(pal::kViolet, 0.5f), Blend::Over, 8);
    c.fill(c.whole(), shape(0.75f), withAlpha(pal::kCyan, 0.85f), Blend::Over, 5);
    c.fill(c.whole(), shape(0.45f), hex(0xeaffff), Blend::Over, 3);
    return c.toBitmap();
}

eng::Bitmap smoke(int w, int h) {
    Canvas c(w, h);
    const V m{w * 0.5f, h * 0.5f};
    const float r = w * 0.5f;
    // Given as shares of the half width. No puff reaches further than about 0.6 r from the middle,
    // which leaves room for the blending, the noise and the soft edge before the sprite ends.
    const std::array<V, 5> puffs{m + V{-0.22f * r, 0.1f * r}, m + V{0.2f * r, 0.12f * r}, m + V{0, -0.2f * r},
                                 m + V{-0.05f * r, 0.3f * r}, m + V{0.3f * r, -0.15f * r}};
    const std::array<float, 5> radii{0.36f, 0.34f, 0.38f, 0.28f, 0.26f};
    auto cloud = [&](V p) {
        float d = 1e9f;
        for (std::size_t i = 0; i < puffs.size(); ++i) d = opSmoothUnion(d, sdCircle(p, puffs[i], radii[i] * r), 0.2f * r);
        return d + (fbm(p.x / (0.25f * r), p.y / (0.25f * r), 11, 3) - 0.5f) * 0.25f * r;
    };
    c.fill(c.whole(), cloud, [&](V p) {
        // Light from above: 0.5 at the middle, rising to 1 at the top edge and falling to 0 at the
        // bottom.
        const float shade = clamp01(0.5f + (m.y - p.y) / r * 0.5f);
        return withAlpha(mix(hex(0x4a4670), hex(0xc8c6e8), shade), 0.8f);
    }, Blend::Over, 0.22f * r);
    return c.toBitmap();
}

eng::Bitmap shieldRing(int w, int h) {
    Canvas c(w, h);
    const V m{w * 0.5f, h * 0.5f};
    const float r = w * 0.40f;
    c.fill(c.whole(), [&](V p) { return sdCircle(p, m, r); }, Radial(m, r, {{0.0f, withAlpha(pal::kCyan, 0.0f)}, {0.7f, withAlpha(pal::kCyan, 0.06f)}, {1.0f, withAlpha(pal::kCyan, 0.35f)}}));
    // a faint honeycomb in the bubble
    c.paint(c.whole(), [&](V p) {
        const V q = (p - m) / (w * 0.07f);
        const float hexDist = std::fabs(std::sin(q.x * 1.7f) * std::sin(q.y * 2.0f + q.x));
        const float inside = clamp01((r - len(p - m)) / 6);
        // The last factor is 0 at the middle and 1 at the rim, so the pattern does not veil the
        // craft; inside fades it out over the last 6 pixels.
        return withAlpha(pal::kCyan, inside * 0.12f * smooth(0.9f, 1.0f, 1 - hexDist) * (len(p - m) / r));
    }, Blend::Add);
    neonOutline(c, c.whole(), [&](V p) { return sdCircle(p, m, r); }, w * 0.02f, pal::kCyan, w * 0.018f, 0.8f);
    c.fill(c.whole(), [&](V p) { return sdArc(p, m, r - w * 0.05f, -2.6f, -1.7f, w * 0.02f); }, withAlpha(pal::kWhite, 0.7f));
    return c.toBitmap();
}

eng::Bitmap magnetField(int w, int h) {
    Canvas c(w, h);
    const V m{w * 0.5f, h * 0.5f};
    const float r = w * 0.45f;
    c.fill(c.whole(), [&](V p) { return sdCircle(p, m, r); }, Radial(m, r, {{0.0f, withAlpha(pal::kViolet, 0.0f)}, {0.75f, withAlpha(pal::kViolet, 0.05f)}, {1.0f, withAlpha(pal::kViolet, 0.22f)}}));
    for (float k : {0.55f, 0.75f}) {
        auto ring = [&](V p) {
            const V q = p - m;
            const float a = std::atan2(q.y, q.x);
            // Adding 100 puts half of the directions far outside the ring, so nothing is painted
            // there: 24 dashes with 24 gaps.
            const float dash = std::sin(a * 24) > 0 ? 0.0f : 100.0f;
            return std::fabs(len(q) - r * k) - w * 0.004f + dash;
        };
        c.fill(c.whole(), ring, withAlpha(pal::kPink, 0.35f));
    }
    neonOutline(c, c.whole(), [&](V p) { return sdCircle(p, m, r); }, w * 0.008f, pal::kViolet, w * 0.008f, 0.5f);
    return c.toBitmap();
}

eng::Bitmap superAura(int w, int h) {
    Canvas c(w, h);
    const V m{w * 0.5f, h * 0.5f};
    const float r = w * 0.5f;
    c.paint(c.whole(), [&](V p) {
        const V q = p - m;
        const float d = len(q) / r;
        const float a = std::atan2(q.y, q.x);
        // Both multiples of the angle are whole numbers, so the rays join without a seam where
        // atan2 jumps from pi to -pi. The result stays between 0 and 1.
        const float rays = 0.5f + 0.5f * std::sin(a * 12) * std::sin(a * 5 + 1.3f);
        const float body = std::exp(-d * d * 6) * 0.75f + rays * std::exp(-d * 3.2f) * 0.45f;
        // Full strength up to d = 0.875, then down to 0 at the sprite's edge, so the square border
        // does not show.
        const float edge = clamp01((1 - d) * 8);
        return withAlpha(mix(pal::kGold, pal::kMagenta, clamp01(d * 1.3f)), clamp01(body) * edge);
    }, Blend::Add);
    return c.toBitmap();
}

eng::Bitmap sparkle(int w, int h) {
    Canvas c(w, h);
    twinkle(c, {w * 0.5f, h * 0.5f}, w * 0.48f, pal::kCyan);
    return c.toBitmap();
}

}  // namespace

std::string_view skinName(int skinIndex) {
    ENG_CHECK(skinIndex >= 0 && skinIndex < kSkinCount, "art: no helmet skin of that number");
    return kSkins[static_cast<std::size_t>(skinIndex)].name;
}

// skinIndex must be in range already, as saucerSprite makes it, since it is not checked here.
// Painting runs from back to front: the glass has to tint the pilot, and the hull has to hide the
// dome's base, so the calls below must keep their order.
eng::Bitmap drawSaucer(int skinIndex, int w, int h) {
    const Skin& k = kSkins[static_cast<std::size_t>(skinIndex)];
    // The scale depends on the width alone: 192 / 202 gives about 0.95. The disc, 88 units to
    // either side, then takes about 84 of the 96 pixels from the middle and leaves 12 for the
    // glow.
    const float s = static_cast<float>(w) / kDesignW;
    Layout L{s, {w * 0.5f, 116 * s}, {w * 0.5f, 102 * s}};
    Canvas c(w, h);
    extraBehind(c, k, L);
    // A dark backing inside the glass; it dims what extraBehind painted there and sets off the
    // pilot.
    c.fill(c.whole(), [&](V p) { return domeSdf(k, L, p); }, withAlpha(pal::kInk, 0.6f));
    pilot(c, k, L);
    glassDome(c, k, L);
    hull(c, k, L);
    extraFront(c, k, L);
    (void)h;
    return c.toBitmap();
}

// generate() sends ids up to Sparkle here. A new craft id placed before Sparkle needs a case, or
// it ends at the failure below when it is painted.
eng::Bitmap drawCraftPart(ArtId id, int w, int h) {
    switch (id) {
    case ArtId::ThrustFlame: return flame(w, h);
    case ArtId::Smoke: return smoke(w, h);
    case ArtId::ShieldRing: return shieldRing(w, h);
    case ArtId::MagnetField: return magnetField(w, h);
    case ArtId::SuperAura: return superAura(w, h);
    case ArtId::Sparkle: return sparkle(w, h);
    default: break;
    }
    eng::fail("art: not a craft part");
}

}  // namespace content::art
