#include "app/game_app.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <variant>
#include <vector>

#include "content/art_cache.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/local_services.hpp"
#include "platform/store/data_folder.hpp"
#include "progress/prefs_keys.hpp"
#include "scenes/scene_list.hpp"

namespace app {

namespace {
std::uint64_t seedFor(const Options& o) {
    if (o.seedGiven) return o.seed;
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}
}  // namespace

std::vector<std::string_view> keysNoCodeMayTake() {
    std::vector<std::string_view> taken;
    for (std::string_view key : keys::kAll) {
        if (std::find(keys::kPromoCodes.begin(), keys::kPromoCodes.end(), key) == keys::kPromoCodes.end()) taken.push_back(key);
    }
    return taken;
}

std::filesystem::path artCacheFolder() {
#ifdef __EMSCRIPTEN__
    return {};  // the browser's files live in memory and go with the page: a cache there only costs
#endif
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && *cache) return std::filesystem::path(cache) / "saucer" / "art";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".cache" / "saucer" / "art";
    return {};  // nowhere to keep it: the art is painted at every launch
}

// The session and the scenes go before the engine and the services they point into; the folder
// is let go last.
Game::~Game() {
    session.reset();
    engine.reset();
    context.reset();
    outside.reset();
    lock.reset();
}

std::unique_ptr<Game> startGame(const Options& options, std::chrono::steady_clock::time_point launched, int& exitCode,
                                const std::function<void(services::LocalServicesOptions&)>& adjust) {
    auto game = std::make_unique<Game>();
    game->options = options;
    // A script that does not read stops the game before anything starts.
    if (!options.script.empty()) {
        ScriptOrError loaded = loadScript(options.script);
        if (auto* bad = std::get_if<ScriptError>(&loaded)) {
            std::cerr << "saucer: " << bad->message() << "\n";
            exitCode = kExitBadScript;
            return nullptr;
        }
        game->script.emplace(std::move(std::get<Script>(loaded)));
    }
    const std::string dataDir = store::dataDirectory(options.dataDir);
    // Two copies writing one folder would each overwrite the other's progress: the second stops.
    game->lock = std::make_unique<store::FolderLock>(dataDir);
    if (game->lock->state() == store::FolderLock::State::InUse) {
        std::cerr << "saucer: the data folder " << dataDir << " is in use by another copy of the game\n";
        exitCode = kExitFailed;
        return nullptr;
    }
    try {
        services::LocalServicesOptions o;
        o.dataDir = dataDir;
        o.progressKeys = keysNoCodeMayTake();
        o.assetDir = SAUCER_ASSET_DIR;
        o.openBrowser = !options.headless;
        if (adjust) adjust(o);
        game->outside = std::make_unique<services::LocalServices>(o);
    } catch (const std::exception& e) {
        std::cerr << "saucer: " << e.what() << "\n";
        exitCode = kExitFailed;
        return nullptr;
    }
    game->context = std::make_unique<services::GameContext>(game->outside->context());

    // Painted art is kept for the next launch in the user's cache folder.
    content::setArtCacheFolder(artCacheFolder());

    const std::uint64_t seed = seedFor(options);
    game->engine = std::make_unique<eng::Engine>(eng::EngineConfig{seed});
    scenes::registerScenes(game->engine->scenes(), *game->context);
    game->engine->scenes().load(options.scene.value_or(scenes::kFirstScene));
    if (options.autopilot) game->pilot.emplace(AutopilotOptions{seed, options.reactionMs, options.runs, &std::cout});

    game->stats = std::make_unique<FrameStats>(launched, options.stats);
    services::LocalServices* outside = game->outside.get();
    game->session = std::make_unique<Session>(Session{*game->engine, game->options,
                                                      game->script ? &*game->script : nullptr,
                                                      game->pilot ? &*game->pilot : nullptr,
                                                      [outside] { outside->pump(); }, *game->stats});
    return game;
}

int run(const Options& options, std::chrono::steady_clock::time_point launched) {
    int exitCode = kExitOk;
    std::unique_ptr<Game> game = startGame(options, launched, exitCode);
    if (!game) return exitCode;
    // Without a display the window cannot open: playWindowed says so in one line and returns 1.
    const int code = options.headless ? playHeadless(*game->session) : playWindowed(*game->session);
    if (game->pilot) game->pilot->finish(*game->engine);
    if (options.stats) std::cout << game->stats->report() << std::flush;
    return code;
}

}  // namespace app
