#include "platform/sdl/atlas.hpp"

namespace sdl {

namespace {
// A shelf taken by a picture shorter than it wastes the difference above the picture: a picture
// opens a shelf of its own rather than sit in one more than this much taller than itself.
constexpr int kMaxWasteNumerator = 5, kMaxWasteDenominator = 4;
}  // namespace

AtlasPacker::AtlasPacker(int width, int height) : m_width(width), m_height(height) {}

std::optional<AtlasSpot> AtlasPacker::place(int w, int h) {
    const int rw = w + 2, rh = h + 2;  // the picture and its rim
    if (w <= 0 || h <= 0 || rw > m_width || rh > m_height) return std::nullopt;
    Shelf* best = nullptr;
    for (Shelf& s : m_shelves)
        if (s.height >= rh && s.height * kMaxWasteDenominator <= rh * kMaxWasteNumerator && s.used + rw <= m_width &&
            (!best || s.height < best->height))
            best = &s;
    if (!best) {
        if (m_top + rh > m_height) {
            // No new shelf fits: the shortest that still has room takes it, whatever it wastes.
            for (Shelf& s : m_shelves)
                if (s.height >= rh && s.used + rw <= m_width && (!best || s.height < best->height)) best = &s;
            if (!best) return std::nullopt;
        } else {
            m_shelves.push_back({m_top, rh, 0});
            m_top += rh;
            best = &m_shelves.back();
        }
    }
    const AtlasSpot spot{best->used, best->y, rw, rh};
    best->used += rw;
    return spot;
}

void AtlasPacker::clear() {
    m_shelves.clear();
    m_top = 0;
}

}  // namespace sdl
