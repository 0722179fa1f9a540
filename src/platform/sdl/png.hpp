#pragma once
// PNG files of screenshots, with no library: the image data goes in stored (uncompressed) deflate
// blocks, which every PNG reader accepts. Reading handles what we write (8-bit RGB or RGBA, stored
// blocks, any row filter); it is for tests and tools, not for art.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/sprite.hpp"

namespace sdl {

// The file bytes of the image; alpha is kept only if asked (screenshots are opaque).
std::vector<std::uint8_t> encodePng(const eng::Bitmap& image, bool withAlpha);

// Writes the image; on failure returns false and says why in `error`.
bool writePng(const std::string& path, const eng::Bitmap& image, bool withAlpha, std::string& error);

// Decodes a PNG of the kind encodePng makes; an empty result with the reason otherwise.
std::optional<eng::Bitmap> decodePng(const std::vector<std::uint8_t>& bytes, std::string& error);
std::optional<eng::Bitmap> readPng(const std::string& path, std::string& error);

}  // namespace sdl
