// What a block of the audio device costs the mixer when many sounds play at once and the sum is
// loud enough for the limiter to work, and whether the block allocates (it must not: it runs on
// the audio thread).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "alloc_counter.hpp"
#include "platform/sdl/mixer.hpp"

namespace {

constexpr int kRate = 44100;
constexpr std::size_t kBlockFrames = 1024;  // the device's block at 44.1 kHz

void BM_MixerLoudBlock(benchmark::State& state) {
    const auto voices = static_cast<int>(state.range(0));
    sdl::Mixer mixer(kRate);
    for (int v = 0; v < voices; ++v) {
        std::vector<float> wave(kRate);
        for (std::size_t i = 0; i < wave.size(); ++i)
            wave[i] = 0.5f * std::sin(6.2831853f * (200.0f + 53.0f * static_cast<float>(v)) * static_cast<float>(i) / kRate);
        mixer.play(static_cast<eng::VoiceId>(v + 1), eng::makePcmClip("tone", std::move(wave), kRate), 0, 1, true);
    }
    std::vector<float> block(kBlockFrames * 2);
    mixer.mix(block);  // warm: the scratch buffer has its size
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        bench::countAllocations(true);
        const std::uint64_t before = bench::allocationsCounted();
        mixer.mix(block);
        allocations += bench::allocationsCounted() - before;
        bench::countAllocations(false);
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["gain"] = mixer.limiterGain();
    state.counters["allocs"] = static_cast<double>(allocations);
    state.counters["realtime_x"] = benchmark::Counter(static_cast<double>(kBlockFrames) / kRate,
                                                      benchmark::Counter::kIsIterationInvariantRate);
    if (allocations > 0) {
        char why[96];
        std::snprintf(why, sizeof why, "%llu heap allocations in mixing; the audio thread must make none",
                      static_cast<unsigned long long>(allocations));
        state.SkipWithError(why);
    }
}
BENCHMARK(BM_MixerLoudBlock)->Arg(1)->Arg(8)->Arg(32);

}  // namespace
