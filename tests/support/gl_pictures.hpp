#pragma once
// Pictures of the game's pages through a renderer that filters: OpenGL on SDL's offscreen video
// driver, and how two such pictures differ.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/art.hpp"
#include "platform/engine/sprite.hpp"
#include "platform/sdl/window.hpp"

namespace testing_support {

// SDL's offscreen video driver, put back when the test ends.
class OffscreenDriver {
public:
    OffscreenDriver() {
        if (const char* was = std::getenv("SDL_VIDEODRIVER")) m_was = was;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    ~OffscreenDriver() {
        if (m_was) setenv("SDL_VIDEODRIVER", m_was->c_str(), 1);
        else unsetenv("SDL_VIDEODRIVER");
    }
    OffscreenDriver(const OffscreenDriver&) = delete;
    OffscreenDriver& operator=(const OffscreenDriver&) = delete;

private:
    std::optional<std::string> m_was;
};

// A window on it, of the game's size unless asked otherwise, with or without shared textures.
inline std::unique_ptr<sdl::Window> glWindow(bool shared, std::string& why, int width = 1280, int height = 720) {
    sdl::WindowOptions o;
    o.width = width;
    o.height = height;
    o.vsync = false;
    o.draw.sharedTextures = shared;
    return sdl::Window::open(o, why);
}

inline std::string hex(std::uint32_t p) {
    char b[16];
    std::snprintf(b, sizeof b, "%08X", p);
    return b;
}

// How two pictures of one size differ: in how many pixels, by how much in a channel at most, and where
// that is.
struct Difference {
    int pixels = 0;
    int worst = 0;
    std::string where;
};
inline Difference compare(const eng::Bitmap& a, const eng::Bitmap& b) {
    Difference d;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (a.at(x, y) == b.at(x, y)) continue;
            ++d.pixels;
            for (int shift : {24, 16, 8, 0}) {
                const int c = std::abs(static_cast<int>((a.at(x, y) >> shift) & 0xFF) - static_cast<int>((b.at(x, y) >> shift) & 0xFF));
                if (c > d.worst) {
                    d.worst = c;
                    d.where = "at " + std::to_string(x) + "," + std::to_string(y) + ": " + hex(a.at(x, y)) + " vs " + hex(b.at(x, y));
                }
            }
        }
    return d;
}

// A page drawn with shared textures against the same page with a texture for each picture. The
// texture points of a picture on a page are other floats than on its own texture: where the
// filter's weight falls on the edge of one of its 256 steps, it may take the next, on each axis, so
// a channel of a sharp edge drawn smaller may come out two apart (in a few dozen pixels of the
// skins page). A picture that read its neighbour on the page would differ by far more, and in
// many pixels.
inline void expectAlike(const eng::Bitmap& shared, const eng::Bitmap& own, const std::string& moment) {
    ASSERT_TRUE(shared.width == own.width && shared.height == own.height) << moment;
    const Difference d = compare(shared, own);
    EXPECT_LE(d.worst, 2) << moment << ", " << d.where;
    EXPECT_LE(d.pixels, shared.width * shared.height / 2000) << moment << ", " << d.where;
}

// Two windows of the game's size on SDL's offscreen driver, one drawing with shared textures and
// one with a texture for each picture, for the same scene to be drawn in both and compared.
class SharedAndOwnWindows {
public:
    // Both, or none and why: where the shared one will not open, the driver has no GL here (a
    // reason to skip), as under the address sanitizer; where only the other will not, that is a
    // failure of its own.
    static std::unique_ptr<SharedAndOwnWindows> open(std::string& why) {
#if defined(__SANITIZE_ADDRESS__)
        why = "the GL driver's own allocations would read as leaks under the address sanitizer";
        return nullptr;
#endif
        auto pair = std::unique_ptr<SharedAndOwnWindows>(new SharedAndOwnWindows);
        pair->m_shared = glWindow(true, why);
        if (!pair->m_shared) {
            why = "no window on SDL's offscreen driver here: " + why;
            return nullptr;
        }
        pair->m_own = glWindow(false, why);
        if (!pair->m_own) {
            ADD_FAILURE() << "the window with a texture for each picture did not open: " << why;
            return nullptr;
        }
        // Told of the game's art as the game's window is, so the pages are laid out as the game's.
        const std::vector<eng::SpritePtr> art = content::allSprites();
        pair->m_shared->expectArt(art);
        pair->m_own->expectArt(art);
        return pair;
    }

    // Draws the scene in both, expects the pictures alike, and presents both.
    void look(eng::Scene& scene, const std::string& moment) {
        m_shared->draw(scene, 0);
        m_own->draw(scene, 0);
        expectAlike(m_shared->capture(), m_own->capture(), moment);
        m_shared->present();
        m_own->present();
    }
    sdl::Window& shared() { return *m_shared; }
    sdl::Window& own() { return *m_own; }

private:
    SharedAndOwnWindows() = default;
    OffscreenDriver m_driver;  // set while the windows open and live
    std::unique_ptr<sdl::Window> m_shared, m_own;
};

}  // namespace testing_support
