/*
 * Draws a scene into a memory surface through SDL's software renderer and reads the pixels back.
 * The renderer writes to that one surface, and the size, pixel and capture calls read from it, so
 * a draw has to come first for them to see a picture.
 */
#include "platform/sdl/offscreen.hpp"

#include <SDL.h>

#include <stdexcept>

#include "platform/engine/check.hpp"
#include "platform/sdl/scene_drawer.hpp"

namespace sdl {

struct OffscreenView::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SceneDrawer> drawer;
};

OffscreenView::OffscreenView(int width, int height, const DrawOptions& options) : m(std::make_unique<Impl>()) {
    ENG_CHECK(width > 0 && height > 0, "OffscreenView: an offscreen view needs a size");
    // Bytes R, G, B, A in memory, so a pixel reads back as 0xRRGGBBAA once put in order.
    m->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (m->surface) m->renderer = SDL_CreateSoftwareRenderer(m->surface);
    if (!m->renderer) {
        // The message is copied before further SDL calls can replace it. No destructor runs for a
        // constructor that throws, so the surface is freed here.
        const std::string why = SDL_GetError();
        if (m->surface) SDL_FreeSurface(m->surface);
        throw std::runtime_error("cannot draw offscreen: " + why);
    }
    m->drawer = std::make_unique<SceneDrawer>(m->renderer, m->surface->format->format, options);
}

OffscreenView::~OffscreenView() {
    // Reverse order of making: the drawer uses the renderer, and the renderer draws into the
    // surface.
    m->drawer.reset();
    SDL_DestroyRenderer(m->renderer);
    SDL_FreeSurface(m->surface);
}

int OffscreenView::width() const { return m->surface->w; }
int OffscreenView::height() const { return m->surface->h; }

void OffscreenView::draw(eng::Scene& scene, double seconds) {
    m->drawer->draw(scene, m->surface->w, m->surface->h, seconds);
    // SDL may queue drawing commands; presenting runs them, so the surface then holds the finished
    // picture.
    SDL_RenderPresent(m->renderer);
}

std::uint32_t OffscreenView::pixel(int x, int y) const {
    ENG_CHECK(x >= 0 && y >= 0 && x < m->surface->w && y < m->surface->h, "OffscreenView::pixel: pixel outside the view");
    // Rows are stepped by pitch, which may exceed width * 4. Bytes 12 34 56 78 read back as
    // 0x12345678 on either byte order.
    const auto* row = static_cast<const Uint8*>(m->surface->pixels) + static_cast<std::ptrdiff_t>(y) * m->surface->pitch;
    const Uint8* p = row + x * 4;
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

eng::Bitmap OffscreenView::capture() const {
    eng::Bitmap out;
    out.width = m->surface->w;
    out.height = m->surface->h;
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) out.pixels[static_cast<std::size_t>(y * out.width + x)] = pixel(x, y);
    return out;
}

DrawStats OffscreenView::stats() const { return m->drawer->stats(); }

}  // namespace sdl
