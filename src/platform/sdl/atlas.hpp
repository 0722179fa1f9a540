#pragma once
// Inside the SDL backend only: where small pictures go on a shared page, so that the frame's many
// small sprites and the digits of its numbers come from one texture and reach the renderer in few
// calls. Each picture is given a rectangle one texel larger on every side than itself: the drawer
// fills that rim with the picture's own edge, so filtering at an edge reads what it would read from
// a texture of the picture's own (clamped to its edge) and never a neighbour.
#include <optional>
#include <utility>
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
    // None if the page has no room left for it. `anyShelf`: the shortest shelf it fits takes it
    // whatever it wastes, as when the tallest pictures come first and none to come needs the room more.
    std::optional<AtlasSpot> place(int w, int h, bool anyShelf = false);
    // Forgets every picture: the whole page is free again.
    void clear();
    int width() const { return m_width; }
    int height() const { return m_height; }
    // The rows its shelves take from the top: as tall as the page need be for what it holds.
    int used() const { return m_top; }
    // The page becomes `height` rows tall, or as many as it uses if that is more; later pictures
    // go in what is left of those rows.
    void setHeight(int height);

private:
    struct Shelf {
        int y, height, used;
    };
    // The shortest shelf with room for a picture of rw x rh texels (its rim in), or none;
    // `withinWaste`: only a shelf not much taller than the picture.
    Shelf* shortestShelf(int rw, int rh, bool withinWaste);
    // A shelf of rh rows below the others, or none if the page has no such rows left.
    Shelf* newShelf(int rh);

    int m_width, m_height;
    int m_top = 0;  // the first row no shelf has yet
    std::vector<Shelf> m_shelves;
};

// Places for a whole list of pictures at once, on pages of width x height texels: the tallest
// first, each on the shortest shelf it fits, so the shelves fill with pictures of about their own
// height and the pages hold more than when the same pictures come one by one in any order. A page
// is added when the last has no room; each keeps the rows the layout used (used()).
struct AtlasLayout {
    struct Place {
        int page = -1;  // -1: larger than a page
        AtlasSpot spot;
    };
    AtlasLayout(const std::vector<std::pair<int, int>>& sizes, int width, int height);
    std::vector<AtlasPacker> pages;
    std::vector<Place> places;  // for each picture, in the order given
};

}  // namespace sdl
