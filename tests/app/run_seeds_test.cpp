// The seeds of a session's runs: the first run's is the session's own, so `--seed S --runs 1`
// plays it again; no two runs of a session share one, so each can be played alone.
#include <gtest/gtest.h>

#include <set>

#include "app/autopilot.hpp"

namespace {

TEST(RunSeeds, TheFirstRunHasTheSessionsSeedAndNoTwoRunsShareOne) {
    for (std::uint64_t session : {0ull, 1ull, 3ull, 441992817864ull, ~0ull}) {
        EXPECT_EQ(app::Autopilot::runSeed(session, 1), session);
        std::set<std::uint64_t> seen{session};
        for (int run = 2; run <= 1000; ++run)
            EXPECT_TRUE(seen.insert(app::Autopilot::runSeed(session, run)).second) << "session " << session << ", run " << run;
    }
    EXPECT_NE(app::Autopilot::runSeed(1, 2), app::Autopilot::runSeed(2, 2)) << "sessions of other seeds play other runs";
}

}  // namespace
