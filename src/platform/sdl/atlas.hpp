#pragma once
// Inside the SDL backend only: where small pictures go on a shared page, so that the frame's many
// small sprites and the digits of its numbers come from one texture and reach the renderer in few
// calls. Each picture is given a rectangle one texel larger on every side than itself: the drawer
// fills that rim with the picture's own edge, so filtering at an edge reads what it would read from
// a texture of the picture's own (clamped to its edge) and never a neighbour.
#include <optional>
#include <vector>

namespace sdl {

// A rectangle of texels on a page.
struct AtlasSpot {
    int x = 0, y = 0, w = 0, h = 0;
};

// Rows ("shelves") filled left to right; a picture takes the lowest row that fits it, so pictures
// of one height (the icons, the cells of a font) end up side by side.
class AtlasPacker {
public:
    // A page of width x height texels.
    AtlasPacker(int width, int height);

    // Room for a picture of w x h texels with its rim: the picture itself lies at (x + 1, y + 1).
    // None if the page has no room left for it.
    std::optional<AtlasSpot> place(int w, int h);
    // Forgets every picture: the whole page is free again.
    void clear();
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    struct Shelf {
        int y, height, used;
    };
    int m_width, m_height;
    int m_top = 0;  // the first row no shelf has yet
    std::vector<Shelf> m_shelves;
};

}  // namespace sdl
