/*
 * Rasterises shapes given as distance functions into a float canvas and supplies the colour
 * fields, noise and random numbers that feed it. The header's fill, glow, rim and paint templates
 * walk pixels through forEach, turn a distance or field into coverage, and hand a straight colour
 * to put, which premultiplies it and blends it into m_px. Bitmaps drawn with image are blended
 * there directly. Nothing is rounded to 8 bits until toBitmap, so draw calls build on each other
 * in call order.
 */
#include "content/canvas.hpp"

#include <array>

#include "platform/engine/check.hpp"

namespace content::gfx {

Col hex(std::uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

Col mix(Col a, Col b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

Col withAlpha(Col c, float alpha) { return {c.r, c.g, c.b, alpha}; }

Col scaled(Col c, float k) { return {clamp01(c.r * k), clamp01(c.g * k), clamp01(c.b * k), c.a}; }

float sdCircle(V p, V c, float r) { return len(p - c) - r; }

float sdEllipse(V p, V c, V r) {
    const V q = p - c;
    // k0 is 1 on the outline, and dividing by k1 turns the excess into pixels. With radii (5, 3)
    // and q = (10, 0), k0 is 2 and k1 is 0.4, giving 2 * 1 / 0.4 = 5.
    const float k0 = len(q / r);
    const float k1 = len(q / (r * r));
    // At the centre k1 vanishes, so the distance to the nearest edge, the smaller radius, is
    // returned instead of dividing by zero.
    if (k1 < 1e-6f) return -std::min(r.x, r.y);
    return k0 * (k0 - 1) / k1;
}

float sdBox(V p, V c, V half, float radius) {
    // A corner radius beyond the smaller half side would push the box's outline inward, so it is
    // capped there.
    radius = std::min({radius, half.x, half.y});
    const V q = vabs(p - c) - half + V{radius, radius};
    return len(vmax(q, 0)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float sdSegment(V p, V a, V b, float radius) {
    const V pa = p - a, ba = b - a;
    const float bb = dot(ba, ba);
    // A zero-length segment keeps h at 0 and becomes a circle around a.
    const float h = bb > 0 ? clamp01(dot(pa, ba) / bb) : 0;
    return len(pa - ba * h) - radius;
}

// Keeps the smallest squared distance to an edge in d and takes one root at the end; s flips at
// each edge crossed by a horizontal ray from p, so an odd number of crossings leaves it negative,
// meaning inside.
float sdPolygon(V p, std::span<const V> v) {
    ENG_CHECK(v.size() >= 3, "canvas: a polygon needs three corners");
    float d = dot(p - v[0], p - v[0]);
    float s = 1;
    // j trails i and starts at the last corner, which closes the outline.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const V e = v[j] - v[i];
        const V w = p - v[i];
        const float ee = dot(e, e);
        const V b = w - e * (ee > 0 ? clamp01(dot(w, e) / ee) : 0);
        d = std::min(d, dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        // Pairing >= with < counts a corner lying exactly at p.y for one of its two edges, not
        // both, so the sign does not flip twice.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float sdStar(V p, V c, float outer, float inner, int points, float turn) {
    ENG_CHECK(points >= 3 && points <= 16, "canvas: a star has 3 to 16 points");
    std::array<V, 32> v{};
    const int n = points * 2;
    for (int i = 0; i < n; ++i) {
        // Corners alternate between outer and inner radius in steps of half a point: five points
        // give ten corners 36 degrees apart, the first towards negative y when turn is 0.
        const float a = turn - kPi / 2 + kPi * i / points;
        v[static_cast<std::size_t>(i)] = c + polar(i % 2 == 0 ? outer : inner, a);
    }
    return sdPolygon(p, std::span<const V>(v.data(), static_cast<std::size_t>(n)));
}

float sdRing(V p, V c, float r, float thickness) { return std::fabs(len(p - c) - r) - thickness * 0.5f; }

float sdArc(V p, V c, float r, float from, float to, float thickness) {
    const V q = p - c;
    // atan2 yields -pi to pi, so whole turns are added or removed until a lies in from to from +
    // kTau. With from 3 and to 4, an angle of -2.5 becomes about 3.78 and counts as on the arc.
    float a = std::atan2(q.y, q.x);
    while (a < from) a += kTau;
    while (a > from + kTau) a -= kTau;
    if (a <= to) return std::fabs(len(q) - r) - thickness * 0.5f;
    // Beyond the sweep the nearer end point decides, which gives the arc round caps.
    const float d1 = len(q - polar(r, from));
    const float d2 = len(q - polar(r, to));
    return std::min(d1, d2) - thickness * 0.5f;
}

float opSmoothUnion(float a, float b, float k) {
    // For positive k, distances at least k apart give the plain minimum; equal ones give h = 0.5
    // and a result k / 4 lower, which fills the joint.
    const float h = clamp01(0.5f + 0.5f * (b - a) / k);
    return lerp(b, a, h) - k * h * (1 - h);
}

Box Box::of(std::span<const V> points) {
    // Starts inverted so the first point sets all four sides; an empty span returns it inverted,
    // which covers no pixels.
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (V p : points) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

Canvas::Canvas(int width, int height, bool wrapX, bool wrapY)
    : m_w(width), m_h(height), m_wrapX(wrapX), m_wrapY(wrapY),
      m_px(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0.0f) {
    ENG_CHECK(width > 0 && height > 0, "canvas: a canvas needs a size");
}

void Canvas::put(int x, int y, Col c, float cover, Blend blend) {
    float* d = &m_px[index(x, y)];
    const float sa = clamp01(c.a * cover);
    switch (blend) {
    case Blend::Over:
        d[0] = c.r * sa + d[0] * (1 - sa);
        d[1] = c.g * sa + d[1] * (1 - sa);
        d[2] = c.b * sa + d[2] * (1 - sa);
        d[3] = sa + d[3] * (1 - sa);
        break;
    case Blend::Add:
        // Colour may grow past alpha, or past 1, and stays that way until toBitmap clamps it.
        d[0] += c.r * sa;
        d[1] += c.g * sa;
        d[2] += c.b * sa;
        d[3] = sa + d[3] * (1 - sa);
        break;
    case Blend::Atop: {
        // Scaling by the existing alpha keeps the colour premultiplied for an unchanged d[3].
        const float k = sa * d[3];
        d[0] = c.r * k + d[0] * (1 - sa);
        d[1] = c.g * k + d[1] * (1 - sa);
        d[2] = c.b * k + d[2] * (1 - sa);
        break;
    }
    case Blend::Erase:
        // All four channels shrink together, so the straight colour of what remains is unchanged.
        for (int i = 0; i < 4; ++i) d[i] *= 1 - sa;
        break;
    }
}

Col Canvas::colourAt(int x, int y) const {
    // The second modulo handles negatives: -1 on a width of 8 gives -1, then 7.
    auto onto = [](int v, int size, bool wrap) { return wrap ? ((v % size) + size) % size : std::clamp(v, 0, size - 1); };
    const float* s = &m_px[index(onto(x, m_w, m_wrapX), onto(y, m_h, m_wrapY))];
    if (s[3] <= 0) return {0, 0, 0, 0};
    return {s[0] / s[3], s[1] / s[3], s[2] / s[3], s[3]};
}

eng::Bitmap Canvas::toBitmap() const {
    eng::Bitmap out;
    out.width = m_w;
    out.height = m_h;
    out.pixels.resize(static_cast<std::size_t>(m_w) * static_cast<std::size_t>(m_h));
    for (std::size_t i = 0; i < out.pixels.size(); ++i) {
        const float* s = &m_px[i * 4];
        const float a = clamp01(s[3]);
        // Such an alpha would round to 0 anyway, and skipping it avoids dividing by zero below.
        if (a <= 1.0f / 512) {
            out.pixels[i] = 0;
            continue;
        }
        auto channel = [&](float v) { return static_cast<std::uint32_t>(std::lround(clamp01(v / a) * 255)); };
        const auto alpha = static_cast<std::uint32_t>(std::lround(a * 255));
        out.pixels[i] = channel(s[0]) << 24 | channel(s[1]) << 16 | channel(s[2]) << 8 | alpha;
    }
    return out;
}

void Canvas::image(const eng::Bitmap& b, V centre, float scale) {
    if (b.width == 0 || b.height == 0 || scale <= 0) return;
    const V half{b.width * scale * 0.5f, b.height * scale * 0.5f};
    // Texels are premultiplied before interpolation so the colour of transparent ones does not
    // bleed into edges.
    auto texel = [&](int x, int y) {
        x = std::clamp(x, 0, b.width - 1);
        y = std::clamp(y, 0, b.height - 1);
        const std::uint32_t px = b.at(x, y);
        const float a = (px & 0xFF) / 255.0f;
        return std::array<float, 4>{((px >> 24) & 0xFF) / 255.0f * a, ((px >> 16) & 0xFF) / 255.0f * a,
                                    ((px >> 8) & 0xFF) / 255.0f * a, a};
    };
    forEach(Box::around(centre, half.x, half.y), [&](int x, int y, V p) {
        // Subtracting 0.5 puts whole numbers on texel centres: at scale 2, a point 1 pixel from
        // the left edge gives u = 0.
        const float u = (p.x - centre.x + half.x) / scale - 0.5f, v = (p.y - centre.y + half.y) / scale - 0.5f;
        const int i = static_cast<int>(std::floor(u)), j = static_cast<int>(std::floor(v));
        const float tx = u - i, ty = v - j;
        const auto a = texel(i, j), bb = texel(i + 1, j), cc = texel(i, j + 1), dd = texel(i + 1, j + 1);
        float s[4];
        for (int k = 0; k < 4; ++k) s[k] = lerp(lerp(a[k], bb[k], tx), lerp(cc[k], dd[k], tx), ty);
        if (s[3] <= 0) return;
        // The sample is already premultiplied, so it is blended here; put would multiply by alpha
        // again.
        float* d = &m_px[index(x, y)];
        for (int k = 0; k < 4; ++k) d[k] = s[k] + d[k] * (1 - s[3]);
    });
}

// Stops must be in ascending order. Two at the same position make a hard step, and t outside the
// range takes the end colour.
Col sampleStops(const std::vector<std::pair<float, Col>>& stops, float t) {
    ENG_CHECK(!stops.empty(), "canvas: a gradient needs at least one stop");
    if (t <= stops.front().first) return stops.front().second;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].first) {
            const float span = stops[i].first - stops[i - 1].first;
            return mix(stops[i - 1].second, stops[i].second, span > 0 ? (t - stops[i - 1].first) / span : 1);
        }
    }
    return stops.back().second;
}

Col Linear::operator()(V p) const {
    const V d = to - from;
    const float dd = dot(d, d);
    return sampleStops(stops, dd > 0 ? dot(p - from, d) / dd : 0);
}

Col Radial::operator()(V p) const { return sampleStops(stops, len(p - centre) / radius); }

namespace {
std::uint32_t mixBits(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}
int wrapCell(int i, int period) {
    // A period of 0 or less leaves the lattice unbounded.
    if (period <= 0) return i;
    const int m = i % period;
    return m < 0 ? m + period : m;
}
// Slope and curvature are zero at 0 and 1, so neighbouring noise cells join without creases.
float quintic(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
}  // namespace

float hash01(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    const std::uint32_t h = mixBits(x * 0x8DA6B343u ^ mixBits(y * 0xD8163841u ^ mixBits(seed + 0x9E3779B9u)));
    // 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

float valueNoise(float x, float y, std::uint32_t seed, int periodX, int periodY) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = quintic(x - fx), ty = quintic(y - fy);
    auto at = [&](int cx, int cy) {
        return hash01(static_cast<std::uint32_t>(wrapCell(cx, periodX)), static_cast<std::uint32_t>(wrapCell(cy, periodY)),
                      seed);
    };
    const float a = lerp(at(ix, iy), at(ix + 1, iy), tx);
    const float b = lerp(at(ix, iy + 1), at(ix + 1, iy + 1), tx);
    return lerp(a, b, ty);
}

float fbm(float x, float y, std::uint32_t seed, int octaves, int periodX, int periodY) {
    float sum = 0, norm = 0, amp = 1, freq = 1;
    for (int o = 0; o < octaves; ++o) {
        const int k = 1 << o;
        // The period doubles with the frequency, so every octave repeats over the same distance as
        // the first.
        sum += amp * valueNoise(x * freq, y * freq, seed + static_cast<std::uint32_t>(o) * 1013u, periodX * k, periodY * k);
        norm += amp;
        amp *= 0.5f;
        freq *= 2;
    }
    // Dividing by the summed amplitudes, 1.75 for three octaves, keeps the range of a single
    // octave; octaves must be at least 1.
    return sum / norm;
}

std::uint64_t Rng::next() {
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Rng::uniform() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }

int Rng::below(int n) {
    ENG_CHECK(n > 0, "canvas: Rng::below needs a range above 0");
    // The shift leaves 31 bits, so the remainder is never negative and fits an int.
    return static_cast<int>((next() >> 33) % static_cast<std::uint64_t>(n));
}

}  // namespace content::gfx
