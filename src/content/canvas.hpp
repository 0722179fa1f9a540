#pragma once
// A tiny raster for the generated art: shapes are signed-distance functions in pixel units
// (negative inside), filled with anti-aliased edges, soft glows and colour fields. The canvas
// keeps premultiplied float RGBA and hands out the engine's straight 8-bit bitmap at the end.
// A canvas that wraps horizontally draws a shape crossing its left or right edge on both sides,
// so a background made on it repeats without a seam.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "platform/engine/sprite.hpp"

namespace content::gfx {

constexpr float kPi = 3.14159265358979f;
constexpr float kTau = 2 * kPi;

struct V {
    float x = 0;
    float y = 0;
    friend V operator+(V a, V b) { return {a.x + b.x, a.y + b.y}; }
    friend V operator-(V a, V b) { return {a.x - b.x, a.y - b.y}; }
    friend V operator-(V a) { return {-a.x, -a.y}; }
    friend V operator*(V a, float s) { return {a.x * s, a.y * s}; }
    friend V operator*(float s, V a) { return {a.x * s, a.y * s}; }
    friend V operator*(V a, V b) { return {a.x * b.x, a.y * b.y}; }
    friend V operator/(V a, V b) { return {a.x / b.x, a.y / b.y}; }
    friend V operator/(V a, float s) { return {a.x / s, a.y / s}; }
};
inline float dot(V a, V b) { return a.x * b.x + a.y * b.y; }
inline float cross(V a, V b) { return a.x * b.y - a.y * b.x; }
inline float len(V a) { return std::sqrt(a.x * a.x + a.y * a.y); }
inline V vabs(V a) { return {std::fabs(a.x), std::fabs(a.y)}; }
inline V vmax(V a, float m) { return {std::max(a.x, m), std::max(a.y, m)}; }
inline V rot(V a, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {a.x * c - a.y * s, a.x * s + a.y * c};
}
inline V polar(float radius, float radians) { return {radius * std::cos(radians), radius * std::sin(radians)}; }
inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float smooth(float e0, float e1, float v) {
    const float t = clamp01((v - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// A straight (not premultiplied) colour, channels 0…1.
struct Col {
    float r = 0, g = 0, b = 0, a = 1;
};
Col hex(std::uint32_t rgb, float alpha = 1);
Col mix(Col a, Col b, float t);
Col withAlpha(Col c, float alpha);
Col scaled(Col c, float brightness);  // rgb times brightness, clamped

// Signed distances in pixels; negative inside.
float sdCircle(V p, V c, float r);
float sdEllipse(V p, V c, V radii);  // a close approximation, exact on the axes
float sdBox(V p, V c, V half, float cornerRadius = 0);
float sdSegment(V p, V a, V b, float radius);  // a capsule
float sdPolygon(V p, std::span<const V> points);
float sdStar(V p, V c, float outer, float inner, int points, float turn = 0);
float sdRing(V p, V c, float r, float thickness);
float sdArc(V p, V c, float r, float from, float to, float thickness);  // angles in radians, from < to
inline float opUnion(float a, float b) { return std::min(a, b); }
inline float opSubtract(float a, float b) { return std::max(a, -b); }  // a without b
inline float opIntersect(float a, float b) { return std::max(a, b); }
float opSmoothUnion(float a, float b, float k);

// A bounding box in pixels.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    static Box around(V c, float rx, float ry) { return {c.x - rx, c.y - ry, c.x + rx, c.y + ry}; }
    static Box around(V c, float r) { return around(c, r, r); }
    Box grown(float m) const { return {x0 - m, y0 - m, x1 + m, y1 + m}; }
    static Box of(std::span<const V> points);
};

enum class Blend {
    Over,   // paint over what is there
    Add,    // brighten: colour adds, alpha accumulates as Over
    Atop,   // paint only where something is already, keeping its alpha
    Erase,  // cut out: reduces the alpha below
};

class Canvas {
public:
    Canvas(int width, int height, bool wrapX = false, bool wrapY = false);

    int width() const { return m_w; }
    int height() const { return m_h; }

    // Fills the shape with the colour field `shade(p)`; the edge is anti-aliased over `feather` pixels.
    template <class Sdf, class Shade>
    void fill(Box bounds, Sdf&& sdf, Shade&& shade, Blend blend = Blend::Over, float feather = 1) {
        const float inv = 1.0f / std::max(feather, 1e-3f);
        const float margin = feather * 0.5f + 1;
        forEach(bounds.grown(margin), [&](int x, int y, V p) {
            const float cover = clamp01(0.5f - sdf(p) * inv);
            if (cover <= 0) return;
            put(x, y, shade(p), cover, blend);
        });
    }
    template <class Sdf>
    void fill(Box bounds, Sdf&& sdf, Col c, Blend blend = Blend::Over, float feather = 1) {
        fill(bounds, sdf, [c](V) { return c; }, blend, feather);
    }

    // A soft halo that falls off outside the shape: strength × exp(−distance / radius).
    // Inside the shape it holds at `strength` unless `inside` is false.
    template <class Sdf>
    void glow(Box bounds, Sdf&& sdf, Col c, float radius, float strength = 1, Blend blend = Blend::Add,
              bool inside = true) {
        const float reach = radius * 5.5f;
        forEach(bounds.grown(reach), [&](int x, int y, V p) {
            const float d = sdf(p);
            if (d > reach) return;
            if (d < 0 && !inside) return;
            const float a = strength * std::exp(-std::max(d, 0.0f) / radius);
            if (a < 1e-3f) return;
            put(x, y, c, a, blend);
        });
    }

    // A band along the shape's edge, `width` pixels wide inside it (a rim light or an outline).
    template <class Sdf, class Shade>
    void rim(Box bounds, Sdf&& sdf, float width, Shade&& shade, Blend blend = Blend::Over) {
        fill(bounds, [&](V p) { const float d = sdf(p); return std::fabs(d + width * 0.5f) - width * 0.5f; },
             shade, blend);
    }
    template <class Sdf>
    void rim(Box bounds, Sdf&& sdf, float width, Col c, Blend blend = Blend::Over) {
        rim(bounds, sdf, width, [c](V) { return c; }, blend);
    }

    // Writes a colour field with a per-pixel coverage (0…1) wherever `field` says.
    template <class Field>
    void paint(Box bounds, Field&& field, Blend blend = Blend::Over) {
        forEach(bounds, [&](int x, int y, V p) {
            const Col c = field(p);
            if (c.a <= 0) return;
            put(x, y, {c.r, c.g, c.b, 1}, c.a, blend);
        });
    }
    // Draws a bitmap centred at `centre`, scaled, sampled bilinearly, over what is there.
    void image(const eng::Bitmap& b, V centre, float scale);

    Box whole() const { return {0, 0, static_cast<float>(m_w), static_cast<float>(m_h)}; }

    // The straight-alpha 0xRRGGBBAA bitmap of the engine.
    eng::Bitmap toBitmap() const;
    float alphaAt(int x, int y) const { return m_px[index(x, y) + 3]; }
    // The straight colour painted so far at a pixel, to tint a shape by what lies behind it; a
    // point off the canvas wraps on a wrapping axis and is clamped on the other.
    Col colourAt(int x, int y) const;

private:
    std::size_t index(int x, int y) const { return (static_cast<std::size_t>(y) * m_w + x) * 4; }
    void put(int x, int y, Col c, float cover, Blend blend);

    // Visits each pixel of the box (clipped, or wrapped on a wrapping axis) with the point at which
    // the shape is sampled: the pixel centre shifted back by the wrap offset. On a wrapping axis
    // every copy of the shape that reaches the canvas is drawn, so the picture is periodic.
    static void shifts(bool wrap, float lo, float hi, int size, int& first, int& last) {
        first = last = 0;
        if (!wrap) return;
        first = static_cast<int>(std::floor(-hi / size)) + 1;
        last = static_cast<int>(std::ceil((size - lo) / size)) - 1;
    }
    template <class Fn>
    void forEach(Box b, Fn&& fn) {
        int fx, lx, fy, ly;
        shifts(m_wrapX, b.x0, b.x1, m_w, fx, lx);
        shifts(m_wrapY, b.y0, b.y1, m_h, fy, ly);
        for (int oy = fy; oy <= ly; ++oy) {
            for (int ox = fx; ox <= lx; ++ox) {
                const float dx = static_cast<float>(ox * m_w);
                const float dy = static_cast<float>(oy * m_h);
                const int x0 = std::max(0, static_cast<int>(std::floor(b.x0 + dx)));
                const int x1 = std::min(m_w, static_cast<int>(std::ceil(b.x1 + dx)));
                const int y0 = std::max(0, static_cast<int>(std::floor(b.y0 + dy)));
                const int y1 = std::min(m_h, static_cast<int>(std::ceil(b.y1 + dy)));
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x) fn(x, y, V{x + 0.5f - dx, y + 0.5f - dy});
            }
        }
    }

    int m_w;
    int m_h;
    bool m_wrapX;
    bool m_wrapY;
    std::vector<float> m_px;  // premultiplied RGBA
};

// Colour fields for Canvas::fill.
struct Linear {
    V from, to;
    std::vector<std::pair<float, Col>> stops;
    Linear(V a, V b, std::initializer_list<std::pair<float, Col>> s) : from(a), to(b), stops(s) {}
    Linear(V a, V b, Col c0, Col c1) : from(a), to(b), stops{{0.0f, c0}, {1.0f, c1}} {}
    Col operator()(V p) const;
};
struct Radial {
    V centre;
    float radius;
    std::vector<std::pair<float, Col>> stops;
    Radial(V c, float r, std::initializer_list<std::pair<float, Col>> s) : centre(c), radius(r), stops(s) {}
    Radial(V c, float r, Col c0, Col c1) : centre(c), radius(r), stops{{0.0f, c0}, {1.0f, c1}} {}
    Col operator()(V p) const;
};
Col sampleStops(const std::vector<std::pair<float, Col>>& stops, float t);

// Deterministic noise. Lattice noise repeats every `period` lattice cells when period > 0, so a
// field built from it at a whole number of cells per texture width tiles without a seam.
float hash01(std::uint32_t x, std::uint32_t y, std::uint32_t seed);
float valueNoise(float x, float y, std::uint32_t seed, int periodX = 0, int periodY = 0);
float fbm(float x, float y, std::uint32_t seed, int octaves, int periodX = 0, int periodY = 0);

// A small seeded generator for placing things; its ranges are our own mapping of its raw output.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    std::uint64_t next();
    float uniform();                        // 0…1
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }
    int below(int n);                       // 0…n−1

private:
    std::uint64_t m_state;
};

}  // namespace content::gfx
