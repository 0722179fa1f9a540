#pragma once
// Settings of the reliability tests, from their own command line (see main.cpp).
#include <string>

namespace reliability {

struct Settings {
    int kills = 50;     // --kills N: how many times each store is killed
    std::string self;   // this test binary, which also plays the naive store (--naive-store FILE)
};

const Settings& settings();

// The naive store: rewrites FILE in place, counter after counter, until it is killed.
[[noreturn]] void runNaiveStore(const std::string& file);

}  // namespace reliability
