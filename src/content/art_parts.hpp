#pragma once
// The painters behind the sprite table, one per family of sprites (internal to content/).
#include <string_view>

#include "content/art.hpp"

namespace content::art {

eng::Bitmap drawSaucer(int skinIndex, int w, int h);
std::string_view skinName(int skinIndex);
eng::Bitmap drawCraftPart(ArtId id, int w, int h);  // flame, smoke, shield, magnet, aura, sparkle
eng::Bitmap drawWorld(ArtId id, int w, int h);      // obstacles, enemies, pickups, portals, blasts
eng::Bitmap drawScreen(ArtId id, int w, int h);     // backgrounds, flashes, overlays, portraits
eng::Bitmap drawUi(ArtId id, int w, int h);         // icons, buttons, panels, frames, logo

}  // namespace content::art
