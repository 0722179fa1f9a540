#pragma once
// The game put together: the script, the data folder's lock, the outside services, the engine with
// every scene, and the session the frame loops play.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <filesystem>
#include <string_view>
#include <vector>

#include "app/autopilot.hpp"
#include "app/frame_stats.hpp"
#include "app/frontend.hpp"
#include "app/options.hpp"
#include "app/script_player.hpp"

namespace eng {
class Engine;
}
namespace services {
class LocalServices;
struct LocalServicesOptions;
struct GameContext;
}  // namespace services
namespace store {
class FolderLock;
}

namespace app {

struct Game {
    Options options;
    std::optional<ScriptPlayer> script;
    std::unique_ptr<store::FolderLock> lock;
    std::unique_ptr<services::LocalServices> outside;
    std::unique_ptr<services::GameContext> context;  // the scenes keep a reference to it
    std::unique_ptr<eng::Engine> engine;
    std::optional<Autopilot> pilot;
    std::unique_ptr<FrameStats> stats;
    std::unique_ptr<Session> session;
    ~Game();
};

// Reads the script and the configuration, claims the data folder and loads the first scene.
// `adjust` may change the outside services' options first (the web page opens links its own way).
// Null, with the reason said and `exitCode` set, when the script or a configuration file does not
// read or another copy of the game holds the folder.
std::unique_ptr<Game> startGame(const Options& options, std::chrono::steady_clock::time_point launched, int& exitCode,
                                const std::function<void(services::LocalServicesOptions&)>& adjust = {});

// Where painted art is kept between launches: $XDG_CACHE_HOME/saucer/art, else ~/.cache/saucer/art.
std::filesystem::path artCacheFolder();

// Runs the game with the given options; returns the process exit code. `launched` is when the
// process began, for --stats.
int run(const Options& options, std::chrono::steady_clock::time_point launched);

// The keys of the saved progress that no configured promo code may be named like: every key but
// the codes' own, since a code's flag is kept under the code itself.
std::vector<std::string_view> keysNoCodeMayTake();

}  // namespace app
