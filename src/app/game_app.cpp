#include "app/game_app.hpp"

#include <chrono>
#include <cstdlib>
#include <iostream>

#include "platform/engine/engine.hpp"
#include "platform/services/local_services.hpp"
#include "platform/store/data_folder.hpp"
#include "scenes/scene_list.hpp"

namespace app {

namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;

std::uint64_t seedFor(const Options& o) {
    if (o.seedGiven) return o.seed;
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

bool displayPresent() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}
}  // namespace

int run(const Options& options) {
    if (!options.headless && !displayPresent()) {
        std::cerr << "saucer: no display found (DISPLAY is not set); start it on a desktop, or add --headless\n";
        return 1;
    }
    std::unique_ptr<services::LocalServices> outside;
    try {
        services::LocalServicesOptions o;
        o.dataDir = store::dataDirectory(options.dataDir);
        o.assetDir = SAUCER_ASSET_DIR;
        o.openBrowser = !options.headless;
        outside = std::make_unique<services::LocalServices>(o);
    } catch (const std::exception& e) {
        std::cerr << "saucer: " << e.what() << "\n";
        return 1;
    }
    const services::GameContext context = outside->context();

    eng::Engine engine({seedFor(options)});
    scenes::registerScenes(engine.scenes(), context);
    engine.scenes().load(scenes::kFirstScene);

    long long frame = 0;
    while (!engine.quitRequested()) {
        if (options.frames && frame >= *options.frames) break;
        engine.frame(kHeadlessFrame);
        outside->pump();
        ++frame;
    }
    return 0;
}

}  // namespace app
