#pragma once
// Where DejaVu Sans is on this machine (Debian's fonts-dejavu-core, or the same files elsewhere),
// and the faces to fall back on when it is missing or will not open.
#include <string>
#include <vector>

namespace sdl {

struct FontFiles {
    std::string regular;  // empty if not found
    std::string bold;     // empty if not found; bold texts then use the regular face
};

// The folders looked in, in order: $SAUCER_FONT_DIR if set, then the usual system places.
std::vector<std::string> defaultFontDirs();

// Every DejaVu Sans of the folders, in their order (a damaged first one leaves the next to try).
std::vector<FontFiles> findAllFonts(const std::vector<std::string>& dirs);

// The system's own faces, tried when no DejaVu Sans of the folders opens: the sans face
// fontconfig picks on the desktop, then Debian's DejaVu files. Only files that are there.
std::vector<FontFiles> systemFonts();

}  // namespace sdl
