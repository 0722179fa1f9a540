// How long a frame of a live run takes, how often a warm one allocates, and how long the run
// scene takes to build. Run: ./build/release/bench/saucer_bench
//
// The live-run cases replay a run the autopilot played (see live_run.hpp); each fails unless
// every timed frame was live (counter `alive` = 1). `realtime_x` is seconds of play simulated per
// second of the machine's time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <numeric>

#include "alloc_counter.hpp"
#include "content/art.hpp"
#include "live_run.hpp"
#include "platform/engine/scene.hpp"
#include "platform/sdl/window.hpp"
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

// --- a live run ----------------------------------------------------------------------------------

constexpr long kDenseFrames = 600;       // ten seconds
constexpr long kDeepFrames = 420;        // seven of the super phase's eight seconds
constexpr float kDeepFrom = 120;         // top speed from here on
constexpr long kWarmFrames = 10000;
constexpr float kWarmFrom = 30;          // every kind of spawn has been seen once by then
constexpr long kLongestRecording = 60 * 420;

// The first seed (from 1) whose recorded run holds all three windows: a run of about seven
// minutes, recorded once for every case.
struct TheRun {
    bench::Recording rec;
    long dense = -1, deep = -1, warm = -1;
};

const TheRun& theRun() {
    static const TheRun run = [] {
        TheRun r;
        for (std::uint64_t seed = 1; seed < 40; ++seed) {
            r.rec = bench::record(seed, kLongestRecording);
            const auto& f = r.rec.frames;
            r.deep = r.rec.findWindow(kDeepFrames, [&](long s) {
                for (long i = s; i < s + kDeepFrames; ++i)
                    if (!f[static_cast<std::size_t>(i)].super || f[static_cast<std::size_t>(i)].runSeconds < kDeepFrom) return false;
                return true;
            });
            // Warm frames may include the cut-scene's still frames: the craft is alive throughout.
            r.warm = -1;
            long aliveFrom = -1;
            for (long i = 0; i < static_cast<long>(f.size()); ++i) {
                const auto& x = f[static_cast<std::size_t>(i)];
                if (!x.alive || x.runSeconds < kWarmFrom) {
                    aliveFrom = -1;
                    continue;
                }
                if (aliveFrom < 0) aliveFrom = i;
                if (i - aliveFrom + 1 >= kWarmFrames) {
                    r.warm = aliveFrom;
                    break;
                }
            }
            // The densest ten live seconds: the most objects alive on average.
            double best = -1;
            long liveFrom = -1, sum = 0;
            for (long i = 0; i < static_cast<long>(f.size()); ++i) {
                if (!f[static_cast<std::size_t>(i)].live) {
                    liveFrom = -1, sum = 0;
                    continue;
                }
                if (liveFrom < 0) liveFrom = i;
                sum += f[static_cast<std::size_t>(i)].objects;
                if (i - liveFrom >= kDenseFrames) sum -= f[static_cast<std::size_t>(i - kDenseFrames)].objects;
                if (i - liveFrom + 1 >= kDenseFrames && sum > best) best = static_cast<double>(sum), r.dense = i - kDenseFrames + 1;
            }
            if (r.deep >= 0 && r.warm >= 0 && r.dense >= 0) break;
        }
        return r;
    }();
    return run;
}

void describe(benchmark::State& state, const bench::Recording& rec, long from, long n) {
    double objects = 0, contacts = 0, seconds = 0;
    int peakObjects = 0, peakContacts = 0;
    for (long i = from; i < from + n; ++i) {
        const auto& f = rec.frames[static_cast<std::size_t>(i)];
        objects += f.objects, contacts += f.contacts;
        peakObjects = std::max(peakObjects, f.objects), peakContacts = std::max(peakContacts, f.contacts);
        seconds = f.runSeconds;
    }
    state.counters["seed"] = static_cast<double>(rec.seed);
    state.counters["run_s"] = seconds;
    state.counters["objects"] = objects / static_cast<double>(n);
    state.counters["objects_peak"] = peakObjects;
    state.counters["contacts"] = contacts / static_cast<double>(n);
    state.counters["contacts_peak"] = peakContacts;
}

