#pragma once
// The frame loop: headless at a fixed 1/60 s per frame, or in a window on the real clock.
#include <chrono>
#include <string_view>
#include <vector>

#include "app/options.hpp"

namespace app {

// Runs the game with the given options; returns the process exit code. `launched` is when the
// process began, for --stats.
int run(const Options& options, std::chrono::steady_clock::time_point launched);

// The keys of the saved progress that no configured promo code may be named like: every key but
// the codes' own, since a code's flag is kept under the code itself.
std::vector<std::string_view> keysNoCodeMayTake();

}  // namespace app
