#pragma once
// Inside the SDL backend only: draws a scene through an SDL renderer, the same way into a window
// and into an offscreen surface. Drawing is a read of the scene; it changes nothing in it.
#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/sprite.hpp"
#include "platform/sdl/atlas.hpp"
#include "platform/sdl/draw_list.hpp"
#include "platform/sdl/drawing.hpp"
#include "platform/sdl/view_geometry.hpp"

namespace eng {
class Scene;
class SpriteRenderer;
class TextRenderer;
class Widget;
class Image;
class Text;
class Toggle;
class InputField;
struct Rect;
}  // namespace eng

namespace sdl {

class SceneDrawer {
public:
    // The renderer outlives the drawer; every texture the drawer makes belongs to it. The output's
    // pixel format is that of the window or surface drawn to.
    SceneDrawer(SDL_Renderer* renderer, Uint32 outputFormat, const DrawOptions& options);
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;
    ~SceneDrawer();

    // Draws the whole output: bars, the world through the main camera, then the UI. `seconds` is
    // the clock of blinking things (the caret).
    void draw(eng::Scene& scene, int outputWidth, int outputHeight, double seconds);
    // One line of small text on a dark box at the left edge (statsOverlayBox), over whatever was drawn.
    void drawOverlay(const std::string& line, int outputWidth, int outputHeight);
    DrawStats stats() const;
    // Makes the textures of those `sprites` that are painted and have none yet, until `seconds`
    // have been spent, so the frame that first shows them does not pay for the upload. Once every
    // one of them has its texture, the same list costs nothing until a texture is let go.
    void upload(const std::vector<eng::SpritePtr>& sprites, double seconds);
    // The art to come, told before the first draw: the small pictures among it get their places
    // on the shared pages all at once, tallest first, which packs them closer than as they come,
    // and each of those pages is made only as tall as what it holds and some rows for glyphs.
    void expectArt(const std::vector<eng::SpritePtr>& sprites);

private:
    struct WorldView;
    struct SpriteTexture {
        std::weak_ptr<const eng::Sprite> owner;  // a new sprite at the same address is not this one
        DrawTexture handle;
        int page = -1;  // the shared page it lies on; -1: a texture of its own
    };
    struct TextTexture {
        DrawTexture handle;
        int width = 0;
        int height = 0;
        std::uint64_t lastDraw = 0;
    };
    // A texture that small pictures share, so that neighbouring pieces of the frame are one call.
    struct Page {
        SDL_Texture* texture = nullptr;  // made with its first picture
        AtlasPacker packer;
        std::size_t pictures = 0;  // on it now or with a place kept; a page with none is free again
    };
    // A place laid out ahead for a sprite that has no texture yet.
    struct Reserved {
        std::weak_ptr<const eng::Sprite> owner;
        int page;
        AtlasSpot spot;
    };
    // The characters of the game's numbers, each rendered once for a font and size; a number is
    // drawn as its characters side by side, as the font lays them out for these characters.
    static constexpr std::size_t kGlyphCount = 14;
    struct Glyph {
        DrawTexture handle;
        int width = 0;  // its advance: the next character starts there
    };
    struct GlyphSet {
        bool usable = false;  // false: the font lays these out with kerning or overlaps at this size
        int height = 0;
        std::array<Glyph, kGlyphCount> glyphs{};
    };
    // A text of one line as it will be drawn: from glyphs where its characters allow, else from
    // a texture of its own.
    struct Line {
        const GlyphSet* glyphs = nullptr;
        const TextTexture* texture = nullptr;
        int width = 0, height = 0;
        explicit operator bool() const { return glyphs || texture; }
    };

    DrawTexture spriteTexture(const eng::SpritePtr& sprite);
    // Lets a sprite's texture go (or its place on a page) and forgets that the list was all up.
    void letGo(std::unordered_map<const eng::Sprite*, SpriteTexture>::iterator it);
    // Puts w x h pixels (ABGR8888 words, rows of `pitch` words) on a shared page, with a rim of
    // their own edge; none if sharing is off or no page has room.
    std::optional<DrawTexture> onPage(const std::uint32_t* pixels, int pitch, int w, int h, bool opaque, int& page);
    // Puts the picture and its rim on page `at` in `spot` (its texture made first if need be).
    std::optional<DrawTexture> fillSpot(std::size_t at, const AtlasSpot& spot, const std::uint32_t* pixels, int pitch, int w, int h,
                                        bool opaque);
    // One picture, or one place kept for a picture, fewer on the page.
    void releasePage(int page);
    const TextTexture* textTexture(const std::string& text, int pixelSize, bool bold, int align, int wrapWidth);
    const GlyphSet* glyphSet(const std::string& text, int pixelSize, bool bold);
    bool makeGlyphs(GlyphSet& set, TTF_Font* font, int pixelSize);
    Line line(const std::string& text, int pixelSize, bool bold, int align);
    void drawLine(const Line& line, const std::string& text, float x, float y, SDL_Color color);
    void evict();

    void drawWorld(eng::Scene& scene, int outputWidth, int outputHeight);
    void drawSprite(const eng::SpriteRenderer& r, const WorldView& view);
    void drawWorldText(const eng::TextRenderer& t, const WorldView& view);

    void drawWidget(eng::Widget& w, const Viewport& ui, double seconds);
    void drawImage(const eng::Image& image, const SDL_FRect& dst, float scale);
    void drawText(const eng::Text& text, const SDL_FRect& dst, float scale);
    void drawToggle(const eng::Toggle& toggle, const SDL_FRect& dst);
    void drawInputField(const eng::InputField& field, const SDL_FRect& dst, const Viewport& ui, double seconds);

    SDL_Renderer* m_renderer;
    DrawList m_list;          // this frame's pieces, handed to the compositor at its end
    Compositor m_compositor;
    std::uint64_t m_nextTextureId = 1;
    TTF_Font* m_regular = nullptr;
    TTF_Font* m_bold = nullptr;
    std::string m_fontFile;
    bool m_ttf = false;
    std::uint64_t m_draw = 0;
    SDL_Rect m_clip{};  // the clip of the part being drawn (world or UI viewport)
    std::unordered_map<const eng::Sprite*, SpriteTexture> m_sprites;
    // The list whose sprites all had their textures at the end of an upload (its storage and
    // length); none once a texture has been let go since.
    const eng::SpritePtr* m_allUp = nullptr;
    std::size_t m_allUpCount = 0;
    std::unordered_map<std::string, TextTexture> m_texts;
    std::vector<std::uint32_t> m_upload;  // a sprite's pixels in the texture's layout, reused
    std::vector<std::uint32_t> m_rimmed;  // a picture with its rim, for a page
    bool m_share = false;                 // small pictures and glyphs go on shared pages
    int m_pageSize = 0;
    int m_maxShared = 0;  // the largest side of a picture put on a page
    std::vector<Page> m_pages;
    std::unordered_map<const eng::Sprite*, Reserved> m_reserved;
    std::size_t m_shared = 0;  // pictures on the pages
    std::unordered_map<int, GlyphSet> m_glyphSets;  // by pixel size and font
};

}  // namespace sdl
