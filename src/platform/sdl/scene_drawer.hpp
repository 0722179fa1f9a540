#pragma once
// Inside the SDL backend only: draws a scene through an SDL renderer, the same way into a window
// and into an offscreen surface. Drawing is a read of the scene; it changes nothing in it.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/sprite.hpp"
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
    // One line of small text on a dark box in the top-left corner, over whatever was drawn.
    void drawOverlay(const std::string& line, int outputWidth, int outputHeight);
    DrawStats stats() const;
    // Makes the textures of those `sprites` that are painted and have none yet, until `seconds`
    // have been spent, so the frame that first shows them does not pay for the upload.
    void upload(const std::vector<eng::SpritePtr>& sprites, double seconds);

private:
    struct WorldView;
    struct SpriteTexture {
        std::weak_ptr<const eng::Sprite> owner;  // a new sprite at the same address is not this one
        DrawTexture handle;
    };
    struct TextTexture {
        DrawTexture handle;
        int width = 0;
        int height = 0;
        std::uint64_t lastDraw = 0;
    };

    DrawTexture spriteTexture(const eng::SpritePtr& sprite);
    const TextTexture* textTexture(const std::string& text, int pixelSize, bool bold, int align, int wrapWidth);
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
    std::unordered_map<std::string, TextTexture> m_texts;
    std::vector<std::uint32_t> m_upload;  // a sprite's pixels in the texture's layout, reused
};

}  // namespace sdl
