#include "platform/sdl/fonts.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace sdl {

std::vector<std::string> defaultFontDirs() {
    std::vector<std::string> dirs;
    if (const char* d = std::getenv("SAUCER_FONT_DIR"); d && *d) dirs.emplace_back(d);
    for (const char* d : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
                          "/usr/share/fonts/truetype", "/usr/local/share/fonts", "/usr/share/fonts"})
        dirs.emplace_back(d);
    return dirs;
}

FontFiles findFonts(const std::vector<std::string>& dirs) {
    FontFiles found;
    for (const std::string& dir : dirs) {
        std::error_code ec;
        const std::filesystem::path base(dir);
        if (found.regular.empty() && std::filesystem::is_regular_file(base / "DejaVuSans.ttf", ec))
            found.regular = (base / "DejaVuSans.ttf").string();
        if (found.bold.empty() && std::filesystem::is_regular_file(base / "DejaVuSans-Bold.ttf", ec))
            found.bold = (base / "DejaVuSans-Bold.ttf").string();
    }
    return found;
}

}  // namespace sdl
