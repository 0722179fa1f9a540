// The achievement counter holder: it loads the counters present when it starts, and its save loop
// rewrites all seven every 25 seconds of game time, standing still while the game is frozen.
#include <gtest/gtest.h>

#include "platform/store/scratch.hpp"
#include "progress/achiv_helper.hpp"
#include "run/run_fixture.hpp"

using testing_support::returningPlayer;
using testing_support::RunFixture;

namespace {

AchivHelper& counters(RunFixture& run) { return *run.scene().find<AchivHelper>(); }

TEST(AchivHelperTest, LoadsThePresentCountersAndKeepsZeroForAbsentOnes) {
    RunFixture run([](store::PrefsStore& p) {
        returningPlayer(p);
        p.setFloat(keys::AchivCrystal, 120);
        p.setFloat(keys::AchivDist, 301.5f);
    });
    const AchivHelper& a = counters(run);
    EXPECT_EQ(a.AchivCrystal, 120);
    EXPECT_EQ(a.AchivDist, 301.5f);
    EXPECT_EQ(a.AchivChest, 0);
    EXPECT_EQ(a.AchivEnemyKill, 0);
}

TEST(AchivHelperTest, TheSaveLoopWritesEveryCounterEveryTwentyFiveSecondsOfGameTime) {
    RunFixture run(returningPlayer);
    testing_support::LogCapture log;
    AchivHelper& a = counters(run);
    // Changed in memory only, as no handler would: the loop alone writes them.
    a.AchivChest = 1, a.AchivDist = 2, a.AchivSkins = 3, a.AchivCrystal = 4, a.AchivEnemyKill = 5, a.AchivQuorb = 6, a.AchivAchiv = 7;
    const std::pair<std::string_view, float> expected[] = {
        {keys::AchivChest, 1}, {keys::AchivDist, 2},       {keys::AchivSkins, 3}, {keys::AchivCrystal, 4},
        {keys::AchivEnemyKill, 5}, {keys::AchivQuorb, 6}, {keys::AchivAchiv, 7}};

    run.seconds(24);  // the holder started with the scene, a frame or so ago
    EXPECT_FALSE(run.fake.prefs->hasKey(keys::AchivQuorb)) << "written before 25 s";
    EXPECT_EQ(log.count("SavedAchiv"), 0u);
    run.seconds(1.5f);
    for (const auto& [key, value] : expected) EXPECT_EQ(run.fake.prefs->getFloat(key), value) << key;
    EXPECT_EQ(log.count("SavedAchiv"), 1u);

    // Frozen (paused, or the super cut-scene): the next save waits for play to go on.
    a.AchivCrystal = 40;
    run.engine.time().setTimeScale(0);
    run.seconds(60);
    EXPECT_EQ(run.fake.prefs->getFloat(keys::AchivCrystal), 4) << "the wait went on while frozen";
    EXPECT_EQ(log.count("SavedAchiv"), 1u);
    run.engine.time().setTimeScale(1);
    run.seconds(25);
    EXPECT_EQ(run.fake.prefs->getFloat(keys::AchivCrystal), 40);
    EXPECT_EQ(log.count("SavedAchiv"), 2u) << "one loop, not one more per save";
}

}  // namespace
