// How long a frame of a live run takes, and how long the run scene takes to build.
// Run: ./build/release/bench/saucer_bench
#include <benchmark/benchmark.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/ui.hpp"
#include "platform/services/local_services.hpp"
#include "progress/prefs_keys.hpp"
#include "scenes/scene_list.hpp"

namespace {

services::LocalServices makeServices() {
    services::LocalServicesOptions o;
    o.assetDir = SAUCER_ASSET_DIR;
    o.memoryOnly = true;
    o.openBrowser = false;
    return services::LocalServices(o);
}

void BM_BuildRunScene(benchmark::State& state) {
    auto outside = makeServices();
    const auto ctx = outside.context();
    for (auto _ : state) {
        eng::Engine engine({7});
        scenes::registerScenes(engine.scenes(), ctx);
        engine.scenes().load(scenes::kRunScene);
        engine.frame(1.0f / 60);
        benchmark::DoNotOptimize(engine.scene().objects().size());
    }
}
BENCHMARK(BM_BuildRunScene)->Unit(benchmark::kMillisecond);

// A returning player's run, kept alive by pulsing the thrust, measured frame by frame.
void BM_LiveRunFrame(benchmark::State& state) {
    auto outside = makeServices();
    outside.prefs().setFloat(keys::TrainingCount, 10);
    const auto ctx = outside.context();
    eng::Engine engine({7});
    scenes::registerScenes(engine.scenes(), ctx);
    engine.scenes().load(scenes::kRunScene);
    engine.frame(1.0f / 60);
    eng::UiInput::click(*engine.scene().findByName("StartGame"));
    for (int i = 0; i < 200; ++i) engine.frame(1.0f / 60);
    long frame = 0;
    for (auto _ : state) {
        if (frame % 40 == 0) eng::UiInput::actionDown(engine.scene(), "thrust");
        if (frame % 40 == 12) eng::UiInput::actionUp(engine.scene(), "thrust");
        engine.frame(1.0f / 60);
        ++frame;
    }
    state.counters["objects"] = static_cast<double>(engine.scene().objects().size());
}
BENCHMARK(BM_LiveRunFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
