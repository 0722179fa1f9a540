/*
 * Turns a list of folders, or the system's font settings, into pairs of regular and bold font
 * files that are there to open. The folder list from defaultFontDirs() feeds findAllFonts(), while
 * systemFonts() works without folders and asks fontconfig first where it is built in. Both give
 * candidates in order of preference and drop one that has no regular file; a missing bold file
 * only leaves that field empty.
 */
#include "platform/sdl/fonts.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifdef SAUCER_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace sdl {

namespace {

bool isFile(const std::string& path) {
    // With an error code the check does not throw: a path that cannot be examined simply counts as
    // no file.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

#ifdef SAUCER_FONTCONFIG
// The file of the face fontconfig matches to a pattern ("sans-serif:bold"), or empty. A config of
// our own, let go after, so nothing of fontconfig stays in memory past the choice.
std::string fontconfigMatch(FcConfig* config, const char* name) {
    std::string path;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
    if (!pattern) return path;
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* file = nullptr;
        // The string belongs to the match, so it is copied into path before the match is
        // destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) path = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return path;
}
#endif

}  // namespace

std::vector<std::string> defaultFontDirs() {
    std::vector<std::string> dirs;
    // A variable that is set but empty is skipped like an unset one.
    if (const char* d = std::getenv("SAUCER_FONT_DIR"); d && *d) dirs.emplace_back(d);
    for (const char* d : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
                          "/usr/share/fonts/truetype", "/usr/local/share/fonts", "/usr/share/fonts"})
        dirs.emplace_back(d);
    return dirs;
}

std::vector<FontFiles> findAllFonts(const std::vector<std::string>& dirs) {
    std::vector<FontFiles> all;
    for (const std::string& dir : dirs) {
        const std::filesystem::path base(dir);
        FontFiles f{(base / "DejaVuSans.ttf").string(), (base / "DejaVuSans-Bold.ttf").string()};
        if (!isFile(f.regular)) continue;
        if (!isFile(f.bold)) f.bold.clear();
        bool seen = false;
        // The same folder can come twice, for instance when $SAUCER_FONT_DIR names one of the
        // usual places; its face is then listed once, at its first position.
        for (const FontFiles& earlier : all) seen = seen || earlier.regular == f.regular;
        if (!seen) all.push_back(std::move(f));
    }
    return all;
}

std::vector<FontFiles> systemFonts() {
    std::vector<FontFiles> faces;
#ifdef SAUCER_FONTCONFIG
    // Without a config the fontconfig choice is passed over and the fixed paths below are still
    // tried.
    if (FcConfig* config = FcInitLoadConfigAndFonts()) {
        FontFiles f{fontconfigMatch(config, "sans-serif"), fontconfigMatch(config, "sans-serif:bold")};
        FcConfigDestroy(config);
        if (isFile(f.regular)) {
            if (!isFile(f.bold)) f.bold.clear();
            faces.push_back(std::move(f));
        }
    }
#endif
    const FontFiles debian{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    if (isFile(debian.regular)) faces.push_back(isFile(debian.bold) ? debian : FontFiles{debian.regular, {}});
    return faces;
}

}  // namespace sdl
