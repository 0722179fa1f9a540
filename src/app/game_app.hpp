#pragma once
// The frame loop: headless at a fixed 1/60 s per frame, or in a window on the real clock.
#include <chrono>

#include "app/options.hpp"

namespace app {

// Runs the game with the given options; returns the process exit code. `launched` is when the
// process began, for --stats.
int run(const Options& options, std::chrono::steady_clock::time_point launched);

}  // namespace app
