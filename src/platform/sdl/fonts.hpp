#pragma once
// Where DejaVu Sans is on this machine (Debian's fonts-dejavu-core, or the same files elsewhere).
#include <string>
#include <vector>

namespace sdl {

struct FontFiles {
    std::string regular;  // empty if not found
    std::string bold;     // empty if not found; bold texts then use the regular face
};

// The folders looked in, in order: $SAUCER_FONT_DIR if set, then the usual system places.
std::vector<std::string> defaultFontDirs();

FontFiles findFonts(const std::vector<std::string>& dirs);

}  // namespace sdl
