#include "app/game_app.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <variant>
#include <vector>

#include "app/frontend.hpp"
#include "app/script_player.hpp"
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

int run(const Options& options, std::chrono::steady_clock::time_point launched) {
    // A script that does not read stops the game before anything starts.
    std::optional<ScriptPlayer> script;
    if (!options.script.empty()) {
        ScriptOrError loaded = loadScript(options.script);
        if (auto* bad = std::get_if<ScriptError>(&loaded)) {
            std::cerr << "saucer: " << bad->message() << "\n";
            return kExitBadScript;
        }
        script.emplace(std::move(std::get<Script>(loaded)));
    }
    const std::string dataDir = store::dataDirectory(options.dataDir);
    // Two copies writing one folder would each overwrite the other's progress: the second stops.
    const store::FolderLock lock(dataDir);
    if (lock.state() == store::FolderLock::State::InUse) {
        std::cerr << "saucer: the data folder " << dataDir << " is in use by another copy of the game\n";
        return 1;
    }
    std::unique_ptr<services::LocalServices> outside;
    try {
        services::LocalServicesOptions o;
        o.dataDir = dataDir;
        o.progressKeys = keysNoCodeMayTake();
        o.assetDir = SAUCER_ASSET_DIR;
        o.openBrowser = !options.headless;
        outside = std::make_unique<services::LocalServices>(o);
    } catch (const std::exception& e) {
        std::cerr << "saucer: " << e.what() << "\n";
        return 1;
    }
    const services::GameContext context = outside->context();

    const std::uint64_t seed = seedFor(options);
    eng::Engine engine({seed});
    scenes::registerScenes(engine.scenes(), context);
    engine.scenes().load(options.scene.value_or(scenes::kFirstScene));

    std::optional<Autopilot> pilot;
    if (options.autopilot) pilot.emplace(AutopilotOptions{seed, options.reactionMs, options.runs, &std::cout});

    FrameStats stats(launched, options.stats);
    Session session{engine, options, script ? &*script : nullptr, pilot ? &*pilot : nullptr,
                    [&outside] { outside->pump(); }, stats};
    // Without a display the window cannot open: playWindowed says so in one line and returns 1.
    const int code = options.headless ? playHeadless(session) : playWindowed(session);
    if (pilot) pilot->finish(engine);
    if (options.stats) std::cout << stats.report() << std::flush;
    return code;
}

}  // namespace app
