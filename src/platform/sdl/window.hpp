#pragma once
// The desktop window: "Saucer", resizable, vsync, sharp on high-DPI screens (it draws at the
// drawable's size). Its events come out as the game's input events.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/sprite.hpp"
#include "platform/sdl/drawing.hpp"
#include "platform/sdl/input.hpp"
#include "platform/sdl/view_geometry.hpp"

namespace eng {
class Scene;
}

namespace sdl {

struct WindowOptions {
    int width = 1280;  // in window units
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;  // players get no tearing; off, a frame is only its work (for measuring)
    DrawOptions draw;
};

class Window {
public:
    // Opens the window, or returns null and says why (no display, no video driver).
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Everything that happened since the last call. With `wait` it sleeps until something does
    // (the app is in the background and draws nothing).
    std::vector<InputEvent> poll(bool wait);

    void toggleFullscreen();
    bool fullscreen() const;
    // False while minimized or hidden (a phone's app in the background): nothing to draw.
    bool visible() const;
    // On phones the keyboard shows only while a field wants text.
    void setTextInput(bool on);

    ViewGeometry geometry() const;
    // `overlay`, if not empty, is a line drawn over the top-left corner (the F3 frame rate).
    void draw(eng::Scene& scene, double seconds, const std::string& overlay = {});
    // What draw() left in the back buffer; call before present().
    eng::Bitmap capture() const;
    void present();
    // Uploads painted art that has no texture yet, for up to `seconds` (see SceneDrawer::upload).
    void upload(const std::vector<eng::SpritePtr>& sprites, double seconds);
    // The art the game will draw, told before the first frame (see SceneDrawer::expectArt).
    void expectArt(const std::vector<eng::SpritePtr>& sprites);
    DrawStats stats() const;

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m;
};

}  // namespace sdl
