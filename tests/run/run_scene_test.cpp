// A whole first launch played headless: the intro, the countdown, a fall into the border.
#include <gtest/gtest.h>

#include "run_fixture.hpp"

using testing_support::RunFixture;

TEST(RunSceneTest, FirstLaunchWithoutInputEndsInOneRecordedDeath) {
    RunFixture run;  // a fresh store, as on a first launch
    run.seconds(30);
    const auto& p = *run.fake.prefs;
    EXPECT_EQ(p.getFloat(keys::DeathValue), 1) << "the released craft falls into the bottom border once";
    EXPECT_EQ(p.getFloat(keys::TrainingCount), 3);
    EXPECT_GT(p.getFloat(keys::Distance), 0);
    int runLengthEvents = 0;
    for (const auto& e : run.fake.analytics.events) runLengthEvents += e.rfind("InGameTime", 0) == 0;
    EXPECT_EQ(runLengthEvents, 1);
    EXPECT_TRUE(run.shown("GameOverPage"));
    EXPECT_TRUE(run.shown("MenuButton"));
}

TEST(RunSceneTest, HeldThrustClimbsAndReleasedCraftFalls) {
    RunFixture run(testing_support::returningPlayer);
    run.startRun();
    eng::GameObject& craft = run.object("Player");
    const float y0 = craft.position().y;
    eng::UiInput::actionDown(run.scene(), "thrust");
    run.seconds(0.5f);
    const float y1 = craft.position().y;
    EXPECT_GT(y1, y0 + 0.8f) << "half a second of thrust climbs briskly";
    eng::UiInput::actionUp(run.scene(), "thrust");
    run.seconds(0.6f);
    EXPECT_LT(craft.position().y, y1) << "released, it falls";
}

TEST(RunSceneTest, ASimpleControllerCanHoldTheCraftAtAHeight) {
    // Holding below the target and releasing above it must keep the craft close: the thrust has
    // to be precise enough to steer through a gap, and the fall slow enough to catch.
    RunFixture run(testing_support::returningPlayer);
    run.startRun();
    eng::GameObject& craft = run.object("Player");
    const float target = 1.0f;
    bool held = false;
    float lowest = 9, highest = -9;
    for (int f = 0; f < 4 * 60; ++f) {
        const float y = craft.position().y;
        if (f > 60) lowest = std::min(lowest, y), highest = std::max(highest, y);
        const bool want = y < target;
        if (want != held) {
            want ? eng::UiInput::actionDown(run.scene(), "thrust") : eng::UiInput::actionUp(run.scene(), "thrust");
            held = want;
        }
        run.frames(1);
    }
    EXPECT_FALSE(run.game().gameOver);
    EXPECT_GT(lowest, target - 0.5f);
    EXPECT_LT(highest, target + 0.5f);
}
