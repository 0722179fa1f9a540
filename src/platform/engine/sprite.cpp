#include "platform/engine/sprite.hpp"

namespace eng {

Sprite::Sprite(std::string name, int width, int height, std::function<Bitmap()> generate, float pixelsPerUnit, Vec2 pivot)
    : m_name(std::move(name)), m_width(width), m_height(height), m_ppu(pixelsPerUnit), m_pivot(pivot),
      m_generate(std::move(generate)) {}

const Bitmap& Sprite::image() const {
    if (!m_image) {
        m_image = std::make_unique<Bitmap>(m_generate ? m_generate() : Bitmap{});
        if (m_image->width != m_width || m_image->height != m_height) {
            // A generator that disagrees with its declared size gets a transparent image instead.
            m_image->width = m_width;
            m_image->height = m_height;
            m_image->pixels.assign(static_cast<std::size_t>(m_width * m_height), 0u);
        }
    }
    return *m_image;
}

}  // namespace eng
