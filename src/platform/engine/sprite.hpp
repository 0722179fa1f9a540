#pragma once
// Sprites and the component that draws one in the world. Pixels are generated on first use and
// kept, so start-up does not pay for art that is never shown. Any thread may ask for the pixels
// (the art loader paints ahead on workers): they are generated once, and a second asker waits.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"

namespace eng {

// Straight (not premultiplied) RGBA, 8 bits per channel, row-major from the top-left.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBBAA
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

class Sprite {
public:
    Sprite(std::string name, int width, int height, std::function<Bitmap()> generate, float pixelsPerUnit = 100,
           Vec2 pivot = {0.5f, 0.5f});

    const std::string& name() const { return m_name; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    float pixelsPerUnit() const { return m_ppu; }
    Vec2 pivot() const { return m_pivot; }
    Vec2 worldSize() const { return {m_width / m_ppu, m_height / m_ppu}; }
    bool generated() const { return m_ready.load(std::memory_order_acquire); }
    const Bitmap& image() const;  // generates on first call

private:
    std::string m_name;
    int m_width;
    int m_height;
    float m_ppu;
    Vec2 m_pivot;
    std::function<Bitmap()> m_generate;
    mutable std::once_flag m_once;
    mutable std::atomic<bool> m_ready{false};
    mutable std::unique_ptr<Bitmap> m_image;
};
using SpritePtr = std::shared_ptr<const Sprite>;

class SpriteRenderer : public Component {
public:
    SpritePtr sprite;
    Color color;
    bool flipX = false;
    bool flipY = false;
    int sortingLayer = 0;  // drawn in layer order, then by order within a layer
    int sortingOrder = 0;
    // Material texture offset in texture widths/heights; a tiled renderer repeats its texture,
    // so a background scrolls by moving this.
    Vec2 textureOffset;
    bool tiled = false;
    Vec2 size;  // drawn size in world units; zero means the sprite's own size
};

}  // namespace eng
