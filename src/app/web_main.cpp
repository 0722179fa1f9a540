// Saucer in a browser page: the same game and the same windowed session as the desktop, driven by
// the page's animation frames. The data folder lives in the browser's storage; links open in a
// new tab; the page's own arguments (Module.arguments) are the command line.
#include <emscripten.h>

#include <chrono>
#include <memory>

#include "app/game_app.hpp"
#include "app/options.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/local_services.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/web/page.hpp"

namespace {
constexpr const char* kDataFolder = "/saucer";  // kept in the browser's storage

// The page outlives main(): the game lives until the tab closes.
std::unique_ptr<app::Game> g_game;
std::unique_ptr<app::WindowedPlay> g_play;
}  // namespace

// The saved float of `key` (0 when absent), as the game's own store reads it: for the page and its tests.
extern "C" EMSCRIPTEN_KEEPALIVE float saucer_pref(const char* key) {
    return g_game ? g_game->outside->prefs().getFloat(key) : 0.0f;
}

int main(int argc, char** argv) {
    const auto launched = std::chrono::steady_clock::now();
    app::Options options;
    if (auto code = app::parseOptions(argc, argv, options)) return *code;
    if (options.dataDir.empty()) options.dataDir = kDataFolder;
    web::keepFolder(options.dataDir);

    int exitCode = app::kExitOk;
    g_game = app::startGame(options, launched, exitCode, [](services::LocalServicesOptions& o) {
        o.browser = [] { return std::make_unique<web::NewTabBrowser>(); };
    });
    if (!g_game) return exitCode;
    g_play = app::WindowedPlay::open(*g_game->session, false);
    if (!g_play) return app::kExitFailed;
    web::keepSoundAwake();
    web::runFrames(
        [] {
            const bool goOn = g_play->step();
            web::followTextInput();
            return goOn;
        },
                   [] {
                       g_play->finish();
                       // A game that quits (erasing all progress does) starts again, as a phone's app would.
                       if (g_game->engine->quitRequested()) web::reloadPage();
                   });
    return app::kExitOk;
}
