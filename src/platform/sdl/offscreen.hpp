#pragma once
// Drawing with no window: the same scene drawer on SDL's software renderer, into memory. Headless
// screenshots and the tests use it; it needs no display and no video driver.
#include <memory>
#include <string>

#include "platform/engine/sprite.hpp"
#include "platform/sdl/drawing.hpp"

namespace eng {
class Scene;
}

namespace sdl {

class OffscreenView {
public:
    OffscreenView(int width, int height, const DrawOptions& options = {});
    OffscreenView(const OffscreenView&) = delete;
    OffscreenView& operator=(const OffscreenView&) = delete;
    ~OffscreenView();

    int width() const;
    int height() const;

    // Draws the scene; `seconds` runs the blinking caret.
    void draw(eng::Scene& scene, double seconds = 0);
    // The last drawing, 0xRRGGBBAA from the top-left.
    eng::Bitmap capture() const;
    std::uint32_t pixel(int x, int y) const;
    DrawStats stats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

}  // namespace sdl
