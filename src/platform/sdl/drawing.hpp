#pragma once
// What the window and the offscreen view share about drawing a scene.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/sdl/fonts.hpp"

namespace sdl {

struct DrawOptions {
    std::vector<std::string> fontDirs = defaultFontDirs();
    // When no DejaVu Sans of the folders opens, the system's own sans face is tried (one log line).
    bool systemFontFallback = true;
    // Small pictures and the characters of numbers drawn from a few shared textures, so that a
    // frame's neighbouring pieces reach the renderer as one call; off, each has its own texture.
    // Only where textures are filtered (not on the software renderer, whose pixels stay as they are).
    bool sharedTextures = true;
    // Big pictures laid 1:1 onto the window (a frozen frame, a background at its drawn size, the
    // screen effects' layer) go through a GL pass of our own on SDL's desktop OpenGL renderer, which
    // a software GL rasterizer draws several times cheaper; off, or anywhere else, through SDL.
    bool glPasses = true;
};

// What the drawer holds after the last draw (textures are made on first use and let go when unused).
struct DrawStats {
    bool fontsFound = false;
    std::string fontFile;  // the face texts are drawn with; empty when none opened
    std::size_t spriteTextures = 0;
    std::size_t textTextures = 0;
    // The last frame's pieces: drawn from the kept texture, dropped as covered, drawn from a copy
    // of their texture at their drawn size, laid from the see-through layer; and the calls that
    // reached SDL.
    std::size_t keptPieces = 0;
    std::size_t hiddenPieces = 0;
    std::size_t scaledPieces = 0;
    std::size_t layeredPieces = 0;
    std::size_t drawCalls = 0;
    std::size_t sharedPictures = 0;  // sprites and glyphs that lie on shared textures
    std::size_t layerPixels = 0;     // of the output, that the see-through layer was laid over
    std::size_t glPasses = 0;        // pictures laid onto the window through our own GL pass
};

}  // namespace sdl
