/*
 * Holds a sprite's generator until image() first runs it, then checks the result against the
 * declared size and keeps it.
 */
#include "platform/engine/sprite.hpp"

namespace eng {

Sprite::Sprite(std::string name, int width, int height, std::function<Bitmap()> generate, float pixelsPerUnit, Vec2 pivot)
    : m_name(std::move(name)), m_width(width), m_height(height), m_ppu(pixelsPerUnit), m_pivot(pivot),
      m_generate(std::move(generate)) {}

const Bitmap& Sprite::image() const {
    // If the generator throws, the flag stays unset and the next call tries again.
    std::call_once(m_once, [this] {
        auto image = std::make_unique<Bitmap>(m_generate ? m_generate() : Bitmap{});
        if (image->width != m_width || image->height != m_height) {
            // A generator that disagrees with its declared size gets a transparent image instead.
            image->width = m_width;
            image->height = m_height;
            image->pixels.assign(static_cast<std::size_t>(m_width * m_height), 0u);
        }
        m_image = std::move(image);
        // Stored after m_image, so a thread that sees generated() return true also sees the
        // finished bitmap.
        m_ready.store(true, std::memory_order_release);
    });
    return *m_image;
}

}  // namespace eng
