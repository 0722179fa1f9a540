// The game's own figures: each section keeps its own frames, the percentiles come from the sorted
// times, and the overlay averages only the last second.
#include "app/frame_stats.hpp"

#include <gtest/gtest.h>

namespace {

using Clock = app::FrameStats::Clock;

TEST(FrameStats, ReportsTheLaunchAndEachSectionInTheOrderSeen) {
    const Clock::time_point launched = Clock::now();
    app::FrameStats stats(launched, true);
    stats.firstFrameShown(launched + std::chrono::milliseconds(250));
    stats.firstFrameShown(launched + std::chrono::seconds(9));  // only the first one counts
    for (int i = 100; i >= 1; --i) stats.frame("run", i / 1000.0);  // 1 … 100 ms, out of order
    stats.frame("logo", 0.002);
    stats.frame("run/busy", 0.004);
    const std::string r = stats.report();
    EXPECT_NE(r.find("first_frame_s=0.250\n"), std::string::npos) << r;
    EXPECT_NE(r.find("scene=run frames=100 median_us=51000.0 p99_us=100000.0 worst_us=100000.0\n"), std::string::npos) << r;
    EXPECT_NE(r.find("scene=logo frames=1 median_us=2000.0 p99_us=2000.0 worst_us=2000.0\n"), std::string::npos) << r;
    EXPECT_LT(r.find("scene=run "), r.find("scene=logo ")) << r;
    EXPECT_LT(r.find("scene=logo "), r.find("scene=run/busy ")) << r;
}

TEST(FrameStats, TheOverlayShowsTheLastSecondOnly) {
    app::FrameStats stats(Clock::now(), false);
    EXPECT_EQ(stats.overlay(), "-- fps");
    for (int i = 0; i < 30; ++i) stats.frame("logo", 0.1);     // three slow seconds long ago
    for (int i = 0; i < 120; ++i) stats.frame("logo", 0.01);  // then a fast second and more
    EXPECT_EQ(stats.overlay(), "100 fps  10.00 ms");
    EXPECT_EQ(stats.report(), "") << "without --stats nothing is kept for the report";
}

}  // namespace
