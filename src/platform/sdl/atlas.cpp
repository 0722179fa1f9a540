#include "platform/sdl/atlas.hpp"

#include <algorithm>
#include <numeric>

namespace sdl {

namespace {
// A shelf taken by a picture shorter than it wastes the difference above the picture: a picture
// opens a shelf of its own rather than sit in one more than this much taller than itself.
constexpr int kMaxWasteNumerator = 5, kMaxWasteDenominator = 4;
}  // namespace

AtlasPacker::AtlasPacker(int width, int height) : m_width(width), m_height(height) {}

AtlasPacker::Shelf* AtlasPacker::shortestShelf(int rw, int rh, bool withinWaste) {
    Shelf* best = nullptr;
    for (Shelf& s : m_shelves)
        if (s.height >= rh && (!withinWaste || s.height * kMaxWasteDenominator <= rh * kMaxWasteNumerator) &&
            s.used + rw <= m_width && (!best || s.height < best->height))
            best = &s;
    return best;
}

AtlasPacker::Shelf* AtlasPacker::newShelf(int rh) {
    if (m_top + rh > m_height) return nullptr;
    m_shelves.push_back({m_top, rh, 0});
    m_top += rh;
    return &m_shelves.back();
}

std::optional<AtlasSpot> AtlasPacker::place(int w, int h, bool anyShelf) {
    const int rw = w + 2, rh = h + 2;  // the picture and its rim
    if (w <= 0 || h <= 0 || rw > m_width || rh > m_height) return std::nullopt;
    Shelf* best = shortestShelf(rw, rh, !anyShelf);
    if (!best) best = newShelf(rh);
    // No new shelf fits: the shortest that still has room takes it, whatever it wastes.
    if (!best && !anyShelf) best = shortestShelf(rw, rh, false);
    if (!best) return std::nullopt;
    const AtlasSpot spot{best->used, best->y, rw, rh};
    best->used += rw;
    return spot;
}

void AtlasPacker::clear() {
    m_shelves.clear();
    m_top = 0;
}

void AtlasPacker::setHeight(int height) { m_height = std::max(height, m_top); }

AtlasLayout::AtlasLayout(const std::vector<std::pair<int, int>>& sizes, int width, int height) {
    places.resize(sizes.size());
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Tallest first, then widest; pictures alike keep the order they were given.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (sizes[a].second != sizes[b].second) return sizes[a].second > sizes[b].second;
        return sizes[a].first > sizes[b].first;
    });
    for (std::size_t i : order) {
        const auto [w, h] = sizes[i];
        if (w <= 0 || h <= 0 || w + 2 > width || h + 2 > height) continue;
        std::optional<AtlasSpot> spot;
        std::size_t page = 0;
        for (; page < pages.size() && !spot; ++page) spot = pages[page].place(w, h, true);
        if (spot) {
            --page;
        } else {
            pages.emplace_back(width, height);
            spot = pages.back().place(w, h, true);
            page = pages.size() - 1;
        }
        places[i] = {static_cast<int>(page), *spot};
    }
}

}  // namespace sdl
