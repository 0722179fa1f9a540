#include "platform/sdl/window.hpp"

#include <SDL.h>

#include <map>
#include <string_view>

#include "platform/sdl/quiet_stderr.hpp"
#include "platform/sdl/scene_drawer.hpp"
#include "platform/sdl/sdl_events.hpp"

namespace sdl {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SceneDrawer> drawer;
    EventTranslator translator;
    std::map<SDL_JoystickID, SDL_GameController*> pads;
    bool textInput = true;
    bool padsStarted = false;

    ~Impl() {
        drawer.reset();
        for (auto& [id, pad] : pads) SDL_GameControllerClose(pad);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(padsStarted ? SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER : SDL_INIT_VIDEO);
    }

    void padAdded(int index) {
        if (!SDL_IsGameController(index)) return;
        if (SDL_GameController* pad = SDL_GameControllerOpen(index))
            pads.emplace(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)), pad);
    }
    void padRemoved(SDL_JoystickID id) {
        if (auto it = pads.find(id); it != pads.end()) {
            SDL_GameControllerClose(it->second);
            pads.erase(it);
        }
    }
};

namespace {
// Drivers that draw nowhere a player could see.
bool invisibleDriver(std::string_view name) { return name == "offscreen" || name == "dummy" || name == "evdev"; }

// Starts SDL's video on a driver that shows a window. SDL would fall back to its offscreen driver
// on a machine with no display, and the game would play where nobody sees it; asked for by name
// (SDL_VIDEODRIVER), any driver is taken.
bool startVideo(std::string& error) {
    if (const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER); asked && *asked) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        error = SDL_GetError();
        return false;
    }
    std::string tried;
    {
        const QuietStderr quiet;
        for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
            const char* name = SDL_GetVideoDriver(i);
            if (!name || invisibleDriver(name)) continue;
            SDL_SetHint(SDL_HINT_VIDEODRIVER, name);
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
            tried += tried.empty() ? name : std::string(", ") + name;
        }
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    const char* display = SDL_getenv("DISPLAY");
    error = std::string("no display found (") + (display && *display ? "" : "DISPLAY is not set; ") + "tried " +
            (tried.empty() ? "no driver" : tried) + ")";
    return false;
}
}  // namespace

Window::Window(std::unique_ptr<Impl> impl) : m(std::move(impl)) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    // A touch is the pointer by itself: SDL is told not to make mouse events of it (and those it
    // still makes are dropped), nor touches of the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, options.vsync ? "1" : "0");
    if (!startVideo(error)) return nullptr;
    auto impl = std::make_unique<Impl>();

    // Nothing the renderer draws tests depth. Without a depth buffer a software GL rasterizer
    // takes each screen-aligned quad as one rectangle rather than two triangles, and an opaque one
    // (the backdrop) replaces what lay under it, the clear included, instead of being drawn over it.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl->window = SDL_CreateWindow("Saucer", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                    options.height, flags);
    if (!impl->window) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(impl->window, 320, 180);
    impl->renderer = SDL_CreateRenderer(impl->window, -1,
                                        SDL_RENDERER_ACCELERATED | (options.vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : Uint32{0}));
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) {
        error = SDL_GetError();
        return nullptr;
    }
    impl->drawer = std::make_unique<SceneDrawer>(impl->renderer, SDL_GetWindowPixelFormat(impl->window), options.draw);
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

std::vector<InputEvent> Window::poll(bool wait) {
    std::vector<InputEvent> out;
    SDL_Event ev;
    bool have = wait ? SDL_WaitEventTimeout(&ev, 250) == 1 : SDL_PollEvent(&ev) == 1;
    while (have) {
        if (ev.type == SDL_CONTROLLERDEVICEADDED) m->padAdded(ev.cdevice.which);
        if (ev.type == SDL_CONTROLLERDEVICEREMOVED) m->padRemoved(ev.cdevice.which);
        const ViewGeometry view = geometry();
        for (InputEvent& e : m->translator.translate(ev, view)) out.push_back(std::move(e));
        have = SDL_PollEvent(&ev) == 1;
    }
    return out;
}

void Window::toggleFullscreen() {
    SDL_SetWindowFullscreen(m->window, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Window::fullscreen() const { return (SDL_GetWindowFlags(m->window) & SDL_WINDOW_FULLSCREEN) != 0; }

bool Window::visible() const {
    return (SDL_GetWindowFlags(m->window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

void Window::setTextInput(bool on) {
    if (on == m->textInput) return;
    m->textInput = on;
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
}

ViewGeometry Window::geometry() const {
    ViewGeometry g;
    SDL_GetWindowSize(m->window, &g.windowWidth, &g.windowHeight);
    if (SDL_GetRendererOutputSize(m->renderer, &g.outputWidth, &g.outputHeight) != 0) {
        g.outputWidth = g.windowWidth;
        g.outputHeight = g.windowHeight;
    }
    return g;
}

void Window::draw(eng::Scene& scene, double seconds, const std::string& overlay) {
    const ViewGeometry g = geometry();
    m->drawer->draw(scene, g.outputWidth, g.outputHeight, seconds);
    if (!overlay.empty()) m->drawer->drawOverlay(overlay, g.outputWidth, g.outputHeight);
}

eng::Bitmap Window::capture() const {
    const ViewGeometry g = geometry();
    eng::Bitmap out;
    out.width = g.outputWidth;
    out.height = g.outputHeight;
    out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0u);
    // RGBA8888 words are 0xRRGGBBAA, the bitmap's own layout.
    if (SDL_RenderReadPixels(m->renderer, nullptr, SDL_PIXELFORMAT_RGBA8888, out.pixels.data(), out.width * 4) != 0)
        out.pixels.assign(out.pixels.size(), 0u);
    return out;
}

void Window::present() {
    SDL_RenderPresent(m->renderer);
    // Gamepads start once the first frame is up, so the search for them does not hold it back; pads
    // already plugged in arrive as "added" events at the next poll. They are a bonus: the game
    // plays without them if that part will not start.
    if (!m->padsStarted) {
        m->padsStarted = true;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) SDL_ClearError();
    }
}

void Window::upload(const std::vector<eng::SpritePtr>& sprites, double seconds) { m->drawer->upload(sprites, seconds); }

void Window::expectArt(const std::vector<eng::SpritePtr>& sprites) { m->drawer->expectArt(sprites); }

DrawStats Window::stats() const { return m->drawer->stats(); }

}  // namespace sdl

