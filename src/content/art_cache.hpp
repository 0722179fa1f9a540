#pragma once
// The painted sprites kept on disk, so a launch reads its art instead of painting it again.
//
// One file per sprite in the cache folder ($XDG_CACHE_HOME/saucer/art, set by the app). A file is
// used only if its header names this build's painters (a key over the painting code and the file
// layout), the sprite's size matches and the pixels hash to the value in the header; anything else
// (a changed painter, a cut or damaged file, an old layout) is painted anew and written back. A
// folder that cannot be written costs only the saving: the game paints as it would without it.
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/engine/sprite.hpp"

namespace content {

// Where the cache lives; empty (the default, and every test's) means no cache: always paint.
void setArtCacheFolder(std::filesystem::path folder);
std::filesystem::path artCacheFolder();

// The sprite's pixels from the cache if a good file is there, otherwise painted by `paint` and
// stored for the next launch.
eng::Bitmap cachedArt(std::string_view name, int width, int height, const std::function<eng::Bitmap()>& paint);

// The cache's reading and writing, for a given folder and painters' key.
std::optional<eng::Bitmap> readArt(const std::filesystem::path& file, std::uint64_t key, int width, int height);
bool writeArt(const std::filesystem::path& file, std::uint64_t key, const eng::Bitmap& image);
std::uint64_t artKey();  // this build's painters
std::filesystem::path artFile(const std::filesystem::path& folder, std::string_view name);

}  // namespace content
