// Flight, fuel and the rocket launcher, step by step.
#include <gtest/gtest.h>

#include "run_fixture.hpp"

using testing_support::returningPlayer;
using testing_support::RunFixture;

namespace {
// Fixed steps come from the frames: at 60 frames per second, 50 steps a second. The tests drive
// the controller's step directly so every count is exact.
void steps(TapController& tap, int n) {
    // Only the controller's physics step runs here; no engine frame passes, so nothing else in the
    // scene moves between steps.
    for (int i = 0; i < n; ++i) tap.fixedUpdate();
}
}  // namespace

// A thrust step costs 2 of the 100 in a full tank: 49 steps leave 100 - 98 = 2, and the next one
// reaches 0 and sets the overload.
TEST(TapControllerTest, FullTankGivesFortyNineThrustStepsThenOverloads) {
    RunFixture run(returningPlayer);
    TapController& tap = run.tap();
    // Stands in for a held control. Nothing releases it, so every step that follows is a thrust
    // step.
    run.inv().CanControl = true;
    steps(tap, 49);
    EXPECT_FLOAT_EQ(tap.Benzine, 2);
    EXPECT_FALSE(tap.Overload);
    steps(tap, 1);
    EXPECT_EQ(tap.Benzine, 0);
    EXPECT_TRUE(tap.Overload) << "the 50th step empties the tank";
}

TEST(TapControllerTest, OverloadRefillsFasterAndEndsOnlyWhenFull) {
    struct Row { float level; int stepsToFull; };
    // At level 0 an overloaded tank gains 2.3 a step: 43 steps give 98.9, and the 44th would give
    // 101.2 but is capped at 100. At level 7 it gains 3.0, so 33 steps give 99 and the 34th fills
    // it.
    for (Row r : {Row{0, 44}, {7, 34} /* 3.0 per step */}) {
        RunFixture run([&](store::PrefsStore& p) {
            returningPlayer(p);
            p.setFloat(keys::BezUpRegen, r.level);
        });
        TapController& tap = run.tap();
        tap.Benzine = 0;
        // The flag has to be set along with the empty tank, because it selects the faster refill;
        // without it the tank would gain only the normal 0.5 a step.
        tap.Overload = true;
        run.inv().CanControl = false;
        steps(tap, r.stepsToFull - 1);
        EXPECT_TRUE(tap.Overload) << "level " << r.level;
        EXPECT_LT(tap.Benzine, 100);
        steps(tap, 1);
        EXPECT_FALSE(tap.Overload) << "level " << r.level;
        EXPECT_EQ(tap.Benzine, 100);
    }
}

TEST(TapControllerTest, NormalRefillReachesFullExactly) {
    RunFixture run(returningPlayer);
    TapController& tap = run.tap();
    tap.Benzine = 98;
    // No upgrade is stored, so the normal refill is the level 0 rate of 0.5 a step, and the fourth
    // step lands on 100.
    const float expected[] = {98.5f, 99, 99.5f, 100};
    for (float e : expected) {
        steps(tap, 1);
        EXPECT_FLOAT_EQ(tap.Benzine, e);
    }
}

TEST(TapControllerTest, SuperModeBurnsNoFuel) {
    RunFixture run(returningPlayer);
    run.game().SuperBool = true;
    run.inv().CanControl = true;
    // Four times the 50 steps that empty a full tank outside the super mode.
    steps(run.tap(), 200);
    EXPECT_EQ(run.tap().Benzine, 100);
    EXPECT_FALSE(run.tap().Overload);
}

TEST(TapControllerTest, UpgradeLevelsSetRegenerationMagnetAndRocketInterval) {
    struct Row { float level; float regen, regenOver, force, radius, rocket; };
    // Both refill rates rise by 0.1 a level and the rocket interval falls by 1 s. The magnet
    // follows even steps of -10 and 0.3 up to level 5, then has values of its own: the radius goes
    // to 2.3 and 2.5, and the force jumps from -80 to -100. A level between whole numbers, such as
    // 2.5, or above 7 gets the level 0 values.
    for (Row r : {Row{0, 0.5f, 2.3f, -20, 0.6f, 11}, {1, 0.6f, 2.4f, -30, 0.9f, 10}, {5, 1.0f, 2.8f, -70, 2.1f, 6},
                  {6, 1.1f, 2.9f, -80, 2.3f, 5}, {7, 1.2f, 3.0f, -100, 2.5f, 4}, {2.5f, 0.5f, 2.3f, -20, 0.6f, 11},
                  {8, 0.5f, 2.3f, -20, 0.6f, 11}}) {
        // The levels go into the store before the scene is built, as the controller's values are
        // read straight after construction.
        RunFixture run([&](store::PrefsStore& p) {
            returningPlayer(p);
            p.setFloat(keys::BezUpRegen, r.level);
            p.setFloat(keys::MagniteUp, r.level);
            p.setFloat(keys::RocketUp, r.level);
        });
        TapController& tap = run.tap();
        EXPECT_FLOAT_EQ(tap.BenzineRegenerate_Value, r.regen) << "level " << r.level;
        EXPECT_FLOAT_EQ(tap.BenzineRegenerateOverload_Value, r.regenOver) << "level " << r.level;
        EXPECT_FLOAT_EQ(tap.MagniteForceObj->forceMagnitude, r.force) << "level " << r.level;
        EXPECT_FLOAT_EQ(tap.MagniteRadiusObj->radius, r.radius) << "level " << r.level;
        EXPECT_FLOAT_EQ(tap.RocketCDConst, r.rocket) << "level " << r.level;
    }
}

