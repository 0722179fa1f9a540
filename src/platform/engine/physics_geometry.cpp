/*
 * Turns point sets into polygons the simulation can hold, along two separate routes that share
 * only the sign of the cross product. One welds and wraps a small set into its hull. The other
 * cleans an outline, rejects one that meets itself, makes it counter-clockwise, and then fans it
 * if convex or clips ears if not. Later steps rely on the earlier ones: the convexity and ear
 * tests read a left turn as a positive cross product, which holds only after the winding is
 * settled.
 */
#include "platform/engine/physics_geometry.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng::geometry2d {

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// The modulo closes the outline from last point to first. The unit square (0,0), (1,0), (1,1),
// (0,1) sums 0 + 1 + 1 + 0 = 2.
float twiceSignedArea(const std::vector<Vec2>& outline) {
    float sum = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) sum += cross(outline[i], outline[(i + 1) % outline.size()]);
    return sum;
}

int convexHull(const Vec2* points, int count, Vec2* out) {
    // Weld near points first, so the hull below and the simulation's own agree on what is a corner.
    std::array<Vec2, kMaxPolygonPoints> pts{};
    int n = 0;
    for (int i = 0; i < count && n < kMaxPolygonPoints; ++i) {
        bool near = false;
        for (int j = 0; j < n && !near; ++j) near = (points[i] - pts[j]).length() < kWeldDistance;
        if (!near) pts[n++] = points[i];
    }
    if (n < 3) return 0;
    std::sort(pts.begin(), pts.begin() + n, [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    // Monotone chain; strict turns only, so collinear points fall out.
    std::array<Vec2, 2 * kMaxPolygonPoints> hull{};
    int k = 0;
    for (int i = 0; i < n; ++i) {
        while (k >= 2 && cross(hull[k - 1] - hull[k - 2], pts[i] - hull[k - 2]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The lower chain already ends at the rightmost point, so the way back starts at n - 2.
    // Keeping k at or above lower stops the popping from eating into the finished lower chain.
    for (int i = n - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && cross(hull[k - 1] - hull[k - 2], pts[i] - hull[k - 2]) <= 0) --k;
        hull[k++] = pts[i];
    }
    const int size = k - 1;  // the last point repeats the first
    if (size < 3) return 0;
    float area2 = 0;
    for (int i = 0; i < size; ++i) area2 += cross(hull[i], hull[(i + 1) % size]);
    if (area2 * 0.5f < kMinArea) return 0;
    // Written only on success: when 0 is returned, out is left untouched.
    std::copy(hull.begin(), hull.begin() + size, out);
    return size;
}

namespace {

// Orientation of c against the line a->b: 1 left, -1 right, 0 on it.
int side(Vec2 a, Vec2 b, Vec2 c) {
    const float v = cross(b - a, c - a);
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// A bounding-box test, so it means "on the segment" only for a p already known to lie on the line
// through a and b.
bool onSegment(Vec2 a, Vec2 b, Vec2 p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
}

bool segmentsMeet(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const int s1 = side(a, b, c), s2 = side(a, b, d), s3 = side(c, d, a), s4 = side(c, d, b);
    if (s1 != s2 && s3 != s4) return true;
    return (s1 == 0 && onSegment(a, b, c)) || (s2 == 0 && onSegment(a, b, d)) || (s3 == 0 && onSegment(c, d, a)) ||
           (s4 == 0 && onSegment(c, d, b));
}

bool crossesItself(const std::vector<Vec2>& p) {
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            const bool adjacent = j == i + 1 || (i == 0 && j == n - 1);
            // Neighbouring edges share a corner and would always count as meeting. Any other
            // touch, even at a single point, counts as a crossing.
            if (adjacent) continue;
            if (segmentsMeet(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    return false;
}

bool isConvex(const std::vector<Vec2>& p) {  // p runs counter-clockwise
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i)
        if (cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]) < 0) return false;
    return true;
}

bool insideOrOn(Vec2 a, Vec2 b, Vec2 c, Vec2 p) {  // triangle a, b, c counter-clockwise
    return cross(b - a, p - a) >= 0 && cross(c - b, p - b) >= 0 && cross(a - c, p - c) >= 0;
}

}  // namespace

std::string convexPieces(const std::vector<Vec2>& outline, std::vector<std::vector<Vec2>>& pieces) {
    pieces.clear();
    std::vector<Vec2> p;
    // Repeats must go first: a zero-length edge would make its two neighbours non-adjacent yet
    // touching, and the outline would be rejected.
    for (Vec2 v : outline)
        if (p.empty() || !(v == p.back())) p.push_back(v);
    while (p.size() > 1 && p.front() == p.back()) p.pop_back();
    if (p.size() < 3) return "an outline needs at least 3 distinct points, it has " + std::to_string(p.size());
    if (crossesItself(p)) return "the outline crosses itself";
    if (twiceSignedArea(p) < 0) std::reverse(p.begin(), p.end());

    if (isConvex(p)) {
        // A fan from the first point, each blade as large as the simulation allows.
        if (static_cast<int>(p.size()) <= kMaxPolygonPoints) {
            pieces.push_back(p);
            return {};
        }
        // Successive blades share a point so no gap opens. With 10 points the first blade is 0 to
        // 7 and the second is 0, 7, 8, 9.
        for (std::size_t i = 1; i + 1 < p.size(); i += kMaxPolygonPoints - 2) {
            std::vector<Vec2> blade{p[0]};
            for (std::size_t j = i; j < p.size() && j < i + kMaxPolygonPoints - 1; ++j) blade.push_back(p[j]);
            if (blade.size() >= 3) pieces.push_back(std::move(blade));
        }
        return {};
    }

    // Ear clipping: cut off a corner that turns left and holds no other point, until a triangle is left.
    std::vector<std::size_t> ring(p.size());
    for (std::size_t i = 0; i < ring.size(); ++i) ring[i] = i;
    while (ring.size() > 3) {
        const std::size_t m = ring.size();
        bool cut = false;
        for (std::size_t i = 0; i < m && !cut; ++i) {
            const Vec2 a = p[ring[(i + m - 1) % m]], b = p[ring[i]], c = p[ring[(i + 1) % m]];
            const float turn = cross(b - a, c - b);
            if (turn == 0) {  // a straight run: the middle point adds nothing
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                cut = true;
                break;
            }
            if (turn < 0) continue;
            bool empty = true;
            for (std::size_t j = 0; j < m && empty; ++j) {
                if (j == i || j == (i + 1) % m || j == (i + m - 1) % m) continue;
                // A point on the edge also blocks the cut. In the L (0,0), (2,0), (2,1), (1,1),
                // (1,2), (0,2), the corner (0,0) is passed over because (1,1) lies on its
                // diagonal, and (2,0) is cut instead.
                empty = !insideOrOn(a, b, c, p[ring[j]]);
            }
            if (!empty) continue;
            pieces.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
        }
        // Without a cut the ring would never shrink and the loop never end. Pieces may already
        // hold triangles here, so they count only when the returned string is empty.
        if (!cut) return "the outline crosses itself";
    }
    pieces.push_back({p[ring[0]], p[ring[1]], p[ring[2]]});
    return {};
}

}  // namespace eng::geometry2d
