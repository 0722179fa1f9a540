#pragma once
// The frame loop: headless at a fixed 1/60 s per frame, or in a window on the real clock.
#include "app/options.hpp"

namespace app {

// Runs the game with the given options; returns the process exit code.
int run(const Options& options);

}  // namespace app