TEST(TapControllerTest, FuelTextAndBar) {
    RunFixture run(returningPlayer);
    TapController& tap = run.tap();
    run.game().SuperBool = false;
    struct Row { float fuel; const char* text; };
    // The text is rounded to a whole number while the bar keeps the exact share: 99.6 reads 100%
    // over a bar at 0.996. An exact 0 prints its digit, but 0.3 rounds to zero and leaves the
    // percent sign alone.
    for (Row r : {Row{0, "0%"}, {0.3f, "%"}, {99.6f, "100%"}, {50, "50%"}}) {
        tap.Benzine = r.fuel;
        // Called directly, without a physics step, so no refill changes the fuel between setting
        // it and reading the text.
        tap.update();
        EXPECT_EQ(tap.Benzine_Text->text, r.text) << r.fuel;
        EXPECT_FLOAT_EQ(tap.BarSlider->fillAmount, r.fuel / 100);
    }
}

TEST(TapControllerTest, OverloadBlocksTheControlAndBurstsOnce) {
    RunFixture run(returningPlayer);
    TapController& tap = run.tap();
    run.frames(1);  // a frame without overload arms the burst
    tap.Benzine = 0;
    tap.Overload = true;
    // Several frames, so a burst repeated on each frame would raise the counts above 1. The refill
    // in that time is a few steps of 2.3, far from ending the overload.
    run.frames(3);
    EXPECT_TRUE(run.shown("Block_Benz_Button"));
    EXPECT_TRUE(run.shown("Overload_Img"));
    EXPECT_FALSE(run.shown("Benz_Img"));
    EXPECT_EQ(tap.Explosion_Anim->triggerCount("Explosion_Anim"), 1) << "one burst per overload";
    EXPECT_EQ(tap.ShakeCamera->triggerCount("Shake"), 1);
    // The blocker keeps a tap on the play field from reaching the thrust control.
    eng::UiInput::pointerDown(run.scene(), {960, 540});
    EXPECT_FALSE(run.inv().CanControl);
    eng::UiInput::pointerUp(run.scene(), {960, 540});
}

TEST(TapControllerTest, HoldingTheControlThrustsAndReleasingStops) {
    RunFixture run(returningPlayer);
    // The run has not been started and no frame passes before the checks, so the control and the
    // flame have to switch within the pointer events themselves, even on the start page.
    eng::UiInput::pointerDown(run.scene(), {960, 540});
    EXPECT_TRUE(run.inv().CanControl);
    EXPECT_TRUE(run.shown("UFO_Fire_Anim"));
    eng::UiInput::pointerUp(run.scene(), {960, 540});
    EXPECT_FALSE(run.inv().CanControl);
    EXPECT_FALSE(run.shown("UFO_Fire_Anim"));
}

TEST(TapControllerTest, RocketsLeaveOnTheirIntervalOnlyWhileLive) {
    RunFixture run([](store::PrefsStore& p) {
        returningPlayer(p);
        p.setFloat(keys::RocketUp, 7);  // one every 4 s
    });
    // Keeps the craft from falling into the border during the live seconds below; a death would
    // refill the cooldown and spoil the counts.
    run.autopilot = true;
    TapController& tap = run.tap();
    // Longer than the 4 s interval, so a launcher counting on the start page would already have
    // moved off 4.
    run.seconds(6);
    EXPECT_FLOAT_EQ(tap.RocketCDTime, 4) << "no count on the start page";
    // Pressed directly instead of through startRun, so that the test can stop at 2.9 s, just
    // before the countdown ends; the next 0.2 s carries it into the live run.
    run.press("StartGame");
    run.seconds(2.9f);
    EXPECT_FLOAT_EQ(tap.RocketCDTime, 4) << "no count during the countdown";
    run.seconds(0.2f);
    run.seconds(3.5f);
    // The 3.5 s, with the sliver of live time before it, use up most of the 4 s; the tolerance
    // covers that sliver.
    EXPECT_NEAR(tap.RocketCDTime, 0.5f, 0.1f);
    run.press("PauseButton");
    run.seconds(3);
    EXPECT_NEAR(tap.RocketCDTime, 0.5f, 0.1f) << "the launcher stands still while paused";
    run.press("ResumeGame");
    run.seconds(0.6f);
    // About 0.5 s was left, so the rocket leaves within the 0.6 s and roughly 0.1 s of the new 4 s
    // interval has passed.
    EXPECT_NEAR(tap.RocketCDTime, 3.9f, 0.1f) << "a rocket left and the interval began again";
    run.game().OnPlayerDied();
    // Longer than a whole interval, so a cooldown still running after the death could not be
    // expected to read exactly 4.
    run.seconds(5);
    EXPECT_FLOAT_EQ(tap.RocketCDTime, 4) << "the death refills the cooldown and stops it";
    EXPECT_FALSE(tap.RocketBool);
}