// Times `n` frames of the recorded run from frame `from`, each of which must be live.
void timeLiveFrames(benchmark::State& state, long from, long n) {
    const TheRun& run = theRun();
    if (from < 0) {
        state.SkipWithError("no recorded run reached this case");
        return;
    }
    bench::Replay replay(run.rec);
    replay.frames(from - replay.at());
    bool alive = true;
    for (auto _ : state) {
        replay.frame();
        alive = alive && replay.live();
    }
    describe(state, run.rec, from, n);
    state.counters["alive"] = alive ? 1 : 0;
    state.counters["realtime_x"] = benchmark::Counter(static_cast<double>(state.iterations()) * bench::kFrame,
                                                      benchmark::Counter::kIsRate);
    if (!alive) state.SkipWithError("a timed frame was not live: the replay left the recorded run");
}

// The densest the game gets: the ten live seconds with the most objects alive.
void BM_LiveRunDensest(benchmark::State& state) { timeLiveFrames(state, theRun().dense, kDenseFrames); }
BENCHMARK(BM_LiveRunDensest)->Iterations(kDenseFrames)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// Deep into a run: past two minutes, at top speed, in the super phase.
void BM_LiveRunDeep(benchmark::State& state) { timeLiveFrames(state, theRun().deep, kDeepFrames); }
BENCHMARK(BM_LiveRunDeep)->Iterations(kDeepFrames)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// Frames of the recorded run drawn too, into a window of the game's size on SDL's offscreen
// driver (OpenGL on the machine's driver where there is one; SDL_VIDEODRIVER chooses another),
// vsync off: the frame, its drawing and its presentation, with the small art and the numbers on
// shared textures or each in a texture of its own. Every sprite is painted and uploaded before the
// timed frames. Counter `calls`: geometry calls that reached SDL, per frame.
void timeDrawnFrames(benchmark::State& state, long from, long n, bool shared) {
    const TheRun& run = theRun();
    if (from < 0) {
        state.SkipWithError("no recorded run reached this case");
        return;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    sdl::WindowOptions o;
    o.width = 1280;
    o.height = 720;
    o.vsync = false;
    o.draw.sharedTextures = shared;
    std::string why;
    auto window = sdl::Window::open(o, why);
    if (!window) {
        static std::string error;
        error = "no window: " + why;
        state.SkipWithError(error.c_str());
        return;
    }
    const std::vector<eng::SpritePtr> art = content::allSprites();
    window->expectArt(art);  // as the game does
    for (const eng::SpritePtr& s : art) s->image();
    window->upload(art, 1e9);
    bench::Replay replay(run.rec);
    replay.frames(from - replay.at());
    eng::Engine& engine = replay.engine();
    bool alive = true;
    double calls = 0;
    for (auto _ : state) {
        replay.frame();
        window->draw(engine.scene(), engine.time().realtime());
        window->present();
        alive = alive && replay.live();
        calls += static_cast<double>(window->stats().drawCalls);
    }
    describe(state, run.rec, from, n);
    state.counters["alive"] = alive ? 1 : 0;
    state.counters["calls"] = calls / static_cast<double>(state.iterations());
    if (!alive) state.SkipWithError("a timed frame was not live: the replay left the recorded run");
}

// The densest ten live seconds drawn, with shared textures (1) or a texture each (0).
void BM_LiveRunDrawn(benchmark::State& state) { timeDrawnFrames(state, theRun().dense, kDenseFrames, state.range(0) != 0); }
BENCHMARK(BM_LiveRunDrawn)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kDenseFrames)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// The deep super phase drawn: the red edge glow and the speed lines over the whole view, the aura.
void BM_SuperPhaseDrawn(benchmark::State& state) { timeDrawnFrames(state, theRun().deep, kDeepFrames, true); }
BENCHMARK(BM_SuperPhaseDrawn)
    ->Iterations(kDeepFrames)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// Heap allocations in 10 000 warm frames of a live run: presses, starts, contacts and spawns.
void BM_LiveRunAllocations(benchmark::State& state) {
    const TheRun& run = theRun();
    if (run.warm < 0) {
        state.SkipWithError("no recorded run lasted long enough");
        return;
    }
    bench::Replay replay(run.rec);
    replay.frames(run.warm - replay.at());
    std::uint64_t counted = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::allocationsCounted();
        bench::countAllocations(true);
        replay.frame();
        bench::countAllocations(false);
        counted += bench::allocationsCounted() - before;
    }
    describe(state, run.rec, run.warm, kWarmFrames);
    const double perFrame = static_cast<double>(counted) / static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = perFrame;
    if (counted > 0) {
        static char why[96];
        std::snprintf(why, sizeof why, "%.3f heap allocations per warm frame; a warm frame must make none", perFrame);
        state.SkipWithError(why);
    }
}
BENCHMARK(BM_LiveRunAllocations)->Iterations(kWarmFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
